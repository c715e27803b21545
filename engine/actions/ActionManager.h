#pragma once

#include "engine/actions/Action.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Steps every running action once a frame, targets in the order they first got one.
// Removal during a step only marks; the objects go after the walk.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    // Called at the start of each frame, before input; actions added from now on first
    // move on the next frame, so an action lasts its duration from the moment it was run.
    void beginFrame() { ++m_frame; }
    void update(double dt);

    Action* addAction(std::unique_ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void clear();

private:
    struct Entry {
        std::unique_ptr<Action> action;
        std::uint64_t startFrame;
        bool removed = false;
    };
    struct Target {
        Node* node;
        bool paused = false;
        bool dead = false;
        std::vector<Entry> entries;
    };

    Target* find(const Node* node) const;
    void compact();

    std::unordered_map<const Node*, Target*> m_index;
    std::vector<std::unique_ptr<Target>> m_targets;
    std::uint64_t m_frame = 0;
    int m_walking = 0;
};

} // namespace engine
