/*
 * Turns the target by a number of degrees from its rotation at the start, without wrapping: 20
 * degrees from 350 ends at 370, and a negative amount turns back.
 */
#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Node.h"

namespace engine {

class RotateBy : public FiniteTimeAction {
public:
    RotateBy(double duration, double degrees) : FiniteTimeAction(duration), m_delta(degrees) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_from = target->getRotation();
    }
    void update(double t) override { m_target->setRotation(m_from + m_delta * t); }

private:
    double m_delta;
    double m_from = 0;
};

} // namespace engine
