#pragma once

#include "engine/platform/InputQueue.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <optional>

struct SDL_Renderer;
struct SDL_TouchFingerEvent;
struct _SDL_Sensor;
using SDL_Sensor = _SDL_Sensor;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

// A window on SDL, paced by the wall clock in the headless runs' fixed frames: the desktop's
// resizable window, or a phone's whole screen with SDL's GLES renderer. A finger (or the
// mouse) is the touch, the back key (or Esc) and Backspace are the phone's back and
// backspace keys, the accelerometer (or the arrow keys) tilts the device, and the app
// going to the background (or the window losing the focus) is told to the application.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const Options& options);
    ~SdlPlatform() override;

    bool init() override;
    Size getFrameSize() const override;
    int run(Application& app) override;

    void injectTouch(EventDispatcher::TouchPhase phase, Vec2 at) override;
    void injectKey(KeyCode key) override;
    void injectAcceleration(const Acceleration& acc) override;
    Status saveScreenshot(const std::string& path) override;

private:
    // One frame of the simulation: the window's events, the frame hook, the director's
    // step and a capture that waits for it; false when the window closed or the hook ended
    // the run.
    bool stepFrame(Application& app);
    void pollEvents(Application& app);
    void handleEvent(const SDL_Event& event, Application& app);
    void pushMouse(EventDispatcher::TouchPhase phase, int x, int y);
    void pushFinger(EventDispatcher::TouchPhase phase, const SDL_TouchFingerEvent& finger);
    void setInBackground(bool inBackground, Application& app);
    // A pause (the app in the background, the window hidden or minimised) is no lag: the
    // frame clock starts again from the resume, with nothing caught up.
    void pause(const char* why);
    void resume();
    // The accelerated renderer made anew, after SDL said its context or targets were lost:
    // the new one makes its textures from the decoded pictures as it draws them.
    bool makeRenderer();
    void remakeRenderer();
    // Memory is low: the textures and decoded pictures the running screen does not draw go.
    void releaseUnusedMemory();
    void openAccelerometer();
    void pushTilt();
    void drawFrame(bool withOverlay = true);
    void present();
    // Draws through the compositor into the window's surface; false when it has none of
    // a 32-bit RGB layout.
    bool useWindowSurface();
    // The drawn frame as a surface the caller frees; null when it cannot be read.
    SDL_Surface* readFrame();

    Options m_options;
    bool m_initTried = false;
    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    SDL_Surface* m_windowSurface = nullptr; // set when drawing without a GPU
    std::unique_ptr<FrameRenderer> m_renderer;
    bool m_closed = false;
    bool m_mouseDown = false;
    // The one finger that touches; others are not followed while it is down.
    std::optional<std::int64_t> m_finger;
    SDL_Sensor* m_accelerometer = nullptr;
    bool m_inBackground = false;
    bool m_left = false, m_right = false, m_up = false, m_down = false;
    bool m_tilted = false;
    bool m_saidBehind = false;
    std::optional<double> m_pausedSince; // wall-clock seconds
    bool m_resumed = false;              // since the clock last ran
    bool m_contextLost = false;
};

} // namespace engine
