/*
 * Feeds curved progress straight into the inner action's update, so the inner action's own step
 * and elapsed time are not used.
 */
#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <functional>
#include <memory>

namespace engine {

// Runs its step along an easing curve over the same duration.
class EaseAction : public FiniteTimeAction {
public:
    // The inner action must not be null: its duration is read for the base before the pointer is
    // moved.
    EaseAction(std::unique_ptr<FiniteTimeAction> inner, std::function<double(double)> curve)
        : FiniteTimeAction(inner->getDuration()), m_inner(std::move(inner)), m_curve(std::move(curve)) {}

    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_inner->startWithTarget(target);
    }
    // The end bypasses the curve, so the inner action finishes on exactly 1.0.
    void update(double t) override { m_inner->update(t >= 1.0 ? 1.0 : m_curve(t)); }
    void stop() override {
        m_inner->stop();
        FiniteTimeAction::stop();
    }

    void cancel() override {
        FiniteTimeAction::cancel();
        m_inner->cancel();
    }

private:
    std::unique_ptr<FiniteTimeAction> m_inner;
    std::function<double(double)> m_curve;
};

} // namespace engine
