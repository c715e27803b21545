// The dawnmeadow command on a data folder with little or no room, and with its store held by
// another process at exit: every launch starts, the scene plays on to its end with the touch
// lock working, what was written before the disk filled is there after a restart, and what
// could not be stored is said on standard error and in the event log, with a failed exit.
#include "LockHolder.h"
#include "RunnerProcess.h"
#include "ScratchMount.h"

#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using runner_process::integrity;
using runner_process::Outcome;
using runner_process::read;

std::vector<json_t*> events(const fs::path& p) {
    std::vector<json_t*> out;
    std::istringstream lines(read(p));
    for (std::string line; std::getline(lines, line);) {
        if (json_t* e = json_loads(line.c_str(), 0, nullptr)) {
            out.push_back(e);
        }
    }
    return out;
}

std::string field(json_t* e, const char* name) {
    json_t* v = json_object_get(e, name);
    if (json_is_string(v)) {
        return json_string_value(v);
    }
    char* text = v ? json_dumps(v, JSON_ENCODE_ANY) : nullptr;
    std::string out = text ? text : "";
    free(text);
    return out;
}

class RunnerSettingsFaultTest : public ::testing::Test {
protected:
    fs::path work = fs::temp_directory_path() / ("dawn-runner-settings-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    Outcome run(std::vector<std::string> args) { return runner_process::run(work, std::move(args)); }
};

// Room left on the data folder's disk when the game starts; the spa writes its settings
// as it goes, and each write takes a page of the store's log, so a little room fills up
// during the scene.
struct Room {
    const char* name;
    int freeKb; // -1: no filler at all
    // Settings the run writes before the disk refuses one; -1 when it never does.
    int writtenBefore;
};
const Room kRooms[] = {
    {.name = "none", .freeKb = 0, .writtenBefore = 0},
    {.name = "a few KB", .freeKb = 12, .writtenBefore = 0},
    {.name = "fills mid-scene", .freeKb = 140, .writtenBefore = 26},
    {.name = "enough", .freeKb = -1, .writtenBefore = -1},
};

TEST_F(RunnerSettingsFaultTest, EveryLaunchPlaysOnWhateverRoomIsLeft) {
    for (const Room& room : kRooms) {
        SCOPED_TRACE(room.name);
        ScratchMount disk("4m");
        if (!disk.ok()) {
            GTEST_SKIP() << "no tmpfs can be mounted here";
        }
        const std::string data = disk.dir() + "/data";
        fs::create_directories(data);
        if (room.freeKb >= 0) {
            // Fills the disk, then gives back what the case leaves free.
            {
                std::ofstream filler(disk.dir() + "/filler", std::ios::binary);
                const std::string block(4096, 'f');
                while (filler.write(block.data(), block.size())) {
                }
            }
            fs::resize_file(disk.dir() + "/filler",
                            fs::file_size(disk.dir() + "/filler") / 4096 * 4096 - room.freeKb * 1024);
        }
        fs::remove(work / "events.jsonl");
        Outcome spa = run({"--headless", "--scene", "4", "--data-dir", data, "--events", "events.jsonl",
                           "--script", DAWN_SOURCE_DIR "/tests/fixtures/spa.script"});
        std::vector<json_t*> log = events(work / "events.jsonl");
        ASSERT_FALSE(log.empty());

        // The values set before the disk first refused a write, as they were last set.
        std::map<std::string, std::string> before;
        int written = 0;
        bool refused = false, panel = false, lost = false;
        for (json_t* e : log) {
            std::string ev = field(e, "ev");
            std::string text = field(e, "text");
            refused = refused || (ev == "log" && text.find("the disk is full") != std::string::npos);
            lost = lost || (ev == "log" && text.find("kept writes are lost") != std::string::npos);
            panel = panel || (ev == "anim" && field(e, "file") == "levelUpMenu.csb");
            if (ev == "setting" && !refused) {
                before[field(e, "key")] = field(e, "value");
                ++written;
            }
            json_decref(e);
        }
        EXPECT_EQ(refused ? written : -1, room.writtenBefore);
        EXPECT_TRUE(panel);
        // Whatever could not be stored by the end is named, and the run fails.
        EXPECT_EQ(lost, room.writtenBefore == 0);
        if (lost) {
            EXPECT_EQ(spa.status, 3) << spa.err;
            EXPECT_NE(spa.err.find("settings could not be stored: "), std::string::npos) << spa.err;
            EXPECT_NE(spa.err.find("touchState"), std::string::npos) << spa.err;
        } else {
            EXPECT_EQ(spa.status, 0) << spa.err;
        }

        // A restart on the full disk reads what was written whole.
        engine::Log::setQuiet(true);
        engine::SettingsStore store;
        store.open(data);
        for (const auto& [key, value] : before) {
            std::string stored = store.getStringForKey(key, "\x01");
            if (stored == "\x01") {
                int number = store.getIntegerForKey(key, -12345);
                stored = number != -12345 ? std::to_string(number)
                                          : (store.getBoolForKey(key, false) ? "true" : "false");
            }
            EXPECT_EQ(stored, value) << key;
        }
        store.close();
        engine::Log::setQuiet(false);

        // The photo of playing cannot be written on a full disk: the scene says so and plays on.
        if (room.writtenBefore == 0) {
            Outcome photo = run({"--headless", "--scene", "10", "--data-dir", data, "--events", "photo.jsonl",
                                 "--script", DAWN_SOURCE_DIR "/tests/fixtures/playing-photo-failed.script"});
            EXPECT_EQ(photo.status, 3) << photo.err;
            std::string photoLog = read(work / "photo.jsonl");
            EXPECT_NE(photoLog.find(R"("ev":"capture","path":)"), std::string::npos);
            EXPECT_NE(photoLog.find(R"("ok":false)"), std::string::npos);
        }
        // Given room (a full disk may not even open it), the store is whole.
        fs::remove(disk.dir() + "/filler");
        if (fs::exists(data + "/settings.sqlite")) {
            EXPECT_EQ(integrity(data + "/settings.sqlite"), "ok");
        }
    }
}

// Another process holds the store's lock past the end of the run: the write kept for it is
// named as lost on standard error and in the event log before its exit line, and the run
// fails.
TEST_F(RunnerSettingsFaultTest, AWriteLostToALockAtExitIsToldAndFailsTheRun) {
    const fs::path data = work / "data";
    std::ofstream(work / "tap.script") << "tap-node menu/button\nwait 0.1\nquit\n";
    Outcome first =
        run({"--headless", "--app", "demo", "--data-dir", data.string(), "--script", "tap.script"});
    ASSERT_EQ(first.status, 0) << first.err;

    LockHolder holder((data / "settings.sqlite").string());
    ASSERT_TRUE(holder.holding());
    Outcome held = run({"--headless", "--app", "demo", "--data-dir", data.string(), "--events",
                        "events.jsonl", "--script", "tap.script"});
    holder.release();
    EXPECT_EQ(held.status, 3);
    EXPECT_EQ(held.err, "dawnmeadow: 1 settings could not be stored: demoTaps\n");
    std::string log = read(work / "events.jsonl");
    std::size_t lost = log.find("settings: the store stayed busy; 1 kept writes are lost (demoTaps)");
    std::size_t exit = log.find(R"("ev":"exit","status":3})");
    EXPECT_NE(lost, std::string::npos) << log;
    EXPECT_NE(exit, std::string::npos) << log;
    EXPECT_LT(lost, exit);
}

} // namespace
