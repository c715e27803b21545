#pragma once

#include "engine/platform/FrameRenderer.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/Platform.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// No window and a simulated clock: frames run back to back, each one animation interval
// long. Nothing is drawn unless a capture or a screenshot asks for the frame; then it is
// drawn in software onto an off-screen surface of the frame size, and from then on the
// pictures of new scenes are decoded ahead.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const Options& options);
    ~HeadlessPlatform() override;

    bool init() override;
    Size getFrameSize() const override { return {double(m_options.width), double(m_options.height)}; }
    int run(Application& app) override;

    void injectTouch(EventDispatcher::TouchPhase phase, Vec2 at) override;
    void injectKey(KeyCode key) override;
    void injectAcceleration(const Acceleration& acc) override;
    Status saveScreenshot(const std::string& path) override;

    // Null before init.
    FrameRenderer* getRenderer() const { return m_renderer.get(); }

private:
    // Draws the director's current frame onto the surface.
    bool drawFrame(bool withOverlay = true);

    Options m_options;
    bool m_initTried = false;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<FrameRenderer> m_renderer;
};

} // namespace engine
