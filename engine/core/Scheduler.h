#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Timed callbacks per node, keyed by name, and per-frame update calls. Like actions, a
// timer added during a frame starts counting on the next one.
class Scheduler {
public:
    static constexpr std::uint64_t kForever = UINT64_MAX;

    void beginFrame() { ++m_frame; }
    void update(double dt);

    // Fires every interval seconds (every frame for 0) after a first delay, repeat + 1
    // times in all, or for ever.
    void schedule(Node* target, std::function<void(double)> callback, double interval, std::uint64_t repeat,
                  double delay, std::string key, bool paused);
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void clear();

private:
    struct Timer {
        Node* target;
        std::string key; // empty for the update call
        std::function<void(double)> callback;
        double interval = 0;
        double delay = 0;
        std::uint64_t repeat = kForever;
        std::uint64_t fired = 0;
        double elapsed = 0;
        bool waitingDelay = false;
        std::uint64_t startFrame = 0;
        bool paused = false;
        bool removed = false;
    };

    void add(std::unique_ptr<Timer> timer);
    void fire(Timer& t, double dt);
    void compact();

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::uint64_t m_frame = 0;
    int m_walking = 0;
};

} // namespace engine
