/*
 * Ties a body to the physics world of the scene above its node. Attaching searches the ancestors
 * for the scene and registers with its world; detaching leaves that world again.
 */
#include "engine/core/PhysicsBody.h"

#include "engine/core/Node.h"
#include "engine/core/PhysicsWorld.h"
#include "engine/core/Scene.h"

namespace engine {

std::unique_ptr<PhysicsBody> PhysicsBody::createEdgeBox(Size size, PhysicsMaterial material,
                                                        double borderWidth, Vec2 offset) {
    auto body = std::make_unique<PhysicsBody>();
    body->m_size = size;
    body->m_material = material;
    body->m_border = borderWidth;
    body->m_offset = offset;
    return body;
}

void PhysicsBody::attach(Node* node) {
    // Leaving the former world first keeps the body from being listed twice.
    detach();
    m_node = node;
    for (Node* n = node; n; n = n->getParent()) {
        if (auto* scene = dynamic_cast<Scene*>(n)) {
            m_world = scene->getPhysicsWorld();
            break;
        }
    }
    if (m_world) {
        m_world->addBody(this);
    }
}

void PhysicsBody::detach() {
    if (m_world) {
        m_world->removeBody(this);
    }
    m_world = nullptr;
}

} // namespace engine
