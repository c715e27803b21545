/*
 * Holds touches, keys and tilts until the frame's input phase, when `deliver` moves the due ones
 * into a second list and `dispatch` sends them to the director's event dispatcher, then to the
 * observer. Pacing changes both ends: pushing may overwrite the newest waiting item, and delivery
 * takes one input with any key presses ahead of it.
 */
#include "engine/platform/InputQueue.h"

#include "engine/core/Director.h"

namespace engine {

namespace {

// Began and Ended touches are never merged, so a gesture keeps its start and finish.
bool replaceable(const InputQueue::Item& waiting, const InputQueue::Item& newer) {
    if (waiting.kind != newer.kind) {
        return false;
    }
    return newer.kind == InputQueue::Kind::Acceleration ||
           (newer.kind == InputQueue::Kind::Touch && waiting.phase == EventDispatcher::TouchPhase::Moved &&
            newer.phase == EventDispatcher::TouchPhase::Moved);
}

} // namespace

void InputQueue::pushTouch(EventDispatcher::TouchPhase phase, Vec2 at) {
    Item item;
    item.kind = Kind::Touch;
    item.phase = phase;
    item.at = at;
    // Only the newest item is compared, so a move never jumps over a key or tilt queued in
    // between.
    if (m_paced && !m_items.empty() && replaceable(m_items.back(), item)) {
        m_items.back() = item;
        return;
    }
    m_items.push_back(item);
}

void InputQueue::pushKey(KeyCode key, bool pressed) {
    Item item;
    item.kind = Kind::Key;
    item.key = key;
    item.pressed = pressed;
    m_items.push_back(item);
}

void InputQueue::pushAcceleration(const Acceleration& acc) {
    Item item;
    item.kind = Kind::Acceleration;
    item.acc = acc;
    if (m_paced && !m_items.empty() && replaceable(m_items.back(), item)) {
        m_items.back() = item;
        return;
    }
    m_items.push_back(item);
}

void InputQueue::deliver(Director& director) {
    // Handlers may queue more input; that waits for the next frame.
    m_delivering.clear();
    if (m_paced) {
        auto due = m_items.begin();
        // Skips leading presses, then takes one more item: press, release, move delivers press and
        // release now and leaves the move for the next frame.
        while (due != m_items.end() && due->kind == Kind::Key && due->pressed) {
            ++due;
        }
        if (due != m_items.end()) {
            ++due;
        }
        m_delivering.assign(m_items.begin(), due);
        m_items.erase(m_items.begin(), due);
    } else {
        m_delivering.swap(m_items);
    }
    for (Item& item : m_delivering) {
        dispatch(director, item);
    }
    m_delivering.clear();
}

void InputQueue::dispatch(Director& director, Item& item) {
    EventDispatcher& dispatcher = director.getEventDispatcher();
    switch (item.kind) {
    case Kind::Touch: {
        const View* view = director.getView();
        // Without a view, y is flipped against 640, so 100 becomes 540.
        Vec2 inView = view ? view->convertToView(item.at) : Vec2{item.at.x, 640 - item.at.y};
        if (item.phase == EventDispatcher::TouchPhase::Began) {
            m_touch = Touch(0, inView, item.at);
            m_touch.setStart(item.at);
        } else {
            m_touch.moveTo(inView, item.at);
        }
        dispatcher.dispatchTouch(item.phase, m_touch);
        break;
    }
    case Kind::Key:
        dispatcher.dispatchKey(item.key, item.pressed);
        break;
    case Kind::Acceleration:
        // Returning here, rather than breaking, also keeps a dropped tilt from the observer.
        if (!director.isAccelerometerEnabled()) {
            return;
        }
        dispatcher.dispatchAcceleration(item.acc);
        break;
    }
    if (m_observer) {
        m_observer(item);
    }
}

} // namespace engine
