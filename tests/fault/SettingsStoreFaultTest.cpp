// The settings store when the disk fills up, when files may grow no further and when its
// folder cannot be written: no crash, one log line for the trouble however many writes
// meet it, every value set reading back as set for the rest of the run, the file passing
// SQLite's integrity check, and every value that had been written whole still there after
// reopening.
#include "LockHolder.h"
#include "RunnerProcess.h"
#include "ScratchMount.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/EventLog.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Larger than any room left in these tests.
const std::string kBig(300000, 'x');

class SettingsStoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::setSink([this](const std::string& line) { logs.push_back(line); });
        EventLog::getInstance().clear();
    }
    void TearDown() override {
        store.close();
        Log::setSink(nullptr);
        Log::setQuiet(false);
    }

    void writeGood() {
        store.setIntegerForKey("counter", 7);
        store.setStringForKey("text", std::string(5000, 'k'));
        store.setBoolForKey("flag", true);
    }
    void expectGood() {
        EXPECT_EQ(store.getIntegerForKey("counter", -1), 7);
        EXPECT_EQ(store.getStringForKey("text", "missing"), std::string(5000, 'k'));
        EXPECT_TRUE(store.getBoolForKey("flag", false));
    }
    // What the store file holds, read by a connection of its own.
    static std::string integrity(const std::string& dir) {
        return runner_process::integrity(dir + "/settings.sqlite");
    }
    std::size_t count(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : logs) {
            n += l.find(text) != std::string::npos;
        }
        return n;
    }
    // Writes a filler file until the disk is full.
    static void fill(const std::string& dir) {
        std::FILE* f = std::fopen((dir + "/filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        std::fclose(f);
    }
    bool logged(const std::string& text) const {
        for (const auto& l : logs) {
            if (l.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    SettingsStore store;
    std::vector<std::string> logs;
};

// The disk fills while the game runs: the writes that cannot land still read back as set,
// the trouble is told once, as a full disk, however many writes meet it, and the last
// values written whole are what a restart reads.
TEST_F(SettingsStoreFaultTest, AFullDiskKeepsEveryValueSetForTheRun) {
    ScratchMount disk("1m");
    if (!disk.ok()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    ASSERT_TRUE(store.open(disk.dir()));
    writeGood();
    fill(disk.dir());
    logs.clear();

    store.setStringForKey("text", kBig);
    for (int i = 0; i < 30; ++i) {
        store.setBoolForKey("touchState", i % 2 == 1);
        store.setIntegerForKey("counter", 100 + i);
    }
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("settings: cannot write text (the disk is full)"), std::string::npos) << logs[0];
    EXPECT_EQ(store.getStringForKey("text"), kBig);
    EXPECT_TRUE(store.getBoolForKey("touchState", false));
    EXPECT_EQ(store.getIntegerForKey("counter"), 129);
    EXPECT_GT(store.keptCount(), 0u);
    EXPECT_EQ(integrity(disk.dir()), "ok");

    // Closed while the disk is still full: what was kept is lost, and said to be.
    logs.clear();
    std::vector<std::string> lost = store.close();
    EXPECT_EQ(lost, (std::vector<std::string>{"counter", "text", "touchState"}));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("the disk stayed full; 3 kept writes are lost (counter, text, touchState)"),
              std::string::npos)
        << logs[0];
    EXPECT_EQ(integrity(disk.dir()), "ok");

    // Reopened while the disk is still full: nothing is taken for damage.
    logs.clear();
    EXPECT_TRUE(store.open(disk.dir()));
    EXPECT_FALSE(logged("damaged")) << logs.front();
    expectGood();

    // With room again, the next write takes the kept ones along.
    store.setIntegerForKey("counter", 8);
    EXPECT_EQ(store.getIntegerForKey("counter"), 8);
    fs::remove(disk.dir() + "/filler");
    logs.clear();
    store.setStringForKey("text", kBig);
    store.setBoolForKey("flag", false);
    EXPECT_EQ(store.keptCount(), 0u);
    EXPECT_TRUE(logs.size() <= 1u) << logs.front();
    EXPECT_TRUE(store.close().empty());
    ASSERT_TRUE(store.open(disk.dir()));
    EXPECT_EQ(store.getStringForKey("text"), kBig);
    EXPECT_EQ(store.getIntegerForKey("counter"), 8);
    EXPECT_FALSE(store.getBoolForKey("flag", true));
}

// A healthy store closed cleanly, then the disk fills: its log files cannot be made, which
// is no damage. The store is read as it is, writes read back as set with no line of their
// own, nothing is moved aside or replaced, and once there is room again the kept values
// are written at the next chance.
TEST_F(SettingsStoreFaultTest, AFullDiskAtOpeningReadsTheStoreAsItIs) {
    ScratchMount disk("1m");
    if (!disk.ok()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    ASSERT_TRUE(store.open(disk.dir()));
    writeGood();
    store.close();
    ASSERT_FALSE(fs::exists(disk.dir() + "/settings.sqlite-wal"));
    fill(disk.dir());
    logs.clear();

    ASSERT_TRUE(store.open(disk.dir()));
    EXPECT_FALSE(logged("damaged")) << logs.front();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("the disk is full"), std::string::npos) << logs[0];
    expectGood();
    logs.clear();
    for (int i = 0; i < 25; ++i) {
        store.setIntegerForKey("counter", 8 + i);
    }
    EXPECT_TRUE(logs.empty()) << logs.front();
    EXPECT_EQ(store.getIntegerForKey("counter"), 32);
    store.writeKept();
    EXPECT_TRUE(logs.empty()) << logs.front();
    for (const auto& e : fs::directory_iterator(disk.dir())) {
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    }

    // With room again, the same store, writable, with the kept value in it.
    fs::remove(disk.dir() + "/filler");
    store.writeKept();
    EXPECT_EQ(store.keptCount(), 0u);
    EXPECT_TRUE(store.close().empty());
    EXPECT_EQ(integrity(disk.dir()), "ok");
    logs.clear();
    ASSERT_TRUE(store.open(disk.dir()));
    EXPECT_TRUE(logs.empty()) << logs.front();
    EXPECT_EQ(store.getIntegerForKey("counter"), 32);
    EXPECT_EQ(store.getStringForKey("text"), std::string(5000, 'k'));
}

// Files may grow no further (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails
// instead of the process ending): needs no privileges.
TEST_F(SettingsStoreFaultTest, AFileSizeLimitKeepsEveryValueSetForTheRun) {
    char pattern[] = "/tmp/dawn-fsize-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    ASSERT_TRUE(store.open(dir));
    writeGood();

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    std::uintmax_t largest = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        largest = std::max(largest, e.file_size());
    }
    rlimit limited = old;
    limited.rlim_cur = largest + 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    logs.clear();
    store.setStringForKey("text", kBig);
    store.setIntegerForKey("counter", 8);
    std::vector<std::string> failed = logs;
    std::string text = store.getStringForKey("text");
    int counter = store.getIntegerForKey("counter");
    std::vector<std::string> lost = store.close();
    logs.clear();
    bool reopened = store.open(dir);
    std::vector<std::string> reopenLogs = logs;
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("settings: cannot write text ("), std::string::npos) << failed[0];
    EXPECT_EQ(text, kBig);
    EXPECT_EQ(counter, 8);
    // The small value still fits, and lands with the next try; the big one never does.
    EXPECT_EQ(lost, (std::vector<std::string>{"text"}));
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(reopenLogs.empty()) << reopenLogs.front();
    EXPECT_EQ(store.getIntegerForKey("counter"), 8);
    EXPECT_EQ(store.getStringForKey("text"), std::string(5000, 'k'));
    EXPECT_EQ(integrity(dir), "ok");
    store.close();
    fs::remove_all(dir);
}

// The store's folder cannot be written (a read-only file system): the store still opens
// and says once that changes are not kept; reads give what was there, and writes read back
// as set with no line of their own.
TEST_F(SettingsStoreFaultTest, AnUnwritableFolderIsToldOnce) {
    ScratchMount disk("1m");
    if (!disk.ok()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    ASSERT_TRUE(store.open(disk.dir()));
    writeGood();
    store.close();
    ASSERT_TRUE(disk.setReadOnly(true));
    logs.clear();

    store.open(disk.dir());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("changes are not kept"), std::string::npos) << logs[0];
    expectGood();
    for (int i = 0; i < 25; ++i) {
        store.setBoolForKey("touchState", i % 2 == 0);
        store.writeKept();
    }
    EXPECT_EQ(logs.size(), 1u) << logs.back();
    EXPECT_TRUE(store.getBoolForKey("touchState", false));
    EXPECT_EQ(store.close(), (std::vector<std::string>{"touchState"}));
    EXPECT_EQ(logs.size(), 2u);

    // Writable again: the store as it was, and writable too.
    ASSERT_TRUE(disk.setReadOnly(false));
    logs.clear();
    ASSERT_TRUE(store.open(disk.dir()));
    EXPECT_TRUE(logs.empty()) << logs.front();
    expectGood();
    store.setIntegerForKey("counter", 9);
    EXPECT_EQ(store.getIntegerForKey("counter"), 9);
    for (const auto& e : fs::directory_iterator(disk.dir())) {
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    }
}

// Another process holds the store's write lock: each write returns at once and is kept,
// reads see it, the store says once that it is busy, and every kept value is on disk once
// the lock is let go, by the next retry or at the latest when the store closes.
TEST_F(SettingsStoreFaultTest, WritesWhileAnotherProcessHoldsTheLockAreKept) {
    char pattern[] = "/tmp/dawn-busy-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    ASSERT_TRUE(store.open(dir));
    writeGood();

    for (bool retryBeforeClose : {true, false}) {
        SCOPED_TRACE(retryBeforeClose ? "retried" : "closed");
        LockHolder holder(dir + "/settings.sqlite");
        ASSERT_TRUE(holder.holding());
        logs.clear();
        // Writes that waited for the lock would wait for ever here: it is let go only after.
        for (int i = 0; i < 5; ++i) {
            store.setIntegerForKey("counter", 100 + i);
            store.setStringForKey("text" + std::to_string(i), "kept");
        }
        store.setBoolForKey("flag", false);
        EXPECT_EQ(store.getIntegerForKey("counter"), 104);
        EXPECT_EQ(store.getStringForKey("text3"), "kept");
        EXPECT_EQ(store.getIntegerForKey("text3", -1), -1);
        EXPECT_FALSE(store.getBoolForKey("flag", true));
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("busy"), std::string::npos) << logs[0];
        store.writeKept();
        EXPECT_EQ(store.keptCount(), 7u);

        holder.release();
        if (retryBeforeClose) {
            store.writeKept();
            EXPECT_EQ(store.keptCount(), 0u);
        }
        store.close();
        ASSERT_TRUE(store.open(dir));
        EXPECT_EQ(store.getIntegerForKey("counter"), 104);
        EXPECT_EQ(store.getStringForKey("text4"), "kept");
        EXPECT_FALSE(store.getBoolForKey("flag", true));
        EXPECT_FALSE(logged("lost"));
        store.setIntegerForKey("counter", 7);
        store.setBoolForKey("flag", true);
    }
    store.close();
    fs::remove_all(dir);
}

// The game's own store writes what it kept on the frame after the lock is let go, with no
// further write to carry it.
TEST_F(SettingsStoreFaultTest, TheSharedStoreWritesKeptValuesOnALaterFrame) {
    char pattern[] = "/tmp/dawn-busy-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    SettingsStore& shared = SettingsStore::getInstance();
    ASSERT_TRUE(shared.open(dir));
    Director& director = Director::getInstance();
    director.reset();
    director.runWithScene(Scene::create());
    {
        LockHolder holder(dir + "/settings.sqlite");
        ASSERT_TRUE(holder.holding());
        shared.setIntegerForKey("counter", 41);
        director.mainLoop(1.0 / 30);
        EXPECT_EQ(shared.keptCount(), 1u);
    }
    director.mainLoop(1.0 / 30);
    EXPECT_EQ(shared.keptCount(), 0u);
    director.reset();
    shared.close();
    ASSERT_TRUE(store.open(dir));
    EXPECT_EQ(store.getIntegerForKey("counter"), 41);
    store.close();
    fs::remove_all(dir);
}

// On a full disk the game's own store does not try the disk each frame: the values it kept
// go to disk at the next scene change once there is room.
TEST_F(SettingsStoreFaultTest, TheSharedStoreWritesKeptValuesAtTheNextScene) {
    ScratchMount disk("1m");
    if (!disk.ok()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    SettingsStore& shared = SettingsStore::getInstance();
    ASSERT_TRUE(shared.open(disk.dir()));
    Director& director = Director::getInstance();
    director.reset();
    director.runWithScene(Scene::create());
    shared.setIntegerForKey("counter", 7);
    fill(disk.dir());
    logs.clear();
    shared.setStringForKey("text", kBig);
    shared.setBoolForKey("touchState", false);
    EXPECT_EQ(shared.keptCount(), 2u);
    fs::remove(disk.dir() + "/filler");
    for (int i = 0; i < 30; ++i) {
        director.mainLoop(1.0 / 30);
    }
    EXPECT_EQ(shared.keptCount(), 2u);
    director.replaceScene(Scene::create(), 0);
    director.mainLoop(1.0 / 30);
    EXPECT_EQ(shared.keptCount(), 0u);
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_TRUE(logged("settings: the kept writes are written"));
    director.reset();
    EXPECT_TRUE(shared.close().empty());
    ASSERT_TRUE(store.open(disk.dir()));
    EXPECT_EQ(store.getStringForKey("text"), kBig);
    EXPECT_FALSE(store.getBoolForKey("touchState", true));
    EXPECT_EQ(store.getIntegerForKey("counter"), 7);
}

// A writer killed mid-run leaves its newest writes in the log beside the store; with the
// folder read-only afterwards, those writes are still what the store reads.
TEST_F(SettingsStoreFaultTest, AKilledWritersLogIsReadInAnUnwritableFolder) {
    // Roomy: the writer runs on until the kill lands, and a full disk would stop its writes
    // while it still acknowledged them.
    ScratchMount disk("64m");
    if (!disk.ok()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(DAWN_SETTINGS_WRITER, DAWN_SETTINGS_WRITER, disk.dir().c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::int32_t last = 0;
    while (last < 20 && ::read(fds[0], &last, sizeof last) == sizeof last) {
    }
    ::kill(pid, SIGKILL);
    std::int32_t value = 0;
    while (::read(fds[0], &value, sizeof value) == sizeof value) {
        last = value;
    }
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    ASSERT_GE(last, 20);
    ASSERT_TRUE(fs::exists(disk.dir() + "/settings.sqlite-wal"));
    ASSERT_TRUE(disk.setReadOnly(true));

    EXPECT_TRUE(store.open(disk.dir()));
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_FALSE(logged("damaged"));
    int counter = store.getIntegerForKey("counter", -1);
    EXPECT_TRUE(counter == last || counter == last + 1) << counter << " after " << last;
    EXPECT_EQ(store.getStringForKey("text").size(), 6000u);
    store.close();
    ASSERT_TRUE(disk.setReadOnly(false));
}

} // namespace
