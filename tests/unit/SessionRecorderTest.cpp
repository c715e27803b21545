/*
 * Checks that a recorded play session becomes a script that replays it: single inputs against
 * their command text, a whole session against the file it leaves, and waits and quoted header
 * words by themselves. The session test starts each frame before giving that frame's inputs, and
 * reads the file back while the recorder still has it open. The finished text then goes through
 * ScriptParser too.
 */
#include "runner/SessionRecorder.h"
#include "runner/ScriptParser.h"
#include "runner/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using engine::InputQueue;
using Phase = engine::EventDispatcher::TouchPhase;

namespace {

InputQueue::Item touch(Phase phase, engine::Vec2 at) {
    InputQueue::Item item;
    item.phase = phase;
    item.at = at;
    return item;
}

InputQueue::Item key(engine::KeyCode k, bool pressed) {
    InputQueue::Item item;
    item.kind = InputQueue::Kind::Key;
    item.key = k;
    item.pressed = pressed;
    return item;
}

TEST(SessionRecorderTest, EachInputBecomesTheCommandThatGivesItBack) {
    InputQueue::Item tilt;
    tilt.kind = InputQueue::Kind::Acceleration;
    // Three of the four numbers reach the command; the last one, 3, is expected to be dropped.
    tilt.acc = {0.5, -0.25, -1, 3};
    struct Case {
        InputQueue::Item item;
        std::string command;
    } cases[] = {
        {touch(Phase::Began, {419.75, 168.8}), "down 419.75 168.8"},
        {touch(Phase::Moved, {1.0 / 3, 640}), "move 0.3333333333333333 640"},
        {touch(Phase::Ended, {0, 0}), "up 0 0"},
        {touch(Phase::Cancelled, {-4, 700.5}), "cancel -4 700.5"},
        {key(engine::KeyCode::Back, false), "key back"},
        {key(engine::KeyCode::Backspace, false), "key backspace"},
        {key(engine::KeyCode::Back, true), ""}, // the game acts on the release
        {tilt, "tilt 0.5 -0.25 -1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runner::SessionRecorder::command(c.item), c.command);
    }
}

class SessionRecorderFile : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side off each other's file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("recording-" + std::to_string(getpid()) + ".script");
    void TearDown() override { std::filesystem::remove(path); }
    std::string text() const {
        std::ifstream in(path);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

TEST_F(SessionRecorderFile, WaitsCountTheFramesBetweenInputsAndTheFileIsWholeAsItGoes) {
    runner::SessionRecorder r;
    std::string why;
    ASSERT_TRUE(r.open(path.string(), " --seed 3", "/home/a b/data", why)) << why;
    for (int i = 0; i < 4; ++i) {
        r.frameStarted();
    }
    r.input(touch(Phase::Began, {10, 20})); // frame 4: three frames before it
    r.frameStarted();
    r.input(touch(Phase::Moved, {11, 20})); // the very next frame: no wait
    r.screenshot();                         // between frames 5 and 6
    r.frameStarted();
    r.frameStarted();
    // Frame 5 had the last input and this is frame 7, so the one frame between them, the sixth,
    // becomes the wait.
    r.input(key(engine::KeyCode::Back, true));
    r.input(key(engine::KeyCode::Back, false)); // frame 7
    const std::string sofar =
        "# A recorded session. To replay it from the state it started in, copy the data folder\n"
        "# '/home/a b/data' before the session starts, and replay on the copy:\n"
        "#   dawnmeadow --headless --seed 3 --data-dir COPY --events replay-events.jsonl --script " +
        path.string() +
        "\n"
        "wait 0.1 # 3 frames\n"
        "down 10 20\n"
        "move 11 20\n"
        "screenshot recorded-1.png\n"
        "wait 0.033 # 1 frame\n"
        "key back\n";
    // Read before close, so this holds only if the recorder hands its lines to the system as they
    // come and keeps none in a buffer.
    EXPECT_EQ(text(), sofar) << "a killed session keeps every line so far";
    r.frameStarted();
    r.frameStarted();
    r.endedBeforeStep(); // a script quit at the start of frame 9
    r.close(runner::SessionRecorder::End::Closed);
    EXPECT_EQ(text(), sofar + "wait 0.033 # 1 frame\nquit\n");

    // The header and the notes after the waits are comments, which the parser has to take along
    // with the commands.
    runner::ScriptParser parser;
    auto script = parser.parse(text());
    ASSERT_TRUE(script) << parser.error().message();
}

TEST_F(SessionRecorderFile, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
    runner::SessionRecorder r;
    std::string why;
    EXPECT_FALSE(r.open("/nonexistent-folder/x.script", "", "data", why));
    EXPECT_EQ(why, "cannot write the recording /nonexistent-folder/x.script: No such file or directory");
    EXPECT_FALSE(r.isOpen());
}

TEST(SessionRecorderTest, WaitsAreShortAndReplayOnTheirFrames) {
    EXPECT_EQ(runner::SessionRecorder::waitFor(826), "wait 27.533 # 826 frames\n");
    EXPECT_EQ(runner::SessionRecorder::waitFor(30), "wait 1 # 30 frames\n");
    EXPECT_EQ(runner::SessionRecorder::waitFor(0), "");
    // Longer than a script's wait may be: a day a line.
    EXPECT_EQ(runner::SessionRecorder::waitFor(2592000 * 2 + 1),
              "wait 86400 # 2592000 frames\nwait 86400 # 2592000 frames\nwait 0.033 # 1 frame\n");

    runner::ScriptParser parser;
    for (long frames = 1; frames < 2592000; frames += frames < 2000 ? 1 : 997) {
        auto script = parser.parse(runner::SessionRecorder::waitFor(frames));
        ASSERT_TRUE(script && script->size() == 1) << frames;
        // The text has three decimals, so it is off by up to 0.0005 s, or 0.015 of a frame, and
        // rounding finds the count: 0.033 s is 0.99 frames, which rounds to 1.
        ASSERT_EQ(std::lround(script->commands()[0].seconds / runner::ScriptPlayer::kFrameSeconds), frames);
    }
}

TEST(SessionRecorderTest, HeaderWordsReadBackInAShell) {
    struct Case {
        const char* word;
        const char* shell;
    };
    // A quote mark closes the quoted word, stands escaped and opens it again. A line break has to
    // be written as an escape: left raw it would end the comment line in the header, and the quit
    // after it would be read as a command.
    for (const Case& c :
         {Case{"data/x-1.script", "data/x-1.script"}, Case{"a b", "'a b'"}, Case{"it's", "'it'\\''s'"},
          Case{"", "''"}, Case{"a\nquit", "$'a\\x0aquit'"}, Case{"a'\n", "$'a\\'\\x0a'"}}) {
        EXPECT_EQ(runner::SessionRecorder::shellWord(c.word), c.shell) << c.word;
    }
}

} // namespace
