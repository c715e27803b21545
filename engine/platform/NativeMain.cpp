/*
 * Plays an application in a real window: it opens the platform, lets the caller hook in, lends the
 * game sound and link opening while the loop runs, then takes both back and returns the loop's
 * status.
 */
#include "engine/platform/NativeMain.h"

#include "engine/platform/Application.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"
#include "engine/services/SdlMixerAudioBackend.h"
#include "engine/services/UrlOpener.h"

namespace engine {

int NativeMain::run(Application& app, const Options& options) {
    Platform::Options platformOptions = options.platform;
    platformOptions.headless = false;
    auto platform = Platform::create(platformOptions);
    if (!platform->init()) {
        Log::line("main: the window could not be opened");
        return 1;
    }
    if (options.prepare) {
        options.prepare(*platform);
    }
    // Set only once init has succeeded, so the early return above has nothing to undo.
    AudioEngine::getInstance().setBackend(std::make_unique<SdlMixerAudioBackend>());
    UrlOpener::setLaunchExternal(true);
    int status = platform->run(app);
    // The mixer goes before SDL does.
    AudioEngine::getInstance().setBackend(nullptr);
    UrlOpener::setLaunchExternal(false);
    return status;
}

} // namespace engine
