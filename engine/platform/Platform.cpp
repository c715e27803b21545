/*
 * Chooses the backend and holds the launch steps that come before the first frame: a view, the
 * context attributes, the application's own launch, then the frame size.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#ifndef DAWN_PHONE
#include "engine/platform/HeadlessPlatform.h"
#endif
#include "engine/platform/SdlPlatform.h"
#include "engine/services/Log.h"

namespace engine {

std::unique_ptr<Platform> Platform::create(const Options& options) {
    // On a phone build a headless request only logs and falls through, so the caller still gets a
    // windowed platform.
    if (options.headless) {
#ifdef DAWN_PHONE
        Log::line("platform: the phone build has no headless backend; the window is used");
#else
        return std::make_unique<HeadlessPlatform>(options);
#endif
    }
    return std::make_unique<SdlPlatform>(options);
}

bool Platform::launch(Application& app) {
    Director& director = Director::getInstance();
    if (!director.getView()) {
        director.setView(std::make_unique<View>("Dawnmeadow", getFrameSize()));
    }
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        Log::line("platform: the application did not finish launching");
        return false;
    }
    // The window is the frame, whatever size the application gave its view.
    if (View* view = director.getView()) {
        // The view is fetched afresh, since the application may have set another while launching.
        view->setFrameSize(getFrameSize());
    }
    return true;
}

} // namespace engine
