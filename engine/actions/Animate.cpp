/*
 * Maps progress to a frame index and sets the sprite's texture only when that index changes.
 * startWithTarget must run before update, since it looks up the sprite; on any other kind of node,
 * update does nothing.
 */
#include "engine/actions/Animate.h"

#include "engine/core/Sprite.h"
#include "engine/core/TimeTolerance.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate::Animate(FrameAnimation animation)
    : FiniteTimeAction(animation.duration()), m_animation(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    m_original = m_sprite ? m_sprite->getPictureName() : std::string{};
    // No index equals -1, so the first update after a start sets a picture.
    m_shown = -1;
}

void Animate::update(double t) {
    if (!m_sprite || m_animation.frames.empty()) {
        return;
    }
    long count = long(m_animation.frames.size());
    double units = double(count) * std::max(1u, m_animation.loops);
    // With 4 frames and 2 loops, t = 0.5 gives unit 4, which is frame 0 again; t = 1 gives 8,
    // clamped to 7, so the last picture stays up.
    long unit =
        std::clamp(long(std::floor(std::clamp(t, 0.0, 1.0) * units + kTimeTolerance)), 0L, long(units) - 1);
    long frame = unit % count;
    if (frame != m_shown) {
        m_shown = frame;
        m_sprite->setTexture(m_animation.frames[std::size_t(frame)]);
    }
}

void Animate::stop() {
    if (m_sprite && m_animation.restoreOriginalFrame && !m_original.empty()) {
        m_sprite->setTexture(m_original);
    }
    FiniteTimeAction::stop();
}

} // namespace engine
