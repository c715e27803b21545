// The phone's native main, run here on SDL's dummy drivers: the game starts from the phone's
// staged asset folder as an APK's assets are read (paths relative to it), with its settings
// store in the app's own folder and its debug lines in SDL's log.
#include "engine/core/Director.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int SDL_main(int argc, char* argv[]);

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_lines;

void keepLine(void*, int, SDL_LogPriority, const char* message) {
    g_lines.emplace_back(message);
    // The splash screen asks for the promotion files: the game is past its first screens.
    if (std::string(message).find("no server address is set") != std::string::npos) {
        engine::Director::getInstance().end();
    }
}

TEST(PhoneMainTest, StartsTheGameFromTheAssetRootWithItsStoreInTheAppsFolderEachTime) {
    const fs::path home = fs::temp_directory_path() / ("dawn-phone-main-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::current_path(DAWN_PHONE_ASSETS);
    SDL_LogSetOutputFunction(keepLine, nullptr);

    char name[] = "dawnmeadow";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(SDL_main(1, argv), 0);
    // The activity made again in the same process: the game starts over.
    const std::size_t firstRun = g_lines.size();
    EXPECT_EQ(SDL_main(1, argv), 0);
    ASSERT_GT(g_lines.size(), firstRun);
    EXPECT_EQ(g_lines[firstRun], "main: starting the game");

    ASSERT_FALSE(g_lines.empty());
    EXPECT_EQ(g_lines.front(), "main: starting the game");
    EXPECT_EQ(g_lines.back().find("http: no server address is set for /quenfy_extra/"), 0u) << g_lines.back();
    for (const auto& line : g_lines) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    }
    EXPECT_TRUE(fs::is_regular_file(home / "dawnmeadow" / "settings.sqlite"));
    fs::remove_all(home);
}

} // namespace
