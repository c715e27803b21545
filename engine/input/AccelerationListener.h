/*
 * Ties one callback to the acceleration type, which is how the dispatcher picks these listeners
 * out of its common list and knows what to cast them to.
 */
#pragma once

#include "engine/input/Acceleration.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

#include <functional>
#include <memory>

namespace engine {

class AccelerationListener : public EventListener {
public:
    explicit AccelerationListener(std::function<void(Acceleration*, Event*)> callback)
        : EventListener(Type::Acceleration), onAcceleration(std::move(callback)) {}
    static std::unique_ptr<AccelerationListener> create(std::function<void(Acceleration*, Event*)> callback) {
        return std::make_unique<AccelerationListener>(std::move(callback));
    }

    // May be empty; the dispatcher checks it before each call.
    std::function<void(Acceleration*, Event*)> onAcceleration;
};

} // namespace engine
