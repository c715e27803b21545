/*
 * Runs the settings store against real files in a temporary folder made for each test: values kept
 * over a reopen, reads of missing or differently typed keys, damaged files, runs with no store at
 * all, and a writer process killed in mid-work. The fixture catches the log lines in a vector and
 * has the event log keep its entries, so a test can hold the store to what it reports as well as
 * to what it returns. Both logs are shared by the whole process, which is why TearDown puts them
 * back.
 */
#include "KilledWriter.h"

#include "engine/services/EventLog.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/settings-test-XXXXXX";
        // mkdtemp writes the made name over the X's, so the template has to be an array of its own
        // and not a literal.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setQuiet(true);
        Log::setSink([this](const std::string& line) { logs.push_back(line); });
        EventLog::getInstance().clear();
        EventLog::getInstance().setKeep(true);
    }
    void TearDown() override {
        // Closed while the sink is still set, so a line logged by close goes to the vector, and
        // before the folder is removed from under the open file.
        store.close();
        Log::setSink(nullptr);
        Log::setQuiet(false);
        EventLog::getInstance().setKeep(false);
        EventLog::getInstance().clear();
        fs::remove_all(dir);
    }

    std::string file() const { return dir + "/settings.sqlite"; }
    void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            // SQLite's write-ahead log and its index lie beside the database under the same name
            // with -wal and -shm added; they are passed over so that one damaged store counts
            // once.
            if (e.path().filename().string().starts_with("settings.sqlite.damaged-") &&
                !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm")) {
                out.push_back(e.path());
            }
        }
        return out;
    }
    // An existing file is opened and added to, which is how the extra table gets into a store
    // already made. A failed assertion here leaves only this helper, not the test that called it.
    void makeDatabase(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    SettingsStore store;
    std::string dir;
    std::vector<std::string> logs;
};

TEST_F(SettingsStoreTest, EachTypeIsKeptAcrossCloseAndReopen) {
    const std::string data = dir + "/new/data"; // made by open
    ASSERT_TRUE(store.open(data));
    store.setBoolForKey("soundState", true);
    store.setBoolForKey("scaleY", false);
    store.setIntegerForKey("adData", -7);
    store.setIntegerForKey("big", INT_MAX);
    store.setStringForKey("exitImagePath", "NULL");
    store.setStringForKey("empty", "");
    store.setIntegerForKey("adData", 90); // overwrite
    store.close();
    EXPECT_FALSE(store.isOpen());

    ASSERT_TRUE(store.open(data));
    // The defaults passed here differ from the stored values, so a lost key cannot pass for a kept
    // one; for the empty string that takes the explicit x.
    EXPECT_TRUE(store.getBoolForKey("soundState", false));
    EXPECT_FALSE(store.getBoolForKey("scaleY", true));
    EXPECT_EQ(store.getIntegerForKey("adData"), 90);
    EXPECT_EQ(store.getIntegerForKey("big"), INT_MAX);
    EXPECT_EQ(store.getStringForKey("exitImagePath"), "NULL");
    EXPECT_EQ(store.getStringForKey("empty", "x"), "");
    EXPECT_TRUE(logs.empty());

    const auto& events = EventLog::getInstance().entries();
    // Seven writes make seven entries: the overwritten adData is there twice, as -7 at index 2 and
    // 90 at index 6, and the reads and the reopening add none.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].ev, "setting");
    EXPECT_NE(events[0].json.find(R"("key":"soundState","value":true)"), std::string::npos) << events[0].json;
    EXPECT_NE(events[2].json.find(R"("key":"adData","value":-7)"), std::string::npos) << events[2].json;
    EXPECT_NE(events[4].json.find(R"("key":"exitImagePath","value":"NULL")"), std::string::npos)
        << events[4].json;
}

TEST_F(SettingsStoreTest, MissingAndMistypedKeysReadAsTheDefault) {
    ASSERT_TRUE(store.open(dir));
    store.setBoolForKey("b", true);
    store.setIntegerForKey("i", 1);
    store.setStringForKey("s", "1");
    store.setIntegerForKey("retyped", 5);
    store.setStringForKey("retyped", "five");

    EXPECT_EQ(store.getBoolForKey("missing", true), true);
    EXPECT_EQ(store.getIntegerForKey("missing"), 0);
    EXPECT_EQ(store.getStringForKey("missing"), "");
    // A value is read back only by the getter of its own type, without conversion: the text 1 does
    // not read as the number 1 but gives the default 42.
    EXPECT_EQ(store.getIntegerForKey("b", 42), 42);
    EXPECT_EQ(store.getStringForKey("b", "d"), "d");
    EXPECT_EQ(store.getBoolForKey("i", false), false);
    EXPECT_EQ(store.getStringForKey("i", "d"), "d");
    EXPECT_EQ(store.getBoolForKey("s", false), false);
    EXPECT_EQ(store.getIntegerForKey("s", 42), 42);
    EXPECT_EQ(store.getIntegerForKey("retyped", -1), -1);
    EXPECT_EQ(store.getStringForKey("retyped"), "five");
}

TEST_F(SettingsStoreTest, OddKeysAndValuesRoundTrip) {
    const std::vector<std::string> odd = {
        "it's",         "\"quoted\"", "'); DROP TABLE settings; --",     std::string("nul\0inside", 10),
        "\xff\xfe\x01", "",           "Prinzessin \xc3\xa4\xe2\x9c\xbf", std::string(3000, '%')};
    ASSERT_TRUE(store.open(dir));
    for (std::size_t i = 0; i < odd.size(); ++i) {
        // Each string serves once as a key and once as a value: entry i holds string i + 1, and
        // the last, 7, wraps round to string 0.
        store.setStringForKey(odd[i], odd[(i + 1) % odd.size()]);
    }
    store.close();
    ASSERT_TRUE(store.open(dir));
    for (std::size_t i = 0; i < odd.size(); ++i) {
        EXPECT_EQ(store.getStringForKey(odd[i], "missing"), odd[(i + 1) % odd.size()]) << i;
    }
    // Had the key with the zero byte been cut at it, it would now be found under its first three
    // letters.
    EXPECT_EQ(store.getStringForKey("nul", "missing"), "missing");
}

TEST_F(SettingsStoreTest, DamagedStoresAreMovedAsideAndMadeAfresh) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    std::vector<Case> cases = {
        {"garbage bytes", [&] { writeFile(file(), std::string(5000, '\x5a') + "not a database"); }},
        {"another schema", [&] { makeDatabase(file(), "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"our table with other columns", [&] { makeDatabase(file(), "CREATE TABLE settings (key, value)"); }},
        {"an extra table",
         [&] {
             ASSERT_TRUE(store.open(dir));
             store.close();
             makeDatabase(file(), "CREATE TABLE extra (x)");
         }},
        {"truncated",
         [&] {
             ASSERT_TRUE(store.open(dir));
             // 200 values of 500 bytes make about 100 kB, so cutting the file in half loses whole
             // pages of data and not just slack at the end.
             for (int i = 0; i < 200; ++i) {
                 store.setStringForKey("k" + std::to_string(i), std::string(500, 'v'));
             }
             store.close();
             fs::resize_file(file(), fs::file_size(file()) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        c.damage();
        // Taken after the damage and before the open, since the file moved aside has to hold these
        // very bytes.
        std::string before = readFile(file());
        logs.clear();

        ASSERT_TRUE(store.open(dir));
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("damaged"), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find("settings.sqlite"), std::string::npos) << logs[0];
        auto aside = movedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0].string()), before);

        // k0 was written in the truncated case; nothing of the old file is carried over to the new
        // one.
        EXPECT_EQ(store.getIntegerForKey("k0", -1), -1);
        store.setIntegerForKey("fresh", 3);
        store.close();
        ASSERT_TRUE(store.open(dir));
        EXPECT_EQ(store.getIntegerForKey("fresh"), 3);
        EXPECT_EQ(logs.size(), 1u);
        store.close();
    }
}

// With no store to be had, the values live in memory for the run: each reads back as set,
// one line says so however many writes come, and close names what could not be kept.
TEST_F(SettingsStoreTest, WithoutAStoreValuesLiveInMemory) {
    // Never opened.
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(store.getBoolForKey("touchState", true));
    store.setIntegerForKey("adData", 1);
    store.setIntegerForKey("adData", 2);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(store.getIntegerForKey("adData"), 2);
    EXPECT_EQ(store.close(), std::vector<std::string>{"adData"});
    // close has also emptied the memory, so the key is back to its default.
    EXPECT_EQ(store.getIntegerForKey("adData", 5), 5);

    // A folder that cannot exist: its parent is a regular file (root ignores chmod).
    writeFile(dir + "/plain", "x");
    logs.clear();
    EventLog::getInstance().clear();
    EXPECT_FALSE(store.open(dir + "/plain/sub"));
    EXPECT_FALSE(store.isOpen());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("kept in memory"), std::string::npos) << logs[0];
    for (bool on : {false, true}) {
        store.setBoolForKey("touchState", on);
        store.setBoolForKey("soundState", true);
        store.setStringForKey("adImagePath", "x");
        store.writeKept();
    }
    EXPECT_EQ(logs.size(), 1u) << logs.back();
    EXPECT_TRUE(store.getBoolForKey("touchState", false));
    EXPECT_TRUE(store.getBoolForKey("soundState"));
    EXPECT_EQ(store.getStringForKey("adImagePath", "NULL"), "x");
    EXPECT_EQ(store.getIntegerForKey("adImagePath", 3), 3);
    // Each write is on record as made in the run.
    EXPECT_EQ(EventLog::getInstance().entries().size(), 6u);
    // Names come once each and sorted, not in the order written, and without the values.
    EXPECT_EQ(store.close(), (std::vector<std::string>{"adImagePath", "soundState", "touchState"}));
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_FALSE(fs::exists(dir + "/plain/sub"));
}

TEST_F(SettingsStoreTest, AStoreInMemoryKeepsValuesUntilClosedAndTouchesNoFile) {
    ASSERT_TRUE(store.openInMemory());
    store.setBoolForKey("soundState", true);
    store.setIntegerForKey("adData", 3);
    store.setStringForKey("adData", "text");
    EXPECT_TRUE(store.getBoolForKey("soundState"));
    EXPECT_EQ(store.getStringForKey("adData"), "text");
    EXPECT_EQ(store.getIntegerForKey("adData", 7), 7);
    // Opening again without a close starts from nothing, so the earlier soundState is gone.
    ASSERT_TRUE(store.openInMemory());
    EXPECT_FALSE(store.getBoolForKey("soundState"));
    EXPECT_TRUE(logs.empty());
    EXPECT_TRUE(fs::is_empty(dir));
}

// A writer process is killed at a random moment, again and again; every write that had
// returned must be there, and each value must be one that was written whole.
TEST_F(SettingsStoreTest, WritesSurviveTheWriterBeingKilled) {
    std::mt19937 rng(20261222);
    // At 6000 bytes a text is longer than SQLite's default page of 4096, so a write cut short
    // would leave something other than a whole text.
    const std::string texts[2] = {std::string(6000, 'a'), std::string(6000, 'b')};
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int out = -1;
        pid_t pid = KilledWriter::start(dir, out);
        ASSERT_GT(pid, 0);
        // Rounds of an earlier writer are acknowledged again by this one from 1 on.
        int wanted = std::uniform_int_distribution<int>(1, 150)(rng);
        bool killed = false;
        std::int32_t last = KilledWriter::readUntilKilled(out, pid, wanted, killed);
        close(out);
        int status = 0;
        // The writer has to be gone before the store is opened here, or it could still hold the
        // database's lock.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(killed) << "writer ended by itself, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_TRUE(store.open(dir));
        EXPECT_TRUE(logs.empty()) << logs.front();
        int counter = store.getIntegerForKey("counter", -1);
        std::string text = store.getStringForKey("text", "missing");
        bool flag = store.getBoolForKey("flag", false);
        // Round last had finished; round last + 1 may have written its counter, and more.
        ASSERT_TRUE(counter == last || counter == last + 1) << counter << " after " << last;
        ASSERT_TRUE(text == texts[0] || text == texts[1]) << text.size();
        // With the counter already at last + 1 the other two may be of either round, so they are
        // checked only when it equals last. Round 3, for one, is odd and has the b text and a set
        // flag.
        if (counter == last) {
            EXPECT_EQ(text, texts[last % 2]);
            EXPECT_EQ(flag, last % 2 == 1);
        }
        store.close();
    }
}

} // namespace
