/*
 * Plays a list of steps along one shared timeline. The constructor fixes each step's start time;
 * update turns t into a time, completes the steps already passed and gives the current one its own
 * progress. m_next and m_activeStarted carry the position between calls, so each step is started
 * once per run, when it is reached.
 */
#include "engine/actions/Sequence.h"

#include "engine/core/TimeTolerance.h"

namespace engine {

double Sequence::totalDuration(const std::vector<std::unique_ptr<FiniteTimeAction>>& steps) {
    double total = 0;
    for (const auto& s : steps) {
        total += s->getDuration();
    }
    return total;
}

Sequence::Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> steps)
    : FiniteTimeAction(totalDuration(steps)), m_steps(std::move(steps)) {
    double at = 0;
    for (const auto& s : m_steps) {
        // Durations 1, 0 and 2 give starts 0, 1 and 1. At t = 0.5, now is 1.5, so the first two
        // steps finish and the third gets (1.5 - 1) / 2 = 0.25.
        m_starts.push_back(at);
        at += s->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_next = 0;
    m_activeStarted = false;
}

void Sequence::update(double t) {
    double now = t * m_duration;
    bool atEnd = t >= 1.0;
    while (m_next < m_steps.size()) {
        FiniteTimeAction& step = *m_steps[m_next];
        if (!m_activeStarted) {
            step.startWithTarget(m_target);
            m_activeStarted = true;
        }
        double end = m_starts[m_next] + step.getDuration();
        bool finished = atEnd || now >= end - kTimeTolerance;
        if (!finished) {
            double local = (now - m_starts[m_next]) / step.getDuration();
            // Easing can move time backwards across a step boundary; the running step
            // then holds at its start instead of replaying finished ones.
            step.update(local < 0 ? 0 : local);
            return;
        }
        step.update(1.0);
        // The step's own update may cancel the sequence. Returning before m_next advances keeps
        // later steps from starting and leaves this one marked as active, so stop() still reaches
        // it.
        if (isCancelled()) {
            return;
        }
        ++m_next;
        m_activeStarted = false;
    }
}

void Sequence::stop() {
    if (m_next < m_steps.size() && m_activeStarted) {
        m_steps[m_next]->stop();
    }
    FiniteTimeAction::stop();
}

} // namespace engine
