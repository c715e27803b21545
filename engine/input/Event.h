#pragma once

namespace engine {

// Passed with every input callback; a handler may stop it reaching listeners behind.
class Event {
public:
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

private:
    bool m_stopped = false;
};

} // namespace engine
