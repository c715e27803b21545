#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <memory>

namespace engine {

// Repeats its step until stopped. Each run starts exactly where the last one ended, so a
// cycle's length never drifts with the frame rate.
class RepeatForever : public Action {
public:
    explicit RepeatForever(std::unique_ptr<FiniteTimeAction> inner) : m_inner(std::move(inner)) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        m_inner->startWithTarget(target);
    }

    double step(double dt) override {
        double left = m_inner->step(dt);
        if (m_inner->getDuration() <= 0) {
            // A zero-length step runs once a frame rather than without end.
            m_inner->startWithTarget(m_target);
            return 0;
        }
        while (m_inner->isDone() && !isCancelled()) {
            m_inner->startWithTarget(m_target);
            left = m_inner->step(left);
        }
        return 0;
    }

    bool isDone() const override { return false; }
    void stop() override {
        m_inner->stop();
        Action::stop();
    }

    void cancel() override {
        Action::cancel();
        m_inner->cancel();
    }

private:
    std::unique_ptr<FiniteTimeAction> m_inner;
};

} // namespace engine
