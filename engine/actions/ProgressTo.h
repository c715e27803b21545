#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/ProgressBar.h"

namespace engine {

// Fills a progress bar to a percentage; on any other node it does nothing.
class ProgressTo : public FiniteTimeAction {
public:
    ProgressTo(double duration, double percentage) : FiniteTimeAction(duration), m_to(percentage) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_bar = dynamic_cast<ProgressBar*>(target);
        m_from = m_bar ? m_bar->getPercentage() : 0;
    }
    void update(double t) override {
        if (m_bar) {
            m_bar->setPercentage(m_from + (m_to - m_from) * t);
        }
    }

private:
    double m_to;
    double m_from = 0;
    ProgressBar* m_bar = nullptr;
};

} // namespace engine
