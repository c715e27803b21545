#pragma once

#include "engine/actions/Action.h"
#include "engine/core/TimeTolerance.h"

#include <memory>

namespace engine {

// An action with a duration, drawn as progress t from 0 to 1. Containers and easings call
// update directly; eased t may leave [0, 1].
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(double duration) : m_duration(duration < 0 ? 0 : duration) {}

    double getDuration() const { return m_duration; }
    virtual void update(double t) = 0;

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        m_elapsed = 0;
        m_done = false;
    }

    double step(double dt) override {
        if (m_done) {
            return dt;
        }
        m_elapsed += dt;
        // The tolerance absorbs the rounding of summed frame times (45 x 1/30 is 1.5).
        if (m_elapsed >= m_duration - kTimeTolerance) {
            m_done = true;
            update(1.0);
            return m_elapsed > m_duration ? m_elapsed - m_duration : 0.0;
        }
        update(m_elapsed / m_duration);
        return 0.0;
    }

    bool isDone() const override { return m_done; }
    double getElapsed() const { return m_elapsed; }

protected:
    double m_duration;
    double m_elapsed = 0;
    bool m_done = false;
};

} // namespace engine
