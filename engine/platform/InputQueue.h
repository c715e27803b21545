#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/Acceleration.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <functional>
#include <vector>

namespace engine {

class Director;

// Input waiting for the next frame's input phase, kept in the order it came. The single
// finger is touch 0 and keeps its start and previous points across events.
class InputQueue {
public:
    enum class Kind { Touch, Key, Acceleration };
    struct Item {
        Kind kind = Kind::Touch;
        EventDispatcher::TouchPhase phase = EventDispatcher::TouchPhase::Began;
        Vec2 at; // design space
        KeyCode key = KeyCode::None;
        bool pressed = false;
        Acceleration acc;
    };

    // at is in design space.
    void pushTouch(EventDispatcher::TouchPhase phase, Vec2 at);
    void pushKey(KeyCode key, bool pressed);
    void pushAcceleration(const Acceleration& acc);
    bool empty() const { return m_items.empty(); }

    // Paced: one input a frame, as a script gives it, so that a session replays frame for
    // frame. A move or a tilt still waiting is replaced by a newer one, so a fast mouse
    // never builds a backlog; a key press travels with what follows it.
    void setPaced(bool paced) { m_paced = paced; }
    // Told of every input as it reaches the game.
    void setObserver(std::function<void(const Item&)> observer) { m_observer = std::move(observer); }

    // Hands what is due to the director's dispatcher: everything queued so far, or when
    // paced the next input. Acceleration reaches the game only while the director has the
    // accelerometer on.
    void deliver(Director& director);

private:
    void dispatch(Director& director, Item& item);

    std::vector<Item> m_items;
    std::vector<Item> m_delivering;
    Touch m_touch{0, {}, {}};
    bool m_paced = false;
    std::function<void(const Item&)> m_observer;
};

} // namespace engine
