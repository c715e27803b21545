/*
 * Holds the timers of all nodes in one list and fires those that are due on each update. Callbacks
 * may schedule and unschedule freely during that walk: removal just marks a timer, and compact
 * erases the marked ones once no walk is under way. An empty key marks the timer that calls a
 * node's update.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Node.h"
#include "engine/core/TimeTolerance.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Scheduler::add(std::unique_ptr<Timer> timer) {
    // The timer is passed over until m_frame has moved beyond this value.
    timer->startFrame = m_frame;
    m_timers.push_back(std::move(timer));
}

// repeat counts the calls after the first: 0 fires once, 2 fires three times, and kForever is not
// counted.
void Scheduler::schedule(Node* target, std::function<void(double)> callback, double interval,
                         std::uint64_t repeat, double delay, std::string key, bool paused) {
    assert(target && "a schedule belongs to a node");
    assert(callback && "a schedule needs something to call");
    if (!target || !callback) {
        return;
    }
    // Scheduling a key again replaces the old timer, keeping it a single one.
    unschedule(target, key);
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = std::move(key);
    t->callback = std::move(callback);
    t->interval = interval < 0 ? 0 : interval;
    t->repeat = repeat;
    t->delay = delay;
    t->waitingDelay = delay > 0;
    t->paused = paused;
    add(std::move(t));
}

// A second call changes nothing, not even the paused state of the existing timer.
void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (auto& t : m_timers) {
        if (!t->removed && t->target == target && t->key.empty()) {
            return;
        }
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->callback = [target](double dt) { target->update(dt); };
    t->paused = paused;
    add(std::move(t));
}

void Scheduler::unscheduleUpdate(Node* target) {
    unschedule(target, {});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& t : m_timers) {
        if (!t->removed && t->target == target && t->key == key) {
            t->removed = true;
        }
    }
    compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : m_timers) {
        if (t->target == target) {
            t->removed = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::pauseTarget(Node* target) {
    for (auto& t : m_timers) {
        if (t->target == target) {
            t->paused = true;
        }
    }
}

// A resumed timer keeps its elapsed time but sits out the current frame; one that was not paused
// is left alone.
void Scheduler::resumeTarget(Node* target) {
    for (auto& t : m_timers) {
        if (t->target == target && t->paused) {
            t->paused = false;
            t->startFrame = std::max(t->startFrame, m_frame);
        }
    }
}

void Scheduler::fire(Timer& t, double dt) {
    // Update timers, and those with interval 0 past their delay, fire once per walk with the real
    // frame time.
    if (t.key.empty() || (t.interval == 0 && !t.waitingDelay)) {
        t.callback(dt);
        if (!t.key.empty() && t.repeat != kForever && ++t.fired > t.repeat) {
            t.removed = true;
        }
        return;
    }
    t.elapsed += dt;
    if (t.waitingDelay) {
        if (t.elapsed < t.delay - kTimeTolerance) {
            return;
        }
        // Time beyond the delay counts towards the first interval: a delay of 1 reached at 1.2
        // leaves 0.2.
        t.elapsed -= t.delay;
        t.waitingDelay = false;
        t.callback(t.delay);
        if (t.removed || (t.repeat != kForever && ++t.fired > t.repeat)) {
            t.removed = true;
            return;
        }
    }
    // A long frame is caught up in several calls: interval 0.5 with 1.1 elapsed fires twice and
    // keeps 0.1. The removed flag is tested each time because the callback may unschedule its own
    // timer.
    while (!t.removed && t.interval > 0 && t.elapsed >= t.interval - kTimeTolerance) {
        t.elapsed -= t.interval;
        t.callback(t.interval);
        if (t.repeat != kForever && ++t.fired > t.repeat) {
            t.removed = true;
        }
    }
}

void Scheduler::update(double dt) {
    ++m_walking;
    // The count is taken once, so timers added by callbacks wait for a later walk.
    std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives growth of the list, since each timer is allocated on its own.
        Timer& t = *m_timers[i];
        if (t.removed || t.paused || t.startFrame >= m_frame) {
            continue;
        }
        fire(t, dt);
    }
    --m_walking;
    compact();
}

void Scheduler::compact() {
    // Erasing during a walk would shift the indices and could destroy the callback being run.
    if (m_walking == 0) {
        std::erase_if(m_timers, [](const auto& t) { return t->removed; });
    }
}

void Scheduler::clear() {
    for (auto& t : m_timers) {
        t->removed = true;
    }
    compact();
}

} // namespace engine
