#include "engine/platform/SdlPlatform.h"

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#ifndef DAWN_PHONE
#include "engine/platform/SoftwareRenderer.h"
#endif
#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Behind by more than this, the window drops the time instead of catching up.
constexpr double kMaxCatchUpSeconds = 0.1;
constexpr double kTiltG = 0.5;
} // namespace

SdlPlatform::SdlPlatform(const Options& options) : m_options(options) {
    m_input.setPaced(true);
}

SdlPlatform::~SdlPlatform() {
    if (m_accelerometer) {
        SDL_SensorClose(m_accelerometer);
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    m_renderer.reset();
    if (m_sdlRenderer) {
        SDL_DestroyRenderer(m_sdlRenderer);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlPlatform::init() {
    // Once only, so a failure is told in one line however often it is asked.
    if (m_initTried) {
        return m_renderer != nullptr;
    }
    m_initTried = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::print("platform: cannot open a window (no display?): %s", SDL_GetError());
        return false;
    }
    m_videoStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (m_options.fullScreen) {
        // The game is drawn in landscape only; the phone turns between its two landscapes.
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
#ifdef __ANDROID__
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // The back key opens the game's exit dialog instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#endif
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_options.width, m_options.height, flags);
    if (!m_window) {
        Log::print("platform: cannot open a window: %s", SDL_GetError());
        return false;
    }
    // The window always draws: pictures are decoded while scenes fade in.
    PictureStore::getInstance().setDecodeAhead(true);
    openAccelerometer();
    // Pictures are drawn at 960 x 640 and stretched to the screen (2400 x 1080 on a phone):
    // linearly, not in nearest-neighbour stair steps. The pack's see-through pixels carry
    // their drawing's colour, so SDL's unpremultiplied filtering rings no outline in black.
    // Textures take the hint when they are made, a renderer made again after a lost context too.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    bool made = makeRenderer();
    // SDL makes the window anew for each GL renderer it tries, hiding and showing it: no pause.
    SDL_FilterEvents(
        [](void*, SDL_Event* e) {
            return int(e->type != SDL_WINDOWEVENT || (e->window.event != SDL_WINDOWEVENT_HIDDEN &&
                                                      e->window.event != SDL_WINDOWEVENT_SHOWN));
        },
        nullptr);
    if (made) {
        return true;
    }
    // No GPU: the compositor draws into the window's own surface.
    if (!useWindowSurface()) {
        Log::print("platform: cannot draw into the window: %s", SDL_GetError());
        return false;
    }
    return true;
}

Size SdlPlatform::getFrameSize() const {
    if (!m_window) {
        return {double(m_options.width), double(m_options.height)};
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {double(w), double(h)};
}

int SdlPlatform::run(Application& app) {
    if (!init() || !launch(app)) {
        return 1;
    }
    Director& director = Director::getInstance();
    const double ticks = double(SDL_GetPerformanceFrequency());
    const double step = director.getAnimationInterval();
    // The simulation advances in whole frames of the same step as headless runs, so that a
    // recorded session replays frame for frame; the wall clock only paces them.
    double due = double(SDL_GetPerformanceCounter()) / ticks;
    while (!director.isEnding() && !m_closed) {
        if (!stepFrame(app)) {
            break;
        }
        due += step;
        double now = double(SDL_GetPerformanceCounter()) / ticks;
        if (m_pausedSince || m_resumed) {
            // SDL holds a phone's loop in its event pump while the app is away; a hidden
            // window may be held in presenting. Either way that time is not made up: the
            // next frame is one step from now.
            due = now + step;
            m_resumed = false;
        } else if (now - due >= step) {
            if (!m_saidBehind) {
                Log::print("platform: the window fell behind; it catches up in whole frames of %.4f s", step);
                m_saidBehind = true;
            }
            // A long stall (a dragged window, a debugger) is skipped rather than replayed.
            int missed = int((now - due) / step);
            if (missed * step > kMaxCatchUpSeconds) {
                due = now;
                missed = 0;
            }
            for (; missed > 0 && !director.isEnding(); --missed) {
                if (!stepFrame(app)) {
                    break;
                }
                due += step;
            }
        }
        drawFrame();
        present();
        now = double(SDL_GetPerformanceCounter()) / ticks;
        if (due - now > 0.001) {
            SDL_Delay(Uint32((due - now) * 1000));
        }
    }
    return 0;
}

bool SdlPlatform::stepFrame(Application& app) {
    pollEvents(app);
    if (m_closed) {
        return false;
    }
    if (m_contextLost) {
        remakeRenderer();
    }
    Director& director = Director::getInstance();
    director.setInputPump([this, &director] { m_input.deliver(director); });
    if (m_frameHook) {
        m_frameHook();
        if (director.isEnding()) {
            return false;
        }
    }
    director.mainLoop(director.getAnimationInterval());
    ScreenCapture& capture = ScreenCapture::getInstance();
    if (capture.hasPending()) {
        drawFrame(false);
        SDL_Surface* frame = readFrame();
        capture.fulfil(frame);
        SDL_FreeSurface(frame);
    }
    return true;
}

void SdlPlatform::pollEvents(Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event, app);
    }
    // Called once after the queue is drained, so several arrow events in one poll make a single
    // reading.
    pushTilt();
}

void SdlPlatform::openAccelerometer() {
    // A device without one (the desktop) tilts with the arrow keys.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        return;
    }
    for (int i = 0; i < SDL_NumSensors() && !m_accelerometer; ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            m_accelerometer = SDL_SensorOpen(i);
        }
    }
    if (!m_accelerometer) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

void SdlPlatform::setInBackground(bool inBackground, Application& app) {
    if (inBackground == m_inBackground) {
        return;
    }
    m_inBackground = inBackground;
    if (inBackground) {
        // The system may end an app in the background without a word: what the store kept
        // goes to disk now if it can.
        SettingsStore::getInstance().writeKept();
        app.applicationDidEnterBackground();
    } else {
        app.applicationWillEnterForeground();
    }
}

void SdlPlatform::pause(const char* why) {
    if (m_pausedSince) {
        return;
    }
    m_pausedSince = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    Log::print("platform: paused: %s", why);
}

void SdlPlatform::resume() {
    if (!m_pausedSince) {
        return;
    }
    double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    Log::print("platform: resumed after %.1f s; the frame clock starts again from now", now - *m_pausedSince);
    m_pausedSince.reset();
    m_resumed = true;
}

bool SdlPlatform::makeRenderer() {
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_sdlRenderer) {
        return false;
    }
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer);
    return true;
}

void SdlPlatform::remakeRenderer() {
    m_contextLost = false;
    if (!m_sdlRenderer) {
        return; // the compositor draws into the window's surface: no context to lose
    }
    std::size_t textures = m_renderer->getTextureCount();
    // The textures go before their renderer, whose context they were made in.
    m_renderer.reset();
    SDL_DestroyRenderer(m_sdlRenderer);
    m_sdlRenderer = nullptr;
    if (makeRenderer()) {
        Log::print("platform: the picture context was lost; a new renderer makes its %zu textures again from "
                   "the decoded pictures",
                   textures);
    } else if (useWindowSurface()) {
        Log::print("platform: the picture context was lost and no new renderer could be made; the window "
                   "draws in software");
    } else {
        Log::print("platform: the picture context was lost and nothing can draw into the window: %s",
                   SDL_GetError());
    }
}

void SdlPlatform::releaseUnusedMemory() {
    TextureCache& cache = TextureCache::getInstance();
    std::size_t textures = cache.getCount();
    cache.removeUnusedTextures();
    textures -= cache.getCount();
    std::size_t drawn = m_renderer ? m_renderer->releaseUndrawnTextures() : 0;
    // After the textures, whose claims kept their pictures.
    std::size_t bytes = PictureStore::getInstance().dropUnclaimed();
    Log::print("platform: memory is low; let go of what the screen does not use: %zu textures, %zu drawn "
               "copies, %.1f MB of decoded pictures",
               textures, drawn, double(bytes) / (1 << 20));
}

void SdlPlatform::handleEvent(const SDL_Event& event, Application& app) {
    using Phase = EventDispatcher::TouchPhase;
    switch (event.type) {
    case SDL_QUIT:
        m_closed = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        pause("the app went to the background");
        setInBackground(true, app);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        resume();
        setInBackground(false, app);
        break;
    case SDL_APP_LOWMEMORY:
        releaseUnusedMemory();
        break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
        // Told once the frame's events are in; every draw fails until then.
        m_contextLost = true;
        break;
    case SDL_FINGERDOWN:
        if (!m_finger && !m_mouseDown) {
            m_finger = event.tfinger.fingerId;
            pushFinger(Phase::Began, event.tfinger);
        }
        break;
    case SDL_FINGERMOTION:
        if (m_finger == event.tfinger.fingerId) {
            pushFinger(Phase::Moved, event.tfinger);
        }
        break;
    case SDL_FINGERUP:
        if (m_finger == event.tfinger.fingerId) {
            m_finger.reset();
            pushFinger(Phase::Ended, event.tfinger);
        }
        break;
    case SDL_SENSORUPDATE:
        if (m_accelerometer && event.sensor.which == SDL_SensorGetInstanceID(m_accelerometer) &&
            Director::getInstance().isAccelerometerEnabled()) {
            // SDL gives m/s² with gravity included; the game reads g.
            Acceleration acc;
            acc.x = event.sensor.data[0] / SDL_STANDARD_GRAVITY;
            acc.y = event.sensor.data[1] / SDL_STANDARD_GRAVITY;
            acc.z = event.sensor.data[2] / SDL_STANDARD_GRAVITY;
            acc.timestamp = Director::getInstance().getTotalTime();
            m_input.pushAcceleration(acc);
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (View* view = Director::getInstance().getView()) {
                view->setFrameSize(getFrameSize());
            }
            // A resized window has a new surface.
            if (m_windowSurface && !useWindowSurface()) {
                Log::print("platform: cannot draw into the resized window: %s", SDL_GetError());
            }
        } else if (event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            pause("the window was hidden");
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            pause("the window was minimised");
        } else if (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED) {
            resume();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            setInBackground(true, app);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            setInBackground(false, app);
        }
        break;
    // The mouse SDL makes of a finger is left out: the finger itself is the touch.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown && !m_finger &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = true;
            pushMouse(Phase::Began, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown) {
            pushMouse(Phase::Moved, event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            pushMouse(Phase::Ended, event.button.x, event.button.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool pressed = event.type == SDL_KEYDOWN;
        switch (event.key.keysym.sym) {
        case SDLK_AC_BACK: // the phone's back key
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
            if (!event.key.repeat) {
                m_input.pushKey(event.key.keysym.sym == SDLK_BACKSPACE ? KeyCode::Backspace : KeyCode::Back,
                                pressed);
            }
            break;
        case SDLK_F12:
            if (!pressed && !event.key.repeat && m_screenshotKeyHook) {
                m_screenshotKeyHook();
            }
            break;
        case SDLK_LEFT:
            m_left = pressed;
            break;
        case SDLK_RIGHT:
            m_right = pressed;
            break;
        case SDLK_UP:
            m_up = pressed;
            break;
        case SDLK_DOWN:
            m_down = pressed;
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void SdlPlatform::pushMouse(EventDispatcher::TouchPhase phase, int x, int y) {
    const View* view = Director::getInstance().getView();
    Vec2 at =
        view ? view->convertToGL({double(x), double(y)}) : Vec2{double(x), m_options.height - double(y)};
    m_input.pushTouch(phase, at);
}

void SdlPlatform::pushFinger(EventDispatcher::TouchPhase phase, const SDL_TouchFingerEvent& finger) {
    // Fingers are in 0..1 of the window.
    Size frame = getFrameSize();
    pushMouse(phase, int(std::lround(finger.x * frame.width)), int(std::lround(finger.y * frame.height)));
}

void SdlPlatform::pushTilt() {
    Director& director = Director::getInstance();
    bool tilted = m_left || m_right || m_up || m_down;
    // Held arrows report every frame, as a sensor would; letting go reports level once.
    if (!director.isAccelerometerEnabled() || (!tilted && !m_tilted)) {
        m_tilted = tilted && director.isAccelerometerEnabled();
        return;
    }
    m_tilted = tilted;
    Acceleration acc;
    acc.x = (m_right ? kTiltG : 0) - (m_left ? kTiltG : 0);
    acc.y = (m_up ? kTiltG : 0) - (m_down ? kTiltG : 0);
    acc.timestamp = director.getTotalTime();
    m_input.pushAcceleration(acc);
}

bool SdlPlatform::useWindowSurface() {
    m_renderer.reset();
#ifdef DAWN_PHONE
    // The compositor is not in the phone's build: every phone has GLES.
    return false;
#else
    m_windowSurface = SDL_GetWindowSurface(m_window);
    if (!m_windowSurface || SDL_BYTESPERPIXEL(m_windowSurface->format->format) != 4 ||
        m_windowSurface->format->Rmask != 0xff0000 || m_windowSurface->format->Bmask != 0xff) {
        m_windowSurface = nullptr;
        return false;
    }
    m_renderer = std::make_unique<SoftwareRenderer>(m_windowSurface, Size{960, 640}, m_options.drawThreads);
    return true;
#endif
}

void SdlPlatform::present() {
    if (m_windowSurface) {
        SDL_UpdateWindowSurface(m_window);
    } else {
        SDL_RenderPresent(m_sdlRenderer);
    }
}

void SdlPlatform::drawFrame(bool withOverlay) {
    if (!m_renderer) {
        return;
    }
    m_renderer->beginFrame();
    Director::getInstance().render(*m_renderer, withOverlay);
    m_renderer->endFrame();
}

SDL_Surface* SdlPlatform::readFrame() {
    // What the output holds after a refused frame is an older picture, or none.
    if (!m_renderer || !m_renderer->isFrameDrawn()) {
        Log::print("platform: the frame was not drawn; nothing is read back");
        return nullptr;
    }
    if (m_windowSurface) {
        return SDL_ConvertSurfaceFormat(m_windowSurface, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (frame && SDL_RenderReadPixels(m_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                                      frame->pitch) != 0) {
        Log::print("platform: cannot read the frame: %s", SDL_GetError());
        SDL_FreeSurface(frame);
        frame = nullptr;
    }
    return frame;
}

// The point goes in as it is, without the conversion that pushMouse() makes from window
// coordinates.
void SdlPlatform::injectTouch(EventDispatcher::TouchPhase phase, Vec2 at) {
    m_input.pushTouch(phase, at);
}

// Press and release are queued together, so the key is not held across calls.
void SdlPlatform::injectKey(KeyCode key) {
    m_input.pushKey(key, true);
    m_input.pushKey(key, false);
}

void SdlPlatform::injectAcceleration(const Acceleration& acc) {
    m_input.pushAcceleration(acc);
}

Status SdlPlatform::saveScreenshot(const std::string& path) {
    if (!init()) {
        return Status::failure("the window could not be opened");
    }
    drawFrame();
    SDL_Surface* frame = readFrame();
    if (!frame) {
        return Status::failure("the frame could not be read");
    }
    Status saved = ScreenCapture::savePng(frame, path);
    SDL_FreeSurface(frame);
    return saved;
}

} // namespace engine
