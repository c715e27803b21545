/*
 * Drives the downloader against a local test server and checks the reports, the files on disk and
 * the download log. A batch is a list of URL, storage path and identifier; files report as they
 * end, then the batch reports under its own identifier, which most tests wait for. The callbacks
 * write into the fixture and check that they run on the main thread, and nothing arrives until
 * frames run. A fresh temporary folder per test lets its whole file list be compared, which shows
 * up leftover temporary files.
 */
#include "HttpFixture.h"

#include "engine/services/Downloader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One report from a downloader, written as "success ID", "error ID" or "progress ID N/T".
class DownloaderTest : public HttpFixture {
protected:
    // mkdtemp writes the chosen name over the X characters in place, so the pattern has to be a
    // writable array and not a string literal.
    void SetUp() override {
        HttpFixture::SetUp();
        char pattern[] = "/tmp/dawn-download-XXXXXX";
        dir = ::mkdtemp(pattern);
        downloader = make();
    }
    // The test's hold on the downloader is dropped before its folder is removed and the HTTP
    // fixture is torn down.
    void TearDown() override {
        downloader.reset();
        fs::remove_all(dir);
        HttpFixture::TearDown();
    }

    std::shared_ptr<Downloader> make() {
        auto d = std::make_shared<Downloader>();
        d->onTaskSuccess = [this](const std::string& src, const std::string& path, const std::string& id) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            reports.push_back("success " + id);
            // The batch report belongs to no single file, so its URL and path are empty.
            if (id == batchId) {
                EXPECT_EQ(src, "");
                EXPECT_EQ(path, "");
            }
        };
        d->onTaskError = [this](const DownloadError& e) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            EXPECT_FALSE(e.message.empty());
            reports.push_back("error " + e.identifier);
            errors.push_back(e);
        };
        // The total comes before the current count in the arguments but after it in the text. A
        // later report overwrites the earlier one, so the map ends with the last progress of an
        // identifier.
        d->onTaskProgress = [this](std::int64_t total, std::int64_t now, const std::string&,
                                   const std::string& id) {
            progress[id] = std::to_string(now) + "/" + std::to_string(total);
        };
        return d;
    }

    // Looks at the last report alone and takes success or error, which works because the batch
    // report comes after those of its files. The leading space keeps an identifier that merely
    // ends in the same letters from matching.
    bool batchDone() const { return !reports.empty() && reports.back().ends_with(" " + batchId); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

    std::string dir;
    std::string batchId = "exitLoader";
    std::shared_ptr<Downloader> downloader;
    std::vector<std::string> reports;
    std::vector<DownloadError> errors;
    std::map<std::string, std::string> progress;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(DownloaderTest, ABatchPutsEachFileInPlaceThenReportsTheBatch) {
    const std::string picture(300000, 'p');
    server.serve("/img/exit.png", picture);
    server.serve("/thumb.png", "thumb");
    write(path("exitImage.png"), "old picture");
    downloader->createDownloadFileTasks({{"/img/exit.png", path("exitImage.png"), "a"},
                                         {server.url("/thumb.png"), path("newImage.png"), "b"}},
                                        batchId);
    downloader->setConnectionTimeout(4);
    // Starting a batch must not report from inside the call itself.
    EXPECT_TRUE(reports.empty());

    ASSERT_TRUE(runUntil([&] { return batchDone(); }));
    ASSERT_EQ(reports.size(), 3u);
    // The two transfers may end in either order; just the batch report has a fixed place, the
    // last.
    EXPECT_TRUE((reports[0] == "success a" && reports[1] == "success b") ||
                (reports[0] == "success b" && reports[1] == "success a"));
    EXPECT_EQ(reports[2], "success exitLoader");
    EXPECT_EQ(read(path("exitImage.png")), picture);
    EXPECT_EQ(read(path("newImage.png")), "thumb");
    EXPECT_EQ(files(), (std::vector<std::string>{"exitImage.png", "newImage.png"}))
        << "no temporary file left";
    EXPECT_EQ(progress["a"], "300000/300000");

    auto logged = events("download");
    ASSERT_EQ(logged.size(), 2u);
    for (auto* e : logged) {
        EXPECT_EQ(field(e, "ok"), "true");
    }
    EXPECT_TRUE(field(logged[0], "path") == path("exitImage.png") ||
                field(logged[1], "path") == path("exitImage.png"));
}

// A file that cannot be fetched whole leaves neither a file nor a temporary one, and what
// was there before stays as it was.
TEST_F(DownloaderTest, AFailedFileLeavesNothingBehind) {
    server.serve("/missing.png", "not found", 404);
    server.serve("/cut.png", std::string(100000, 'c'), 200, TestHttpServer::Mode::CutOff);
    server.serve("/short.png", std::string(1000, 's'), 200, TestHttpServer::Mode::WrongLength);
    // One byte over the limit, the smallest body that is too big.
    server.serve("/huge.png", std::string(Downloader::kMaxFileBytes + 1, 'h'));
    struct Case {
        std::string url;
        DownloadError::Code code;
    };
    const std::vector<Case> cases = {
        {"/missing.png", DownloadError::Code::HttpStatus},
        {"/cut.png", DownloadError::Code::Network},
        {"/short.png", DownloadError::Code::Network},
        {"/huge.png", DownloadError::Code::Network},
        {"http://127.0.0.1:" + std::to_string(TestHttpServer::unusedPort()) + "/x.png",
         DownloadError::Code::Network},
        {"ftp://127.0.0.1/x.png", DownloadError::Code::InvalidUrl},
        {"file:///etc/hostname", DownloadError::Code::InvalidUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        reports.clear();
        errors.clear();
        write(path("adImage.png"), "old");
        // The URL doubles as the identifier, so the expected report names the case. The old copy
        // is written anew for each case, so one that damaged it cannot spoil the next.
        downloader->createDownloadFileTasks({{c.url, path("adImage.png"), c.url}}, batchId);
        ASSERT_TRUE(runUntil([&] { return batchDone(); }));
        EXPECT_EQ(reports, (std::vector<std::string>{"error " + c.url, "error exitLoader"}));
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].code, c.code) << errors[0].message;
        EXPECT_EQ(errors[0].url, c.url);
        EXPECT_EQ(errors[1].code, DownloadError::Code::Batch);
        EXPECT_EQ(read(path("adImage.png")), "old");
        EXPECT_EQ(files(), std::vector<std::string>{"adImage.png"});
        ASSERT_FALSE(events("download").empty());
        EXPECT_EQ(field(events("download").back(), "ok"), "false");
    }
    // Seven cases give seven lines, so the addresses refused as invalid are logged too, and the
    // batch report adds no line of its own.
    EXPECT_EQ(logLines.size(), cases.size()) << "one line each";
}

// The file check sees each whole file before it is put in place: a failure refuses it with
// its own message and the copy already there stays; success puts it in place.
TEST_F(DownloaderTest, AFileTheCheckRefusesFailsWithItsMessageAndLeavesTheOldCopy) {
    server.serve("/page.png", "<html>error</html>");
    server.serve("/good.png", "good");
    std::vector<std::string> checked;
    // Records the content seen and the name it is meant for. The file passed in is not the storage
    // path, which still holds the old copy while the check runs.
    downloader->checkFile = [&](const std::string& file, const std::string& storagePath) {
        checked.push_back(read(file) + " for " + fs::path(storagePath).filename().string());
        return read(file) == "good" ? Status::success() : Status::failure("not a picture");
    };
    write(path("adImage.png"), "old");
    downloader->createDownloadFileTasks({{"/page.png", path("adImage.png"), "page"}}, batchId);
    ASSERT_TRUE(runUntil([&] { return batchDone(); }));
    EXPECT_EQ(reports, (std::vector<std::string>{"error page", "error exitLoader"}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, DownloadError::Code::Content);
    EXPECT_EQ(errors[0].message, "not a picture");
    EXPECT_EQ(read(path("adImage.png")), "old");
    EXPECT_EQ(files(), std::vector<std::string>{"adImage.png"});

    reports.clear();
    downloader->createDownloadFileTasks({{"/good.png", path("adImage.png"), "good"}}, batchId);
    ASSERT_TRUE(runUntil([&] { return batchDone(); }));
    EXPECT_EQ(reports, (std::vector<std::string>{"success good", "success exitLoader"}));
    EXPECT_EQ(read(path("adImage.png")), "good");
    EXPECT_EQ(checked,
              (std::vector<std::string>{"<html>error</html> for adImage.png", "good for adImage.png"}));
}

TEST_F(DownloaderTest, OneFailedUnitFailsTheBatchButNotItsNeighbour) {
    server.serve("/good.png", "good");
    // With no base URL a relative address has no host to go to, so that unit fails, while the
    // other carries the server's full address.
    HttpClient::getInstance().setBaseUrl("");
    downloader->createDownloadFileTasks(
        {{server.url("/good.png"), path("good.png"), "good"}, {"/relative.png", path("bad.png"), "bad"}},
        batchId);
    ASSERT_TRUE(runUntil([&] { return batchDone(); }));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2], "error exitLoader");
    EXPECT_NE(std::find(reports.begin(), reports.end(), "success good"), reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "error bad"), reports.end());
    EXPECT_EQ(files(), std::vector<std::string>{"good.png"});
}

TEST_F(DownloaderTest, AFolderThatCannotBeWrittenIsAFileError) {
    server.serve("/a.png", "a");
    downloader->createDownloadFileTasks({{"/a.png", path("no/such/folder/a.png"), "a"}}, batchId);
    // The failure is found inside the call: its log line is there before a frame runs, and the
    // server is never asked. The two reports, for the file and for the batch, come with the next
    // frame.
    EXPECT_EQ(logLines.size(), 1u);
    frames(1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, DownloadError::Code::File);
    EXPECT_EQ(server.hits("/a.png"), 0);
}

TEST_F(DownloaderTest, ReportsForADestroyedDownloaderAreDropped) {
    server.serve("/a.png", "a");
    downloader->createDownloadFileTasks({{"/a.png", path("a.png"), "a"}}, batchId);
    downloader.reset();
    // No report will come to wait for, so the log line marks the end of the transfer; the two
    // extra frames give a late report time to show up.
    ASSERT_TRUE(runUntil([&] { return !events("download").empty(); }));
    frames(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(read(path("a.png")), "a") << "the transfer itself still finishes whole";
}

TEST_F(DownloaderTest, AReportMayDestroyTheDownloader) {
    server.serve("/a.png", "a");
    // Replaces the fixture's callback with one that drops the test's pointer from inside the
    // report. The batch report would be next, so batchDone would never hold and the test waits for
    // the log line.
    downloader->onTaskSuccess = [this](const std::string&, const std::string&, const std::string& id) {
        reports.push_back("success " + id);
        downloader.reset();
    };
    downloader->createDownloadFileTasks({{"/a.png", path("a.png"), "a"}}, batchId);
    ASSERT_TRUE(runUntil([&] { return !events("download").empty(); }));
    frames(2);
    EXPECT_EQ(reports, std::vector<std::string>{"success a"}) << "the batch report is dropped";
}

} // namespace
