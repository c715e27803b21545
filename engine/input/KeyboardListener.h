/*
 * Adds two callback slots, for a key going down and for it coming up, to a listener of type
 * Keyboard; both start empty, and calling an empty std::function throws.
 */
#pragma once

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <memory>

namespace engine {

class KeyboardListener : public EventListener {
public:
    KeyboardListener() : EventListener(Type::Keyboard) {}
    static std::unique_ptr<KeyboardListener> create() { return std::make_unique<KeyboardListener>(); }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

} // namespace engine
