/*
 * Picks the turn when the action starts, from the rotation the target has then.
 */
#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Node.h"

#include <cmath>

namespace engine {

// Turns the short way round to the given angle.
class RotateTo : public FiniteTimeAction {
public:
    RotateTo(double duration, double degrees) : FiniteTimeAction(duration), m_to(degrees) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_from = target->getRotation();
        // The remainder lies in [-180, 180]: from 350 to 10, -340 becomes 20, so the rotation ends
        // at 370.
        m_delta = std::remainder(m_to - m_from, 360.0);
    }
    void update(double t) override { m_target->setRotation(m_from + m_delta * t); }

private:
    double m_to;
    double m_from = 0;
    double m_delta = 0;
};

} // namespace engine
