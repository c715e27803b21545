#pragma once

#include "engine/core/Size.h"
#include "engine/core/Status.h"
#include "engine/core/Vec2.h"
#include "engine/input/Acceleration.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/InputQueue.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Application;

// A backend: the SDL desktop window or the headless simulated clock. It owns the view,
// turns its input into engine events and draws the director's frames.
class Platform {
public:
    struct Options {
        bool headless = false;
        int width = 960;
        int height = 640;
        std::string title = "Dawnmeadow";
        // Headless frames drawn through SDL's own software renderer instead of the
        // compositor: the reference its pictures are checked against.
        bool sdlSoftware = false;
        // Threads that draw a frame in software; 0 for as many as the machine has, up to 4.
        int drawThreads = 0;
        // The whole screen, held in landscape: a phone.
        bool fullScreen = false;
    };

    static std::unique_ptr<Platform> create(const Options& options);
    virtual ~Platform() = default;

    // Opens the window or the off-screen surface; false, with a log line, when it cannot.
    virtual bool init() = 0;
    // Window size in pixels.
    virtual Size getFrameSize() const = 0;

    // Runs the application: calls its launch hook, then frames until the director ends or
    // the window closes. Each frame first calls the frame hook (the script player).
    virtual int run(Application& app) = 0;
    void setFrameHook(std::function<void()> hook) { m_frameHook = std::move(hook); }
    // Told of every input as it reaches the game, the window's and the injected alike.
    void setInputObserver(std::function<void(const InputQueue::Item&)> observer) {
        m_input.setObserver(std::move(observer));
    }
    // Called when the player asks for a screenshot (F12 in the window).
    void setScreenshotKeyHook(std::function<void()> hook) { m_screenshotKeyHook = std::move(hook); }

    // Input handed in by scripts and tests, in design space; delivered in the next frame's
    // input phase, in the order given.
    virtual void injectTouch(EventDispatcher::TouchPhase phase, Vec2 at) = 0;
    virtual void injectKey(KeyCode key) = 0;
    virtual void injectAcceleration(const Acceleration& acc) = 0;

    // Draws the current frame into a PNG file now.
    virtual Status saveScreenshot(const std::string& path) = 0;

protected:
    // Gives the director a view of the frame size unless it has one, then launches the
    // application; false when the application says launching failed.
    bool launch(Application& app);

    std::function<void()> m_frameHook;
    std::function<void()> m_screenshotKeyHook;
    InputQueue m_input;
};

} // namespace engine
