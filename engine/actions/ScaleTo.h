/*
 * Scales each axis in a straight line from the target's scale at the start to its own end value.
 * Both axes are written on each update, so a scale set meanwhile is overwritten.
 */
#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Node.h"

namespace engine {

class ScaleTo : public FiniteTimeAction {
public:
    // One factor for both axes.
    ScaleTo(double duration, double s) : ScaleTo(duration, s, s) {}
    ScaleTo(double duration, double sx, double sy) : FiniteTimeAction(duration), m_toX(sx), m_toY(sy) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_fromX = target->getScaleX();
        m_fromY = target->getScaleY();
    }
    void update(double t) override {
        m_target->setScale(m_fromX + (m_toX - m_fromX) * t, m_fromY + (m_toY - m_fromY) * t);
    }

private:
    double m_fromX = 1, m_fromY = 1;
    double m_toX, m_toY;
};

} // namespace engine
