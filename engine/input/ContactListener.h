/*
 * Registers under the contact type and holds callbacks, empty until assigned, for three stages of
 * a contact; the begin and pre-solve ones answer with a bool.
 */
#pragma once

#include "engine/input/EventListener.h"
#include "engine/input/PhysicsContact.h"

#include <functional>
#include <memory>

namespace engine {

class ContactListener : public EventListener {
public:
    ContactListener() : EventListener(Type::Contact) {}
    static std::unique_ptr<ContactListener> create() { return std::make_unique<ContactListener>(); }

    std::function<bool(PhysicsContact&)> onContactBegin;
    std::function<bool(PhysicsContact&)> onContactPreSolve;
    std::function<void(PhysicsContact&)> onContactPostSolve;
};

} // namespace engine
