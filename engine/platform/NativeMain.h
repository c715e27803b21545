#pragma once

#include "engine/platform/Platform.h"

#include <functional>

namespace engine {

class Application;

// The native main: runs an application on the SDL platform with SDL_mixer's sound and the
// system's link opener. The phone's SDL_main and the desktop runner's window both play the
// game through it.
class NativeMain {
public:
    struct Options {
        Platform::Options platform;
        // With the opened platform, before the application launches: where the runner hooks
        // in its script player, its recorder and the Java side's stand-in.
        std::function<void(Platform&)> prepare;
    };

    // Until the director ends or the window closes; 1, with a line, when no window opens.
    static int run(Application& app, const Options& options);
};

} // namespace engine
