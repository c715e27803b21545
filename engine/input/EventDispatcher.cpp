/*
 * Hands touches, keys and acceleration readings to the registered listeners. Each dispatch takes a
 * snapshot from ordered(), which places graph listeners by a cached walk of the running scene, and
 * calls the callbacks in that order. Handlers may add or remove listeners or dispatch again
 * meanwhile: removal only marks a listener while the depth count is above zero, and the outermost
 * dispatch erases the marked ones at its end. Claims on touches live in the listeners, the last
 * state of each finger down in the dispatcher.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/AccelerationListener.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"

#include <algorithm>

namespace engine {

namespace {

// Walks the whole scene but looks up only the listeners' nodes, sorted by address: the
// scene can hold hundreds of nodes.
template <class Ranked> void drawOrder(const Node* node, std::vector<Ranked>& wanted, int& next) {
    // Numbers nodes in draw order: children below zero, then the node, then the other children.
    // Children at z -1 and 0 give 0 to the first, 1 to the node and 2 to the second. The first
    // loop stops at the first child that is not negative, so children must be sorted by z-order.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        drawOrder(children[i].get(), wanted, next);
    }
    auto it = std::lower_bound(wanted.begin(), wanted.end(), node,
                               [](const Ranked& r, const Node* n) { return r.node < n; });
    if (it != wanted.end() && it->node == node) {
        it->order = next;
    }
    ++next;
    for (; i < children.size(); ++i) {
        drawOrder(children[i].get(), wanted, next);
    }
}

// Keeps the dispatcher's depth right even when a handler throws.
struct Depth {
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
    int& depth;
};

} // namespace

// Priority 0 marks a scene-graph listener, so it needs a node. A refused listener is destroyed on
// return, as it was passed by value.
bool EventDispatcher::add(std::unique_ptr<EventListener> listener, Node* node, int fixedPriority) {
    if (!listener || (fixedPriority == 0 && !node)) {
        return false;
    }
    listener->bind(node, fixedPriority);
    // A listener added by a handler misses the event in progress, whose list is already built.
    m_listeners.push_back(std::move(listener));
    return true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (auto& l : m_listeners) {
        if (l.get() == listener) {
            l->unregister();
        }
    }
    purge();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    for (auto& l : m_listeners) {
        if (l->getNode() == node) {
            l->unregister();
        }
    }
    purge();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : m_listeners) {
        l->unregister();
    }
    purge();
}

std::size_t EventDispatcher::getListenerCount() const {
    return std::count_if(m_listeners.begin(), m_listeners.end(),
                         [](const auto& l) { return l->isRegistered(); });
}

void EventDispatcher::purge() {
    // In a nested dispatch the outer loop still holds raw pointers, so nothing is erased until the
    // depth is back to zero.
    if (m_dispatching == 0) {
        std::erase_if(m_listeners, [](const auto& l) { return !l->isRegistered(); });
    }
}

void EventDispatcher::clear() {
    removeAllEventListeners();
    m_down.clear();
    m_touchFilter = nullptr;
    m_keyFilter = nullptr;
    m_enabled = true;
}

std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) const {
    std::vector<EventListener*> front, graph, back;
    std::vector<Ranked> wanted;
    for (const auto& l : m_listeners) {
        if (l->getType() != type || !l->isRegistered() || !l->isEnabled()) {
            continue;
        }
        if (Node* n = l->getNode()) {
            if (n->isRunning()) {
                graph.push_back(l.get());
                wanted.push_back({n, -1});
            }
        } else if (l->getFixedPriority() < 0) {
            front.push_back(l.get());
        } else {
            back.push_back(l.get());
        }
    }
    auto byNode = [](const Ranked& a, const Ranked& b) { return a.node < b.node; };
    std::sort(wanted.begin(), wanted.end(), byNode);
    // One entry per node: the walk's lower_bound finds just the first of equal nodes, so a second
    // would keep its -1.
    wanted.erase(std::unique(wanted.begin(), wanted.end(),
                             [](const Ranked& a, const Ranked& b) { return a.node == b.node; }),
                 wanted.end());
    rank(wanted);
    auto orderOf = [&wanted, &byNode](const EventListener* l) {
        auto it = std::lower_bound(wanted.begin(), wanted.end(), Ranked{l->getNode(), 0}, byNode);
        return it != wanted.end() && it->node == l->getNode() ? it->order : -1;
    };
    // Drops listeners whose node runs outside the running scene, and all graph listeners when no
    // scene is running.
    std::erase_if(graph, [&](const EventListener* l) { return orderOf(l) < 0; });
    auto byPriority = [](EventListener* a, EventListener* b) {
        return a->getFixedPriority() < b->getFixedPriority();
    };
    std::stable_sort(front.begin(), front.end(), byPriority);
    std::stable_sort(back.begin(), back.end(), byPriority);
    // A higher order is drawn later and so hears first; the stable sort keeps listeners on one
    // node in the order they were added.
    std::stable_sort(graph.begin(), graph.end(),
                     [&](EventListener* a, EventListener* b) { return orderOf(a) > orderOf(b); });
    front.insert(front.end(), graph.begin(), graph.end());
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

void EventDispatcher::rank(std::vector<Ranked>& wanted) const {
    const Scene* scene = Director::getInstance().getRunningScene();
    if (!scene || wanted.empty()) {
        return;
    }
    auto sameNodes = [&] {
        return std::equal(wanted.begin(), wanted.end(), m_ranked.begin(), m_ranked.end(),
                          [](const Ranked& a, const Ranked& b) { return a.node == b.node; });
    };
    // The nodes are compared as well, since each event type asks about its own listeners' nodes.
    // Entries of -1 are kept too, so an absent node causes no new walk until something changes.
    if (scene != m_rankedScene || Node::getTreeChanges() != m_rankedTree || !sameNodes()) {
        int next = 0;
        drawOrder(scene, wanted, next);
        m_rankedScene = scene;
        m_rankedTree = Node::getTreeChanges();
        m_ranked = wanted;
    }
    wanted = m_ranked;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch& touch) {
    if (m_touchFilter && m_touchFilter(phase, touch)) {
        return;
    }
    // Only new touches are refused: one claimed before the switch-off can still get its moves and
    // its end, which releases the claim.
    if (!m_enabled && phase == TouchPhase::Began) {
        return;
    }
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
        m_down.insert_or_assign(touch.getId(), touch);
    } else {
        m_down.erase(touch.getId());
    }
    {
        // The inner scope lowers the depth before purge() below, which would otherwise erase
        // nothing.
        Depth depth(m_dispatching);
        Event event;
        for (EventListener* base : ordered(EventListener::Type::Touch)) {
            auto* l = static_cast<TouchListener*>(base);
            // An earlier handler may have unregistered this one since the list was built.
            if (!l->isRegistered()) {
                continue;
            }
            bool claimedNow = false;
            if (phase == TouchPhase::Began) {
                if (l->onTouchBegan && l->onTouchBegan(&touch, &event)) {
                    l->claim(touch.getId());
                    claimedNow = true;
                }
            } else if (l->claims(touch.getId())) {
                claimedNow = true;
                if (phase == TouchPhase::Moved) {
                    if (l->onTouchMoved) {
                        l->onTouchMoved(&touch, &event);
                    }
                } else {
                    // Released before the callback, so the claim is gone even if the handler
                    // throws or dispatches again.
                    l->release(touch.getId());
                    auto& cb = phase == TouchPhase::Ended ? l->onTouchEnded : l->onTouchCancelled;
                    if (cb) {
                        cb(&touch, &event);
                    }
                }
            }
            // Swallowing counts just for a listener that claimed this touch; otherwise the touch
            // goes on to the next.
            if (event.isStopped() || (claimedNow && l->isSwallowTouches())) {
                break;
            }
        }
    }
    purge();
}

void EventDispatcher::cancelClaimedTouches() {
    // A copy, because a handler that dispatches touches changes m_down during the loop.
    const std::map<int, Touch> down = m_down;
    {
        Depth depth(m_dispatching);
        Event event;
        for (EventListener* base : ordered(EventListener::Type::Touch)) {
            auto* l = static_cast<TouchListener*>(base);
            for (const auto& [id, last] : down) {
                // Checked for each finger, since the cancel of one may unregister the listener or
                // release another.
                if (!l->isRegistered() || !l->claims(id)) {
                    continue;
                }
                l->release(id);
                Touch touch = last;
                if (l->onTouchCancelled) {
                    l->onTouchCancelled(&touch, &event);
                }
            }
        }
    }
    purge();
}

// The enabled flag is not consulted here, so keys get through while new touches are refused.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (m_keyFilter && m_keyFilter(key, pressed)) {
        return;
    }
    {
        Depth depth(m_dispatching);
        Event event;
        for (EventListener* base : ordered(EventListener::Type::Keyboard)) {
            auto* l = static_cast<KeyboardListener*>(base);
            if (!l->isRegistered()) {
                continue;
            }
            auto& cb = pressed ? l->onKeyPressed : l->onKeyReleased;
            if (cb) {
                cb(key, &event);
            }
            if (event.isStopped()) {
                break;
            }
        }
    }
    purge();
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acc) {
    {
        Depth depth(m_dispatching);
        Event event;
        for (EventListener* base : ordered(EventListener::Type::Acceleration)) {
            auto* l = static_cast<AccelerationListener*>(base);
            if (!l->isRegistered()) {
                continue;
            }
            // Each listener gets its own copy, so changes made by one do not reach the next.
            Acceleration copy = acc;
            if (l->onAcceleration) {
                l->onAcceleration(&copy, &event);
            }
            if (event.isStopped()) {
                break;
            }
        }
    }
    purge();
}

} // namespace engine
