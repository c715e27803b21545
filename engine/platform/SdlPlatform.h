#pragma once

#include "engine/platform/InputQueue.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlRenderer.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop: a resizable window, paced by the wall clock in the headless runs' fixed
// frames. The mouse is the finger, Esc and
// Backspace are the phone's back and backspace keys, the arrow keys tilt the device, and
// losing the focus sends the application to the background.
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
    bool saveScreenshot(const std::string& path, std::string& why) override;

private:
    // One frame of the simulation: the window's events, the frame hook, the director's
    // step and a capture that waits for it; false when the window closed or the hook ended
    // the run.
    bool stepFrame(Application& app);
    void pollEvents(Application& app);
    void handleEvent(const SDL_Event& event, Application& app);
    void pushMouse(EventDispatcher::TouchPhase phase, int x, int y);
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
    bool m_inBackground = false;
    bool m_left = false, m_right = false, m_up = false, m_down = false;
    bool m_tilted = false;
    bool m_saidBehind = false;
};

} // namespace engine
