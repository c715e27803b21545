#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Node.h"

namespace engine {

// Moves by an offset over its duration. Moves made meanwhile by anything else (another
// move, the game setting the position) are kept: the offset is laid on top of them.
class MoveBy : public FiniteTimeAction {
public:
    MoveBy(double duration, Vec2 delta) : FiniteTimeAction(duration), m_delta(delta) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_from = m_last = target->getPosition();
    }
    void update(double t) override {
        Vec2 now = m_target->getPosition();
        if (now != m_last) {
            m_from += now - m_last;
        }
        m_last = m_from + m_delta * t;
        m_target->setPosition(m_last);
    }

private:
    Vec2 m_from;
    Vec2 m_last;
    Vec2 m_delta;
};

} // namespace engine
