#pragma once

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

#include <functional>
#include <memory>
#include <set>

namespace engine {

// One touch at a time. Began returns whether the listener claims the touch; only a
// claimed touch brings moved, ended and cancelled.
class TouchListener : public EventListener {
public:
    TouchListener() : EventListener(Type::Touch) {}
    static std::unique_ptr<TouchListener> create() { return std::make_unique<TouchListener>(); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    bool claims(int touchId) const { return m_claimed.count(touchId) != 0; }
    void claim(int touchId) { m_claimed.insert(touchId); }
    void release(int touchId) { m_claimed.erase(touchId); }

private:
    bool m_swallow = false;
    std::set<int> m_claimed;
};

} // namespace engine
