// Connections the server resets, before answering or in the middle of the body: the HTTP
// client gives a failed response with no body, and the downloader leaves no file behind
// and what was there before as it was.
#include "HttpFixture.h"

#include "engine/services/Downloader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Mode = TestHttpServer::Mode;

// Adds two paths that break off at different points and a scratch folder for each test, on top of
// the server and event loop helpers of HttpFixture.
class NetworkFaultTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        char pattern[] = "/tmp/dawn-netfault-XXXXXX";
        // mkdtemp fills in the X characters of the array itself, so it cannot be a literal.
        dir = ::mkdtemp(pattern);
        server.serve("/at-once", std::string(1000, 'a'), 200, Mode::ResetAtOnce);
        server.serve("/mid-body", std::string(400000, 'm'), 200, Mode::ResetMidBody);
    }
    void TearDown() override {
        fs::remove_all(dir);
        HttpFixture::TearDown();
    }
    static std::string read(const std::string& file) {
        // A missing file reads as empty text, which the comparison with the old content also
        // catches.
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string dir;
};

TEST_F(NetworkFaultTest, AResetGivesTheClientAFailedResponse) {
    for (const char* path : {"/at-once", "/mid-body"}) {
        SCOPED_TRACE(path);
        EventLog::getInstance().clear();
        // Both paths run in one test, so what the first one logged must not count for the second.
        logLines.clear();
        bool called = false;
        HttpResponse seen;
        HttpClient::getInstance().send({path, "Get Response", [&](HttpClient*, const HttpResponse* r) {
                                            // Set before the null check: a failed ASSERT leaves
                                            // only the lambda, and the wait below still has to
                                            // end.
                                            called = true;
                                            ASSERT_NE(r, nullptr);
                                            // Copied, so the checks after the wait do not depend
                                            // on the pointer outliving the callback.
                                            seen = *r;
                                        }});
        ASSERT_TRUE(runUntil([&] { return called; }));
        EXPECT_FALSE(seen.succeeded());
        // Holds for /mid-body too, where the reset comes after the answer has begun: neither its
        // status nor the part of the body received is passed on.
        EXPECT_EQ(seen.responseCode, 0);
        EXPECT_EQ(seen.body, "");
        EXPECT_FALSE(seen.error.empty());
        ASSERT_EQ(events("http").size(), 1u);
        EXPECT_EQ(field(events("http")[0], "status"), "0");
    }
}

TEST_F(NetworkFaultTest, AResetLeavesTheDownloadedFileAsItWas) {
    for (const char* path : {"/at-once", "/mid-body"}) {
        SCOPED_TRACE(path);
        const std::string target = dir + "/adImage.png";
        // The temporary stream closes at the end of this statement, so the old content is on disk
        // before the download starts.
        std::ofstream(target) << "old";
        // Declared before the downloader, whose callback refers to it, and therefore destroyed
        // after it.
        std::vector<DownloadError> errors;
        Downloader downloader;
        downloader.onTaskError = [&](const DownloadError& e) { errors.push_back(e); };
        downloader.onTaskSuccess = [](const std::string&, const std::string&, const std::string& id) {
            ADD_FAILURE() << "success for " << id;
        };
        downloader.createDownloadFileTasks({{path, target, "unit"}}, "promotionLoader");
        // One failed file gives two errors, its own and then one for the batch. Waiting for both
        // means the folder is inspected after the batch is over.
        ASSERT_TRUE(runUntil([&] { return errors.size() == 2; }));
        EXPECT_EQ(errors[0].code, DownloadError::Code::Network) << errors[0].message;
        EXPECT_EQ(errors[1].code, DownloadError::Code::Batch);
        EXPECT_EQ(read(target), "old");
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir)) {
            left.push_back(e.path().filename().string());
        }
        // Listing the folder finds a leftover partial file whatever its name.
        EXPECT_EQ(left, std::vector<std::string>{"adImage.png"});
        // The two errors together make one log line.
        EXPECT_EQ(logLines.size(), 1u);
        logLines.clear();
    }
}

} // namespace
