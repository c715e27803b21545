#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <memory>
#include <vector>

namespace engine {

// Runs its steps one after another; a step that ends mid-frame hands the rest of the
// frame to the next, and zero-length steps happen on the frame they are reached.
class Sequence : public FiniteTimeAction {
public:
    explicit Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> steps);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    void cancel() override {
        FiniteTimeAction::cancel();
        for (auto& s : m_steps) {
            s->cancel();
        }
    }

private:
    static double totalDuration(const std::vector<std::unique_ptr<FiniteTimeAction>>& steps);

    std::vector<std::unique_ptr<FiniteTimeAction>> m_steps;
    std::vector<double> m_starts;
    std::size_t m_next = 0;       // first step not finished
    bool m_activeStarted = false; // whether m_steps[m_next] has been started
};

} // namespace engine
