#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// A zero-length step: it happens once, on the frame it is reached.
class InstantAction : public FiniteTimeAction {
public:
    InstantAction() : FiniteTimeAction(0) {}
    void update(double t) override {
        if (t >= 1.0 && !m_fired) {
            m_fired = true;
            execute();
        }
    }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_fired = false;
    }

protected:
    virtual void execute() = 0;

private:
    bool m_fired = false;
};

} // namespace engine
