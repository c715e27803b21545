#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Director.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"
#include "engine/services/ScreenCapture.h"

#include <SDL.h>

namespace engine {

HeadlessPlatform::HeadlessPlatform(const Options& options) : m_options(options) {}

HeadlessPlatform::~HeadlessPlatform() {
    m_renderer.reset();
    if (m_sdlRenderer) {
        SDL_DestroyRenderer(m_sdlRenderer);
    }
    if (m_surface) {
        SDL_FreeSurface(m_surface);
    }
}

bool HeadlessPlatform::init() {
    // Once only, so a failure is told in one line however often it is asked.
    if (m_initTried) {
        return m_renderer != nullptr;
    }
    m_initTried = true;
    // A software renderer over a plain surface needs no video subsystem, so no display.
    m_surface =
        SDL_CreateRGBSurfaceWithFormat(0, m_options.width, m_options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface && m_options.sdlSoftware) {
        m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
        if (m_sdlRenderer) {
            auto sdl = std::make_unique<SdlRenderer>(m_sdlRenderer);
            // Headless frames are drawn only for screenshots, far apart: a picture is kept
            // for the next drawn frame only, as the compositor keeps it, or the textures of
            // every scene that left would stay for hundreds of screenshots.
            sdl->setTextureKeepFrames(1);
            m_renderer = std::move(sdl);
        }
    } else if (m_surface) {
        m_renderer = std::make_unique<SoftwareRenderer>(m_surface, Size{960, 640}, m_options.drawThreads);
    }
    if (!m_renderer) {
        Log::print("platform: cannot make an off-screen surface: %s", SDL_GetError());
        return false;
    }
    return true;
}

int HeadlessPlatform::run(Application& app) {
    if (!init() || !launch(app)) {
        return 1;
    }
    Director& director = Director::getInstance();
    ScreenCapture& capture = ScreenCapture::getInstance();
    while (!director.isEnding()) {
        director.setInputPump([this, &director] { m_input.deliver(director); });
        if (m_frameHook) {
            m_frameHook();
            if (director.isEnding()) {
                break;
            }
        }
        director.mainLoop(director.getAnimationInterval());
        if (capture.hasPending()) {
            capture.fulfil(drawFrame(false) ? m_surface : nullptr);
        }
    }
    return 0;
}

bool HeadlessPlatform::drawFrame(bool withOverlay) {
    if (!init()) {
        return false;
    }
    m_renderer->beginFrame();
    Director::getInstance().render(*m_renderer, withOverlay);
    m_renderer->endFrame();
    return true;
}

void HeadlessPlatform::injectTouch(EventDispatcher::TouchPhase phase, Vec2 at) {
    m_input.pushTouch(phase, at);
}

void HeadlessPlatform::injectKey(KeyCode key) {
    m_input.pushKey(key, true);
    m_input.pushKey(key, false);
}

void HeadlessPlatform::injectAcceleration(const Acceleration& acc) {
    m_input.pushAcceleration(acc);
}

Status HeadlessPlatform::saveScreenshot(const std::string& path) {
    // A run that takes screenshots is likely to take more: later scenes decode their
    // pictures while they fade in. The game's own photos are a frame now and then, and
    // decoding every later scene's pictures for them would be work nothing draws.
    PictureStore::getInstance().setDecodeAhead(true);
    if (!drawFrame()) {
        return Status::failure("no frame could be drawn");
    }
    return ScreenCapture::savePng(m_surface, path);
}

} // namespace engine
