// A thousand SIGKILLs of a settings writer at random moments, from before its store is
// open to the middle of a write: every write that had returned is there afterwards, each
// value is one that was written whole, and the store never needs to be moved aside.
#include "KilledWriter.h"

#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 1000;
// Kept well inside the test's time-out on a slow, sanitized build.
constexpr double kWallSeconds = 50;

TEST(SettingsKillTest, AThousandKillsLoseNoFinishedWrite) {
    char pattern[] = "/tmp/dawn-kill-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::vector<std::string> logs;
    Log::setQuiet(true);
    Log::setSink([&](const std::string& line) { logs.push_back(line); });

    std::mt19937 rng(424242);
    const std::string texts[2] = {std::string(6000, 'a'), std::string(6000, 'b')};
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWallSeconds);
    SettingsStore store;
    int rounds = 0;
    int before = 0; // the counter the last round found
    for (; rounds < kRounds && std::chrono::steady_clock::now() < end; ++rounds) {
        SCOPED_TRACE("round " + std::to_string(rounds));
        int out = -1;
        pid_t pid = KilledWriter::start(dir, out);
        ASSERT_GT(pid, 0);
        // A third of the kills come at a random moment of the start (opening, recovering the
        // log), the rest after a random number of finished rounds of writes.
        bool early = rng() % 3 == 0;
        int wanted = std::uniform_int_distribution<int>(1, 40)(rng);
        int delayUs = std::uniform_int_distribution<int>(0, 3000)(rng);
        bool killed = false;
        if (early) {
            ::usleep(delayUs);
            ::kill(pid, SIGKILL);
            killed = true;
        }
        std::int32_t last = KilledWriter::readUntilKilled(out, pid, wanted, killed);
        ::close(out);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;

        ASSERT_TRUE(store.open(dir));
        ASSERT_TRUE(logs.empty()) << logs.front();
        int counter = store.getIntegerForKey("counter", 0);
        std::string text = store.getStringForKey("text", "");
        bool flag = store.getBoolForKey("flag", false);
        store.close();
        if (last > 0) {
            // Round last had finished; round last + 1 may have written its counter, and more.
            ASSERT_TRUE(counter == last || counter == last + 1) << counter << " after " << last;
            if (counter == last) {
                ASSERT_EQ(text, texts[last % 2]);
                ASSERT_EQ(flag, last % 2 == 1);
            }
        } else {
            // Killed before it finished a round: what the last writer left, or this one's
            // first counter.
            ASSERT_TRUE(counter == before || counter == 1) << counter << " after " << before;
        }
        before = counter;
        ASSERT_TRUE(text.empty() || text == texts[0] || text == texts[1]) << text.size();
    }
    Log::setSink(nullptr);
    Log::setQuiet(false);
    std::printf("%d kills in the time given\n", rounds);
    EXPECT_GE(rounds, 100) << "too few kills to mean much";
    for (const auto& e : fs::directory_iterator(dir)) {
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos);
    }
    fs::remove_all(dir);
}

} // namespace
