#pragma once

#include "engine/core/Vec2.h"

#include <algorithm>
#include <vector>

namespace engine {

class PhysicsBody;

// The world of a scene made with physics: it keeps its bodies and their order.
class PhysicsWorld {
public:
    Vec2 getGravity() const { return m_gravity; }
    void setGravity(Vec2 g) { m_gravity = g; }
    const std::vector<PhysicsBody*>& getBodies() const { return m_bodies; }

    void addBody(PhysicsBody* body) { m_bodies.push_back(body); }
    void removeBody(PhysicsBody* body) { std::erase(m_bodies, body); }

private:
    Vec2 m_gravity{0, -98};
    std::vector<PhysicsBody*> m_bodies;
};

} // namespace engine
