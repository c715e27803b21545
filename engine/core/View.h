#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <string>

namespace engine {

enum class ResolutionPolicy { ExactFit };

// The window the game draws into and how the design area maps onto it. With exact fit
// the design area fills the window in both directions; nothing is cut or boxed.
class View {
public:
    explicit View(std::string name, Size frame = {960, 640}) : m_name(std::move(name)), m_frame(frame) {}

    const std::string& getName() const { return m_name; }
    Size getFrameSize() const { return m_frame; }
    void setFrameSize(Size frame) { m_frame = frame; }
    void setDesignResolutionSize(double w, double h, ResolutionPolicy policy) {
        m_design = {w, h};
        m_policy = policy;
    }
    Size getDesignResolutionSize() const { return m_design; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    double getScaleX() const { return m_frame.width / m_design.width; }
    double getScaleY() const { return m_frame.height / m_design.height; }
    Size getVisibleSize() const { return m_design; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }

    // Window pixels (origin top left) to design space (origin bottom left).
    Vec2 convertToGL(Vec2 inView) const {
        return {inView.x / getScaleX(), m_design.height - inView.y / getScaleY()};
    }
    Vec2 convertToView(Vec2 gl) const { return {gl.x * getScaleX(), (m_design.height - gl.y) * getScaleY()}; }

private:
    std::string m_name;
    Size m_frame;
    Size m_design{960, 640};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
};

} // namespace engine
