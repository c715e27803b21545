#pragma once

#include "engine/core/Node.h"
#include "engine/core/Vec2.h"

#include <functional>

// One item the player drags from its rest place onto a target. The scene keeps the step's
// ready and dragging flags (its sequences arm the step); this keeps the gesture: picked up
// only while armed, following the finger, delivered on meeting the target, otherwise back
// to rest and still armed.
class DragItem {
public:
    enum class Return { Straight, Eased };

    DragItem() = default;
    DragItem(engine::Node* node, engine::Vec2 rest, bool& ready, bool& dragging);

    // Picks the item up when its step is armed and the point lies on it. A return under
    // way stops, so the item stays in the finger and its hint does not restart.
    bool pick(engine::Vec2 point);
    // Moves a held item to the point; true when its box then meets the target's.
    bool follow(engine::Vec2 point, const engine::Node* target = nullptr);
    // The item reached its target: the step is done.
    void deliver();
    // A held item let go goes back to rest in 0.3 s; `arrived` runs when it is there.
    // Returns whether the item was held.
    bool release(Return motion, std::function<void()> arrived = nullptr);

    bool held() const { return m_dragging && *m_dragging; }
    engine::Node* node() const { return m_node; }
    engine::Vec2 rest() const { return m_rest; }

private:
    engine::Node* m_node = nullptr;
    engine::Vec2 m_rest;
    bool* m_ready = nullptr;
    bool* m_dragging = nullptr;
};
