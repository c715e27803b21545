#include "engine/platform/InputQueue.h"

#include "engine/core/Director.h"

namespace engine {

void InputQueue::pushTouch(EventDispatcher::TouchPhase phase, Vec2 at) {
    Item item;
    item.kind = Kind::Touch;
    item.phase = phase;
    item.at = at;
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
    m_items.push_back(item);
}

void InputQueue::deliver(Director& director) {
    // Handlers may queue more input; that waits for the next frame.
    m_delivering.clear();
    m_delivering.swap(m_items);
    EventDispatcher& dispatcher = director.getEventDispatcher();
    const View* view = director.getView();
    for (Item& item : m_delivering) {
        switch (item.kind) {
        case Kind::Touch: {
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
            if (director.isAccelerometerEnabled()) {
                dispatcher.dispatchAcceleration(item.acc);
            }
            break;
        }
    }
    m_delivering.clear();
}

} // namespace engine
