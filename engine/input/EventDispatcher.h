#pragma once

#include "engine/input/Acceleration.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class TouchListener;

// Hands input to listeners. Scene-graph listeners hear events front-most node first; fixed
// ones before them (negative priority) or after them (positive), lowest first. Removal
// while an event is being handed out only unregisters; the objects go afterwards.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    // Each gives back the listener as added, in its own type, or null when it was not added
    // (no listener, or no node for a scene-graph one).
    template <class Listener>
    Listener* addEventListenerWithSceneGraphPriority(std::unique_ptr<Listener> listener, Node* node) {
        Listener* added = listener.get();
        return add(std::move(listener), node, 0) ? added : nullptr;
    }
    template <class Listener>
    Listener* addEventListenerWithFixedPriority(std::unique_ptr<Listener> listener, int priority) {
        Listener* added = listener.get();
        // 0 is the scene graph's place; a fixed listener asked for it goes just behind.
        return add(std::move(listener), nullptr, priority == 0 ? 1 : priority) ? added : nullptr;
    }
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    std::size_t getListenerCount() const;

    // Off while a scene change fades, as the screens expect no touch then.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Sees every touch first; one it returns true for reaches no listener. Kept when
    // every listener is removed: it stands for things outside the game, such as a
    // full-screen advertisement.
    void setTouchFilter(std::function<bool(TouchPhase, const Touch&)> filter) {
        m_touchFilter = std::move(filter);
    }

    // The same for keys (pressed or released): a full-screen advertisement takes the back key.
    void setKeyFilter(std::function<bool(KeyCode, bool pressed)> filter) { m_keyFilter = std::move(filter); }

    void dispatchTouch(TouchPhase phase, Touch& touch);
    // Ends every claimed touch as cancelled, as a dialog opening over the game does: each
    // claiming listener hears the cancel now, and the fingers' later moves and ends reach
    // no one.
    void cancelClaimedTouches();
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchAcceleration(const Acceleration& acc);

    void clear();

private:
    // A listener's node and its place in the running scene's draw order: later in the walk
    // is further in front; -1 while not found in the scene.
    struct Ranked {
        const Node* node;
        int order;
    };
    // False when there is nothing to add: no listener, or a scene-graph one (priority 0)
    // without its node.
    bool add(std::unique_ptr<EventListener> listener, Node* node, int fixedPriority);
    std::vector<EventListener*> ordered(EventListener::Type type) const;
    // Ranks the nodes (sorted by address), reusing the last walk while the scene, its tree
    // and the nodes asked about are the same: a dispatch happens for every touch move.
    void rank(std::vector<Ranked>& wanted) const;
    void purge();

    std::vector<std::unique_ptr<EventListener>> m_listeners;
    int m_dispatching = 0;
    bool m_enabled = true;
    std::function<bool(TouchPhase, const Touch&)> m_touchFilter;
    std::function<bool(KeyCode, bool)> m_keyFilter;
    // The fingers down, as last handed out, by id.
    std::map<int, Touch> m_down;
    mutable const Node* m_rankedScene = nullptr;
    mutable std::uint64_t m_rankedTree = 0;
    mutable std::vector<Ranked> m_ranked;
};

} // namespace engine
