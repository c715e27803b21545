/*
 * Starts its steps together and gives each its own progress from the shared elapsed time. With
 * steps of 1 s and 4 s, t = 0.5 is 2 s, so the short one gets 1.0 and the long one 0.5.
 */
#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

// Runs its steps side by side; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    explicit Spawn(std::vector<std::unique_ptr<FiniteTimeAction>> steps)
        : FiniteTimeAction(longest(steps)), m_steps(std::move(steps)) {}

    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        for (auto& s : m_steps) {
            s->startWithTarget(target);
        }
    }
    void update(double t) override {
        double now = t * m_duration;
        for (auto& s : m_steps) {
            double d = s->getDuration();
            // Testing d <= 0 first avoids a division by zero. A finished step is given 1.0 again
            // on later updates, so repeating the end must be harmless.
            s->update(d <= 0 || now >= d ? 1.0 : now / d);
            if (isCancelled()) {
                return;
            }
        }
    }

    void cancel() override {
        FiniteTimeAction::cancel();
        for (auto& s : m_steps) {
            s->cancel();
        }
    }

private:
    static double longest(const std::vector<std::unique_ptr<FiniteTimeAction>>& steps) {
        double d = 0;
        for (const auto& s : steps) {
            d = std::max(d, s->getDuration());
        }
        return d;
    }

    std::vector<std::unique_ptr<FiniteTimeAction>> m_steps;
};

} // namespace engine
