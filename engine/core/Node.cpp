/*
 * Keeps a tree of nodes in which a parent owns its children in drawing order, and carries
 * entering, leaving, cleaning up and drawing down that tree. Attaching a child to a running parent
 * brings it on stage at once; otherwise it waits for the parent's own onEnter. Actions, schedules
 * and listeners live in the director's managers, keyed by the node's plain pointer, so they are
 * paused on exit and must be removed before the node dies. Transforms are rebuilt when asked for
 * after a change, and visit multiplies them with opacity and colour on the way down.
 */
#include "engine/core/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/PhysicsBody.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakNode.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// One sequence for all parents, raised on each attach, so a child that is removed and added again
// counts as the newest among siblings of equal z.
std::uint64_t g_arrival = 0;

// Children held while a lifecycle call walks them; one may remove another.
std::vector<WeakNode<Node>> snapshot(const std::vector<std::unique_ptr<Node>>& children) {
    // Weak entries read null once a child is cleaned up or destroyed. A child merely detached
    // stays readable, which is why the callers also compare its parent.
    std::vector<WeakNode<Node>> out;
    out.reserve(children.size());
    for (const auto& c : children) {
        out.emplace_back(c.get());
    }
    return out;
}
} // namespace

Node::Node() : m_life(std::make_shared<Node*>(this)) {}

// The life token is cleared first, so weak references read null during the rest of the teardown.
// The managers hold plain pointers to this node and must drop them before its memory goes.
Node::~Node() {
    *m_life = nullptr;
    Director& d = Director::getInstance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAll(this);
    d.getEventDispatcher().removeEventListenersForTarget(this);
    // Children go first, while their parent pointer is still whole.
    while (!m_children.empty()) {
        // Each child leaves the list before it is destroyed at the end of the pass, so its
        // destructor never finds it still listed here.
        std::unique_ptr<Node> c = std::move(m_children.back());
        m_children.pop_back();
        ++s_treeChanges;
        c->m_parent = nullptr;
    }
}

void Node::attachChild(std::unique_ptr<Node> child, int localZ) {
    // Its parent owns it already: the pointer handed in was made from one it does not own.
    assert((!child || !child->m_parent) && "a child that is in a tree already");
    if (child && child->m_parent) {
        (void)child.release(); // its parent frees it
        return;
    }
    if (!child) {
        return;
    }
    Node* raw = child.get();
    // Z-order and arrival must be set before insertSorted, which compares both.
    raw->m_localZ = localZ;
    raw->m_parent = this;
    raw->m_arrival = ++g_arrival;
    insertSorted(std::move(child));
    // m_running is true from the start of the parent's onEnter, so a child added by an enter
    // handler is entered here, and the parent's walk then passes over it.
    if (m_running) {
        raw->onEnter();
        raw->onEnterTransitionDidFinish();
    }
}

// Finds the place by binary search, which relies on the list being sorted already. With siblings
// at z 0, 0 and 5, a new child at z 0 goes to index 2, after its equals and before the 5.
void Node::insertSorted(std::unique_ptr<Node> child) {
    auto it = std::upper_bound(m_children.begin(), m_children.end(), child,
                               [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
                                   if (a->m_localZ != b->m_localZ) {
                                       return a->m_localZ < b->m_localZ;
                                   }
                                   return a->m_arrival < b->m_arrival;
                               });
    // Moved only now, because the search above compares through the same pointer.
    m_children.insert(it, std::move(child));
    ++s_treeChanges;
}

// Takes direct children only. Null comes back both for a node that is not a child here and after
// Cleanup::Yes; only Cleanup::No returns ownership.
std::unique_ptr<Node> Node::removeChild(Node* child, Cleanup cleanup) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) {
        return nullptr;
    }
    // The exit calls run while the child is still attached, so its handlers can reach its parent.
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Found again: the exit handlers may have changed the list.
    it = std::find_if(m_children.begin(), m_children.end(),
                      [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    ++s_treeChanges;
    owned->m_parent = nullptr;
    if (cleanup == Cleanup::Yes) {
        owned->cleanup();
        // A removed node may be in the middle of its own handler; it lives to the frame's end.
        Director::getInstance().deferDelete(std::move(owned));
        return nullptr;
    }
    return owned;
}

// Running flags stay as they were, and an empty list counts as no tree change.
std::vector<std::unique_ptr<Node>> Node::takeChildren() {
    std::vector<std::unique_ptr<Node>> children;
    children.swap(m_children);
    for (auto& c : children) {
        ++s_treeChanges;
        c->m_parent = nullptr;
    }
    return children;
}

// Does nothing without a parent. A node comes back from removeChild here only after Cleanup::No.
void Node::removeFromParent(Cleanup cleanup) {
    if (m_parent) {
        std::unique_ptr<Node> self = m_parent->removeChild(this, cleanup);
        if (self) {
            // Nobody asked for the detached node back; it goes at the frame's end.
            Director::getInstance().deferDelete(std::move(self));
        }
    }
}

void Node::removeAllChildren(Cleanup cleanup) {
    // Looks at the list afresh on each pass, since exit handlers may add or remove siblings; what
    // they add is removed too.
    while (!m_children.empty()) {
        Node* c = m_children.back().get();
        std::unique_ptr<Node> owned = removeChild(c, cleanup);
        if (owned) {
            Director::getInstance().deferDelete(std::move(owned));
        }
    }
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& c : m_children) {
        if (c->m_name == name) {
            return c.get();
        }
    }
    return nullptr;
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child.
Node* Node::findDescendant(std::string_view name) const {
    for (const auto& c : m_children) {
        if (c->m_name == name) {
            return c.get();
        }
        if (Node* found = c->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::setPosition(Vec2 p) {
    m_position = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    m_anchor = a;
    markTransformDirty();
}

// The size matters to the transform because the anchor is a fraction of it.
void Node::setContentSize(Size s) {
    m_size = s;
    markTransformDirty();
}

void Node::setScale(double s) {
    setScale(s, s);
}

void Node::setScale(double sx, double sy) {
    m_scaleX = sx;
    m_scaleY = sy;
    markTransformDirty();
}

void Node::setScaleX(double s) {
    setScale(s, m_scaleY);
}
void Node::setScaleY(double s) {
    setScale(m_scaleX, s);
}

void Node::setRotation(double degrees) {
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
    markTransformDirty();
}

// The arrival number is kept, so among equals the node returns to its old place: the first of
// three siblings at z 0, sent to z 5 and back, is first again.
void Node::setLocalZOrder(int z) {
    if (z == m_localZ) {
        return;
    }
    m_localZ = z;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        std::unique_ptr<Node> self = std::move(*it);
        siblings.erase(it);
        ++s_treeChanges;
        m_parent->insertSorted(std::move(self));
    }
}

// Read right to left: the anchor moves to the origin, then scaling, rotation and the move into
// place. With size 100x50, anchor (0.5, 0.5), position (200, 100), scale 2 and no rotation, the
// local corner (0, 0) becomes (-50, -25), then (-100, -50), then (100, 50).
AffineTransform Node::getNodeToParentTransform() const {
    if (m_transformDirty) {
        Vec2 anchor = getAnchorPointInPoints();
        // Adding the anchor cancels the later shift by it, so an unscaled, unrotated node has its
        // corner exactly at its position.
        Vec2 at = m_ignoreAnchor ? m_position + anchor : m_position;
        AffineTransform t = AffineTransform::translation(at.x, at.y);
        if (m_rotation != 0) {
            t = t * AffineTransform::rotation(m_rotation);
        }
        t = t * AffineTransform::scaling(m_scaleX, m_scaleY) *
            AffineTransform::translation(-anchor.x, -anchor.y);
        m_toParent = t;
        m_transformDirty = false;
    }
    return m_toParent;
}

// Worked out on every call, since a change to an ancestor does not mark its descendants dirty.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0, 0, m_size.width, m_size.height});
}

// Off stage the action is added paused, and onEnter resumes it.
Action* Node::runAction(std::unique_ptr<Action> action) {
    return Director::getInstance().getActionManager().addAction(std::move(action), this, !m_running);
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Director::getInstance().getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(std::function<void(double)> callback, double interval, std::string key) {
    Director::getInstance().getScheduler().schedule(this, std::move(callback), interval, Scheduler::kForever,
                                                    0, std::move(key), !m_running);
}

// Interval 0 and repeat 0 make a single call, after the delay or, without one, on the timer's
// first turn.
void Node::scheduleOnce(std::function<void(double)> callback, double delay, std::string key) {
    Director::getInstance().getScheduler().schedule(this, std::move(callback), 0, 0, delay, std::move(key),
                                                    !m_running);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAll(this);
}
void Node::scheduleUpdate() {
    Director::getInstance().getScheduler().scheduleUpdate(this, !m_running);
}
void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}
void Node::update(double) {}

// Overrides need to call this one, or the node stays marked as not running and its timers and
// actions stay paused.
void Node::onEnter() {
    m_running = true;
    Director& d = Director::getInstance();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
    if (m_physicsBody) {
        m_physicsBody->attach(this);
    }
    for (auto& weak : snapshot(m_children)) {
        if (Node* c = weak.get(); c && c->m_parent == this && !c->m_running) {
            c->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    for (auto& weak : snapshot(m_children)) {
        if (Node* c = weak.get(); c && c->m_parent == this) {
            c->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    for (auto& weak : snapshot(m_children)) {
        if (Node* c = weak.get(); c && c->m_parent == this) {
            c->onExitTransitionDidStart();
        }
    }
}

// Pauses rather than removes, so a node detached with Cleanup::No carries on with its timers and
// actions when it enters again.
void Node::onExit() {
    m_running = false;
    Director& d = Director::getInstance();
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
    if (m_physicsBody) {
        m_physicsBody->detach();
    }
    for (auto& weak : snapshot(m_children)) {
        if (Node* c = weak.get(); c && c->m_parent == this && c->m_running) {
            c->onExit();
        }
    }
}

// Removes for good what onExit only paused. The token is not made again, so existing weak
// references stay null even while the node's memory lives on to the frame's end.
void Node::cleanup() {
    *m_life = nullptr;
    Director& d = Director::getInstance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAll(this);
    d.getEventDispatcher().removeEventListenersForTarget(this);
    for (auto& c : m_children) {
        c->cleanup();
    }
}

// The old body is detached before it is freed, because the physics world lists bodies by plain
// pointer. Null just takes the body away; off stage, joining the world is left to onEnter.
void Node::setPhysicsBody(std::unique_ptr<PhysicsBody> body) {
    if (m_physicsBody) {
        m_physicsBody->detach();
    }
    m_physicsBody = std::move(body);
    if (m_physicsBody && m_running) {
        m_physicsBody->attach(this);
    }
}

// An invisible node hides its whole subtree. Opacity multiplies downwards: 128 under a parent of
// 128 gives about 0.5 * 0.5 = 0.25.
void Node::visit(Renderer& renderer, const DrawState& parent) const {
    if (!m_visible) {
        return;
    }
    DrawState state;
    state.toWorld = parent.toWorld * getNodeToParentTransform();
    state.opacity = parent.opacity * (m_opacity / 255.0);
    state.red = parent.red * (m_color.r / 255.0);
    state.green = parent.green * (m_color.g / 255.0);
    state.blue = parent.blue * (m_color.b / 255.0);
    std::size_t i = 0;
    // The list is sorted by z, so the children below 0 come first and are drawn behind this node;
    // the second loop goes on from the same index.
    for (; i < m_children.size() && m_children[i]->m_localZ < 0; ++i) {
        m_children[i]->visit(renderer, state);
    }
    draw(renderer, state);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, state);
    }
}

void Node::draw(Renderer&, const DrawState&) const {}

} // namespace engine
