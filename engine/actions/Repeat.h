/*
 * Splits one overall progress value into runs of a single inner step. startWithTarget starts the
 * first run; update then completes the runs that time has passed, starting the next after each,
 * and passes the remainder to the current one. m_run counts completed runs, so it is also the
 * index of the current one.
 */
#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/TimeTolerance.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace engine {

// Runs its step a number of times, restarting it each time so that relative steps go on
// from where the last run ended.
class Repeat : public FiniteTimeAction {
public:
    // inner must not be null: the base is initialised first and reads its duration before the
    // pointer moves into m_inner.
    Repeat(std::unique_ptr<FiniteTimeAction> inner, std::uint64_t times)
        : FiniteTimeAction(inner->getDuration() * double(times)), m_inner(std::move(inner)), m_times(times) {}

    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_run = 0;
        if (m_times > 0) {
            m_inner->startWithTarget(target);
        }
    }

    void update(double t) override {
        if (m_times == 0) {
            return;
        }
        double d = m_inner->getDuration();
        if (d <= 0) {
            // Zero-length steps: every remaining run at once, once the repeat ends.
            while (t >= 1.0 && m_run < m_times && !isCancelled()) {
                m_inner->update(1.0);
                if (++m_run < m_times) {
                    m_inner->startWithTarget(m_target);
                }
            }
            return;
        }
        double now = t * m_duration;
        std::uint64_t run =
            t >= 1.0 ? m_times : static_cast<std::uint64_t>(std::floor(now / d + kTimeTolerance));
        // One long frame can pass several runs. Each gets its update(1.0) before the next starts,
        // so none loses its final state.
        while (m_run < run && m_run < m_times) {
            m_inner->update(1.0);
            if (isCancelled()) {
                return;
            }
            ++m_run;
            if (m_run < m_times) {
                m_inner->startWithTarget(m_target);
            }
        }
        if (m_run < m_times) {
            // With d = 0.5 and 3 runs, t = 0.5 gives now = 0.75: one run is complete and the
            // second stands at (0.75 - 0.5) / 0.5 = 0.5.
            double local = (now - double(m_run) * d) / d;
            m_inner->update(local < 0 ? 0 : local);
        }
    }

    void cancel() override {
        FiniteTimeAction::cancel();
        m_inner->cancel();
    }

private:
    std::unique_ptr<FiniteTimeAction> m_inner;
    std::uint64_t m_times;
    std::uint64_t m_run = 0;
};

} // namespace engine
