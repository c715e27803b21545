#pragma once

namespace engine {

class PhysicsBody;

// Two bodies touching. The game's world has only a static edge box, so none arise; the
// type exists for the listeners the game registers.
class PhysicsContact {
public:
    PhysicsContact(PhysicsBody* a, PhysicsBody* b) : m_a(a), m_b(b) {}
    PhysicsBody* getBodyA() const { return m_a; }
    PhysicsBody* getBodyB() const { return m_b; }

private:
    PhysicsBody* m_a;
    PhysicsBody* m_b;
};

} // namespace engine
