#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Node.h"

namespace engine {

class MoveBy : public FiniteTimeAction {
public:
    MoveBy(double duration, Vec2 delta) : FiniteTimeAction(duration), m_delta(delta) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_from = target->getPosition();
    }
    void update(double t) override { m_target->setPosition(m_from + m_delta * t); }

private:
    Vec2 m_from;
    Vec2 m_delta;
};

} // namespace engine
