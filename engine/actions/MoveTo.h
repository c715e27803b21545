/*
 * Moves the target in a straight line from where it stands at the start to a fixed point; a
 * position set meanwhile is overwritten by the next update.
 */
#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Node.h"

namespace engine {

class MoveTo : public FiniteTimeAction {
public:
    MoveTo(double duration, Vec2 to) : FiniteTimeAction(duration), m_to(to) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_from = target->getPosition();
    }
    void update(double t) override { m_target->setPosition(m_from + (m_to - m_from) * t); }

private:
    Vec2 m_from;
    Vec2 m_to;
};

} // namespace engine
