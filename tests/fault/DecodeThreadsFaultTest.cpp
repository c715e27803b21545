// Fresh processes whose first SDL calls come from the picture decoders' threads: none of
// them may come out of it without sound conversion. The fault shows in about one start in
// a hundred, so each run of this test starts several hundred.
#include <gtest/gtest.h>

#include <chrono>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kStarts = 400;
constexpr double kWallSeconds = 60;

TEST(DecodeThreadsFaultTest, EveryStartKeepsItsSoundConversion) {
    // Small pictures, so that the workers reach SDL at nearly the same moment.
    std::vector<std::string> args = {DAWN_FIRST_DECODES_PROBE};
    for (int i = 1; i <= 6; ++i) {
        args.push_back(std::string(DAWN_BINARY_DIR) + "/assets/MakingBurger/Burger/" + std::to_string(i) +
                       ".png");
    }
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWallSeconds);
    int starts = 0;
    int failed = 0;
    for (; starts < kStarts && std::chrono::steady_clock::now() < end; ++starts) {
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        failed += WEXITSTATUS(status) != 0;
    }
    EXPECT_EQ(failed, 0) << "of " << starts << " starts";
    EXPECT_GE(starts, 50);
}

} // namespace
