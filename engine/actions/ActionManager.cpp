/*
 * Runs timed actions on nodes, frame by frame. addAction stamps an action with the current frame,
 * so beginFrame has to move the counter on before update will step it. Removal marks entries and
 * cancels their actions; compact frees them once no walk is in progress, which lets a step add or
 * remove actions while the lists are being walked. m_targets owns the per-node records and fixes
 * their order, while m_index finds the live record of a node.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Target* ActionManager::find(const Node* node) const {
    auto it = m_index.find(node);
    return it == m_index.end() ? nullptr : it->second;
}

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target, bool paused) {
    // A null action is a step some file did not give, and is skipped; a null target is not.
    assert(target && "an action runs on a node");
    if (!action || !target) {
        return nullptr;
    }
    Target* t = find(target);
    if (!t) {
        auto fresh = std::make_unique<Target>();
        fresh->node = target;
        // The paused argument counts only for a new record; a node that already has one keeps its
        // current state.
        fresh->paused = paused;
        t = fresh.get();
        m_targets.push_back(std::move(fresh));
        m_index[target] = t;
    }
    Action* raw = action.get();
    raw->startWithTarget(target);
    t->entries.push_back({std::move(action), m_frame});
    return raw;
}

void ActionManager::update(double dt) {
    // A counter, not a flag: if a step calls update again, the inner compact still sees the outer
    // walk and frees nothing.
    ++m_walking;
    // Records added during the walk lie past this count and wait for the next update.
    std::size_t targets = m_targets.size();
    for (std::size_t i = 0; i < targets; ++i) {
        Target& t = *m_targets[i];
        if (t.paused || t.dead) {
            continue;
        }
        std::size_t count = t.entries.size();
        for (std::size_t j = 0; j < count && !t.dead && !t.paused; ++j) {
            // Index access: a step may append to this very vector.
            Entry& e = t.entries[j];
            // An action added in frame 5 is skipped by that frame's update, since 5 >= 5, and
            // first moves in frame 6.
            if (e.removed || e.startFrame >= m_frame) {
                continue;
            }
            Action* a = e.action.get();
            a->step(dt);
            // The step may have removed its own action, which is then cancelled and not stopped as
            // well. The entry is looked up again because an append can move the storage and leave
            // e dangling.
            if (a->isDone() && !t.entries[j].removed) {
                t.entries[j].removed = true;
                a->stop();
            }
        }
    }
    --m_walking;
    compact();
}

void ActionManager::compact() {
    if (m_walking > 0) {
        return;
    }
    for (auto& t : m_targets) {
        std::erase_if(t->entries, [](const Entry& e) { return e.removed; });
    }
    std::erase_if(m_targets, [this](const std::unique_ptr<Target>& t) {
        if (t->dead || t->entries.empty()) {
            // A dead record left m_index when it was marked. The node may have a newer record
            // under the same key, which erasing here would lose.
            if (!t->dead) {
                m_index.erase(t->node);
            }
            return true;
        }
        return false;
    });
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (auto& t : m_targets) {
        for (auto& e : t->entries) {
            if (e.action.get() == action && !e.removed) {
                e.removed = true;
                action->cancel();
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Target* t = find(target);
    if (!t) {
        return;
    }
    for (auto& e : t->entries) {
        if (!e.removed) {
            e.removed = true;
            e.action->cancel();
        }
    }
    // The node may be going away; a new node at the same address starts clean.
    t->dead = true;
    m_index.erase(target);
    compact();
}

// Removes the first match in order of adding, so a second action with the same tag stays. Tag -1
// matches actions that were never given one.
void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Target* t = find(target)) {
        for (auto& e : t->entries) {
            if (!e.removed && e.action->getTag() == tag) {
                e.removed = true;
                e.action->cancel();
                return;
            }
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Target* t = find(target)) {
        for (auto& e : t->entries) {
            if (!e.removed && e.action->getTag() == tag) {
                return e.action.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Target* t = find(target);
    if (!t) {
        return 0;
    }
    // Marked entries can linger until compact, so the vector's size could be too high.
    return std::count_if(t->entries.begin(), t->entries.end(), [](const Entry& e) { return !e.removed; });
}

void ActionManager::pauseTarget(Node* target) {
    if (Target* t = find(target)) {
        t->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Target* t = find(target)) {
        if (t->paused) {
            t->paused = false;
            // Time off stage does not count; the clock restarts on the next frame.
            for (auto& e : t->entries) {
                // Resumed in frame 9, an action moves again in frame 10.
                e.startFrame = std::max(e.startFrame, m_frame);
            }
        }
    }
}

void ActionManager::clear() {
    for (auto& t : m_targets) {
        for (auto& e : t->entries) {
            e.removed = true;
            e.action->cancel();
        }
        t->dead = true;
    }
    m_index.clear();
    compact();
}

} // namespace engine
