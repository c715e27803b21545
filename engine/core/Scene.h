#pragma once

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/PhysicsWorld.h"

#include <memory>
#include <string>

namespace engine {

// The root of what the director shows. A scene made with physics carries a world.
class Scene : public Node {
public:
    Scene() {
        setIgnoreAnchorPointForPosition(true);
        setAnchorPoint({0.5, 0.5});
        setContentSize(Director::getInstance().getVisibleSize());
    }
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    static std::unique_ptr<Scene> createWithPhysics() {
        auto scene = std::make_unique<Scene>();
        scene->m_world = std::make_unique<PhysicsWorld>();
        return scene;
    }

    PhysicsWorld* getPhysicsWorld() const { return m_world.get(); }

    // What the scene shows, for logs: its name, else the class of its first child.
    std::string getScreenName() const;

private:
    std::unique_ptr<PhysicsWorld> m_world;
};

} // namespace engine
