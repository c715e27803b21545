/*
 * Checks that LineFile writes only to a new or an ordinary file and refuses a link, folder, named
 * pipe, device or missing folder with a message that says why. The work is done in a temporary
 * folder, made empty before the test and removed after it. One table of paths covers both
 * outcomes, and a last look at the disk confirms that refused targets were left as they were.
 */
#include "runner/LineFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LineFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at once out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("linefile-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string text(const fs::path& p) const {
        std::ifstream in(p);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

TEST_F(LineFileTest, OnlyANewOrRegularFileIsWritten) {
    std::ofstream(dir / "kept.txt") << "kept";
    std::ofstream(dir / "old.jsonl") << "old line\n";
    fs::create_symlink(dir / "kept.txt", dir / "link.jsonl");
    fs::create_directory(dir / "folder.jsonl");
    // No reader: opening it for writing would wait for one for good.
    ASSERT_EQ(::mkfifo((dir / "fifo.jsonl").c_str(), 0644), 0);

    struct Case {
        std::string path;
        const char* why; // "" when it is written
    };
    for (const Case& c :
         {Case{(dir / "link.jsonl").string(), "it is a symbolic link"},
          Case{(dir / "folder.jsonl").string(), "it is a folder"},
          Case{(dir / "fifo.jsonl").string(), "it is a named pipe"}, Case{"/dev/null", "it is a device"},
          Case{(dir / "none/x.jsonl").string(), "No such file or directory"},
          Case{(dir / "old.jsonl").string(), ""}, Case{(dir / "new.jsonl").string(), ""}}) {
        SCOPED_TRACE(c.path);
        runner::LineFile file("the event log");
        std::string why;
        bool ok = file.open(c.path, why);
        EXPECT_EQ(ok, *c.why == 0);
        if (!ok) {
            EXPECT_EQ(why, "cannot write the event log " + c.path + ": " + c.why);
            continue;
        }
        file.write("{\"a\":1}");
        file.close();
        EXPECT_FALSE(file.failed());
        // old.jsonl held another line before, so finding just the new one proves that opening cuts
        // the old content. The newline is added by LineFile.
        EXPECT_EQ(text(c.path), "{\"a\":1}\n") << "started afresh";
    }
    // Had the link been followed, kept.txt would now be empty or hold the JSON line.
    EXPECT_EQ(text(dir / "kept.txt"), "kept");
    EXPECT_TRUE(fs::is_symlink(dir / "link.jsonl"));
    EXPECT_EQ(fs::status(dir / "fifo.jsonl").type(), fs::file_type::fifo);
}

} // namespace
