// The dawnmeadow command when its event log or recording can grow no further (a file size
// limit, as a full disk would stop it): one line on standard error, a failed exit, and a
// file of whole lines that still reads as what it is.
#include "RunnerProcess.h"

#include "runner/ScriptParser.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr rlim_t kLimit = 64 * 1024;

using runner_process::Outcome;
using runner_process::read;

class RunnerWriteFaultTest : public ::testing::Test {
protected:
    fs::path work = fs::temp_directory_path() / ("dawn-runner-fault-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    // The command in the work folder; files it writes may grow to limit bytes when given.
    Outcome run(std::vector<std::string> args, rlim_t limit = RLIM_INFINITY) {
        return runner_process::run(work, std::move(args), limit);
    }
    void script(const std::string& name, const std::string& text) { std::ofstream(work / name) << text; }

    // The demo played with script, the file of flag held to the limit: what that file came
    // to, once the run has told of it in one line and failed.
    std::string cutRun(const char* script, const char* flag, const char* file, const char* what) {
        Outcome r = run({"--headless", "--app", "demo", "--data-dir", "data", "--script", script, flag, file},
                        kLimit);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("dawnmeadow: cannot write ") + what + " " + file + ": File too large\n");
        std::string text = read(work / file);
        EXPECT_LE(text.size(), kLimit);
        EXPECT_TRUE(!text.empty() && text.back() == '\n') << "the last line is whole";
        return text;
    }
};

TEST_F(RunnerWriteFaultTest, ACutRecordingIsToldAndHoldsWholeLinesThatReplay) {
    // Far more moves than the limit holds lines of.
    script("long.script", "drag 100 100 to 800 500 steps 5000\ndrag 800 500 to 100 100 steps 5000\nquit\n");
    std::string text = cutRun("long.script", "--record", "rec.script", "the recording");
    runner::ScriptParser parser;
    EXPECT_TRUE(parser.parse(text)) << parser.error().message();

    Outcome replay = run({"--headless", "--app", "demo", "--data-dir", "data2", "--script", "rec.script"});
    EXPECT_EQ(replay.status, 0) << replay.err;
    // Not even the header fits (the limit holds standard error's file too): told once, the
    // header's first line kept.
    Outcome early = run({"--headless", "--app", "demo", "--data-dir", "data3", "--script", "long.script",
                         "--record", "early.script"},
                        128);
    EXPECT_EQ(early.status, 2);
    EXPECT_EQ(early.err, "dawnmeadow: cannot write the recording early.script: File too large\n");
    EXPECT_EQ(read(work / "early.script"),
              "# A recorded session. To replay it from the state it started in, copy the data folder\n");
}

TEST_F(RunnerWriteFaultTest, ACutEventLogIsToldOnceAndHoldsWholeLines) {
    // Each drop of the ball logs a line, and nothing else is written: far more lines than
    // the limit holds.
    std::string lines;
    for (int i = 0; i < 1500; ++i) {
        lines += i % 2 ? "drag ball to 700 400 steps 1\n" : "drag ball to 300 200 steps 1\n";
    }
    script("drops.script", lines + "quit\n");
    std::string log = cutRun("drops.script", "--events", "events.jsonl", "the event log");
    EXPECT_NE(log.find("demo: ball dropped at 700 400"), std::string::npos);
}

} // namespace
