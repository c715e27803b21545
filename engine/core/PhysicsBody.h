#pragma once

#include "engine/core/PhysicsMaterial.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <memory>

namespace engine {

class Node;
class PhysicsWorld;

// A body in the scene's physics world. Only static edge boxes exist, and nothing moves
// them, so no contact ever arises.
class PhysicsBody {
public:
    enum class Shape { EdgeBox };

    static std::unique_ptr<PhysicsBody> createEdgeBox(Size size, PhysicsMaterial material = {},
                                                      double borderWidth = 1, Vec2 offset = {});

    Shape getShape() const { return m_shape; }
    Size getSize() const { return m_size; }
    const PhysicsMaterial& getMaterial() const { return m_material; }
    double getBorderWidth() const { return m_border; }
    Vec2 getOffset() const { return m_offset; }
    bool isDynamic() const { return false; }
    Node* getNode() const { return m_node; }
    PhysicsWorld* getWorld() const { return m_world; }

    // Joins the world of the scene the node is in; called as the node enters and exits.
    void attach(Node* node);
    void detach();

private:
    Shape m_shape = Shape::EdgeBox;
    Size m_size;
    PhysicsMaterial m_material;
    double m_border = 1;
    Vec2 m_offset;
    Node* m_node = nullptr;
    PhysicsWorld* m_world = nullptr;
};

} // namespace engine
