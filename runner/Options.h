#pragma once

#include <optional>
#include <string>
#include <vector>

namespace runner {

// The dawnmeadow command line; main hands each value to the part of the run it sets up.
class Options {
public:
    enum class App { Game, Demo, AdTest };
    enum class Ads { On, Off };
    // Whether the stand-in's interstitial closes by itself (headless default) or waits for
    // its close button (window default).
    enum class Interstitial { Timed, Tapped };

    bool help = false;
    bool listScenes = false;
    bool headless = false;
    // Echoes the game's debug lines to standard error; they are in the event log anyway.
    bool verbose = false;
    bool sdlSoftware = false;
    App app = App::Game;
    std::string script;
    std::string events;
    std::string record;
    std::string dataDir;
    std::string assets;
    // Seeds srand48 for the game's lrand48 draws; kept for the engine's own draws.
    std::optional<long> seed;
    std::optional<int> scene;
    std::string promoServer;
    Ads ads = Ads::On;
    std::optional<int> bannerHeight;
    std::optional<Interstitial> interstitial;
    // The window's size in pixels; the design area is stretched to it.
    int windowWidth = 960;
    int windowHeight = 640;

    // The options, or nothing with the reason in error (one line, no prefix). The game's
    // scenes are numbered 1 to sceneCount.
    static std::optional<Options> parse(const std::vector<std::string>& args, int sceneCount,
                                        std::string& error);
    static std::string usage(int sceneCount);
};

} // namespace runner
