/*
 * Blends the target's colour channel by channel, from the one it has at the start to the given
 * one.
 */
#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

class TintTo : public FiniteTimeAction {
public:
    TintTo(double duration, Color3B to) : FiniteTimeAction(duration), m_to(to) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_from = target->getColor();
    }
    void update(double t) override {
        auto mix = [t](std::uint8_t a, std::uint8_t b) {
            // Without the clamp, eased progress past 1 would wrap the byte: 0 to 255 at t = 1.1
            // rounds to 281.
            return static_cast<std::uint8_t>(std::clamp(std::lround(a + (double(b) - a) * t), 0L, 255L));
        };
        m_target->setColor({mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)});
    }

private:
    Color3B m_to;
    Color3B m_from;
};

} // namespace engine
