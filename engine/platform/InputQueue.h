#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/Acceleration.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class Director;

// Input waiting for the next frame's input phase, kept in the order it came. The single
// finger is touch 0 and keeps its start and previous points across events.
class InputQueue {
public:
    // at is in design space.
    void pushTouch(EventDispatcher::TouchPhase phase, Vec2 at);
    void pushKey(KeyCode key, bool pressed);
    void pushAcceleration(const Acceleration& acc);
    bool empty() const { return m_items.empty(); }

    // Hands everything queued so far to the director's dispatcher. Acceleration reaches
    // the game only while the director has the accelerometer on.
    void deliver(Director& director);

private:
    enum class Kind { Touch, Key, Acceleration };
    struct Item {
        Kind kind = Kind::Touch;
        EventDispatcher::TouchPhase phase = EventDispatcher::TouchPhase::Began;
        Vec2 at;
        KeyCode key = KeyCode::None;
        bool pressed = false;
        Acceleration acc;
    };
    std::vector<Item> m_items;
    std::vector<Item> m_delivering;
    Touch m_touch{0, {}, {}};
};

} // namespace engine
