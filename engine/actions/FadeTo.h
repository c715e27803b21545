#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Fades to an opacity; fade in and fade out are this to 255 and to 0.
class FadeTo : public FiniteTimeAction {
public:
    FadeTo(double duration, std::uint8_t to) : FiniteTimeAction(duration), m_to(to) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_from = target->getOpacity();
    }
    void update(double t) override {
        double v = m_from + (double(m_to) - m_from) * t;
        m_target->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
    }

private:
    std::uint8_t m_to;
    double m_from = 255;
};

} // namespace engine
