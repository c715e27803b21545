#pragma once

#include "engine/core/Node.h"
#include "engine/core/Vec2.h"

#include <vector>

// A child who touches an item before its turn is answered rather than ignored: the scene gives
// the item a small wiggle and a soft sound. An item waits for its turn while no step on its node
// has been armed yet; once one has, the node's step is current or done, and it keeps still. This
// only looks at the steps' ready flags and changes none of them.
class NotYet {
public:
    explicit NotYet(const engine::Node* layer) : m_layer(layer) {}

    // An item and the ready flag of its step, in the order of the scene's steps.
    void cue(const bool& ready, engine::Node* item);

    // Notes the steps armed now as having had their turn; at every touch event, before the
    // scene's own handling, since a step is only ever done by a touch while it is armed.
    void look();
    // Before the scene's own tests of a new touch at the point.
    void began(engine::Vec2 point);
    // After them: the first item under the point whose turn has not come, unless the touch
    // lay on an armed item or started a step; null otherwise.
    engine::Node* waitingAt(engine::Vec2 point) const;

private:
    struct Cue {
        const bool* ready;
        engine::Node* item;
    };
    // Whether the point, in the layer's space, lies on the item as a child sees it.
    bool under(const engine::Node* item, engine::Vec2 point) const;
    bool hadTurn(const engine::Node* item) const;
    // A switch is one node for several steps (on, then off); the scene's own hints speak for it.
    bool isSwitch(const engine::Node* item) const;

    const engine::Node* m_layer;
    std::vector<Cue> m_cues;
    std::vector<const engine::Node*> m_hadTurn;
    // The flags as the touch began, and whether it lay on an armed item.
    std::vector<bool> m_armedAtBegin;
    bool m_onArmed = false;
};
