#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color3B.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class PhysicsBody;
class Renderer;

// What a removal does to the removed subtree.
enum class Cleanup { Yes, No };

// The base of everything in the scene graph. A parent owns its children; every other
// reference to a node is a plain pointer or a WeakNode.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // Tree. Children are kept in local z-order, then in order of arrival.
    template <class T> T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        attachChild(std::unique_ptr<Node>(std::move(child)), raw->m_localZ);
        return raw;
    }
    template <class T> T* addChild(std::unique_ptr<T> child, int localZ) {
        T* raw = child.get();
        attachChild(std::unique_ptr<Node>(std::move(child)), localZ);
        return raw;
    }
    template <class T> T* addChild(std::unique_ptr<T> child, int localZ, std::string name) {
        child->setName(std::move(name));
        return addChild(std::move(child), localZ);
    }
    // Detaches the child. With Cleanup::Yes its actions, schedules and listeners stop and
    // it is destroyed at the end of the frame; with Cleanup::No it is handed back.
    std::unique_ptr<Node> removeChild(Node* child, Cleanup cleanup = Cleanup::Yes);
    void removeFromParent(Cleanup cleanup = Cleanup::Yes);
    void removeAllChildren(Cleanup cleanup = Cleanup::Yes);
    // Every child detached and handed over as it is, with no exit or cleanup: for taking
    // apart a tree that has already left and been cleaned up, a piece at a time.
    std::vector<std::unique_ptr<Node>> takeChildren();

    Node* getParent() const { return m_parent; }
    const std::vector<std::unique_ptr<Node>>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    // A direct child by name, or null.
    Node* getChildByName(std::string_view name) const;
    // The first descendant by name, depth first, or null.
    Node* findDescendant(std::string_view name) const;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Geometry.
    Vec2 getPosition() const { return m_position; }
    void setPosition(Vec2 p);
    void setPosition(double x, double y) { setPosition({x, y}); }
    void setPositionX(double x) { setPosition({x, m_position.y}); }
    void setPositionY(double y) { setPosition({m_position.x, y}); }
    void moveBy(Vec2 d) { setPosition(m_position + d); }
    Vec2 getAnchorPoint() const { return m_anchor; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPointInPoints() const { return {m_anchor.x * m_size.width, m_anchor.y * m_size.height}; }
    Size getContentSize() const { return m_size; }
    virtual void setContentSize(Size s);
    double getScale() const { return m_scaleX; }
    double getScaleX() const { return m_scaleX; }
    double getScaleY() const { return m_scaleY; }
    void setScale(double s);
    void setScale(double sx, double sy);
    void setScaleX(double s);
    void setScaleY(double s);
    double getRotation() const { return m_rotation; }
    // Degrees, clockwise.
    void setRotation(double degrees);
    // Layers and scenes keep their corner at their position whatever their anchor is; the
    // anchor stays the pivot of scaling and rotation.
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    // Appearance. Opacity and colour cascade to the children.
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    // Visible with every node above it: what a finger can see of it.
    bool isShown() const {
        for (const Node* n = this; n; n = n->m_parent) {
            if (!n->m_visible) {
                return false;
            }
        }
        return true;
    }
    std::uint8_t getOpacity() const { return m_opacity; }
    void setOpacity(std::uint8_t o) { m_opacity = o; }
    Color3B getColor() const { return m_color; }
    void setColor(Color3B c) { m_color = c; }

    int getLocalZOrder() const { return m_localZ; }
    void setLocalZOrder(int z);
    // Drawing order across the whole scene: higher draws later; equal keeps tree order.
    double getGlobalZOrder() const { return m_globalZ; }
    void setGlobalZOrder(double z) { m_globalZ = z; }

    // Transforms.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    // The content rectangle carried into the parent's space.
    Rect getBoundingBox() const;

    // Actions. They run only while the node is on stage; ones run earlier wait for it.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules, keyed per node. An interval of 0 fires every frame.
    void schedule(std::function<void(double)> callback, double interval, std::string key);
    void scheduleOnce(std::function<void(double)> callback, double delay, std::string key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(double dt);

    // Lifecycle, in the order a scene change calls them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules and removes listeners, for this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    void setPhysicsBody(std::unique_ptr<PhysicsBody> body);
    PhysicsBody* getPhysicsBody() const { return m_physicsBody.get(); }

    // Drawing: visit walks the subtree in draw order; draw hands this node's quads over.
    struct DrawState {
        AffineTransform toWorld;
        double opacity = 1; // 0..1
        double red = 1, green = 1, blue = 1;
    };
    void visit(Renderer& renderer, const DrawState& parent) const;
    virtual void draw(Renderer& renderer, const DrawState& state) const;

    // Counts every change to any node's children or their order, so that what is worked out
    // from the tree can be kept until it changes.
    static std::uint64_t getTreeChanges() { return s_treeChanges; }

    // The token that WeakNode watches; reset when the node is cleaned up or destroyed.
    const std::shared_ptr<Node*>& lifeToken() const { return m_life; }

private:
    static inline std::uint64_t s_treeChanges = 0;
    void attachChild(std::unique_ptr<Node> child, int localZ);
    void insertSorted(std::unique_ptr<Node> child);
    void markTransformDirty() { m_transformDirty = true; }

    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::uint64_t m_arrival = 0;
    std::string m_name;
    int m_tag = -1;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_size;
    double m_scaleX = 1, m_scaleY = 1;
    double m_rotation = 0;
    bool m_ignoreAnchor = false;

    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    int m_localZ = 0;
    double m_globalZ = 0;

    bool m_running = false;
    std::unique_ptr<PhysicsBody> m_physicsBody;
    std::shared_ptr<Node*> m_life;

    mutable AffineTransform m_toParent;
    mutable bool m_transformDirty = true;
};

} // namespace engine
