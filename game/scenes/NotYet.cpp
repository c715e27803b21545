/*
 * Finds the item to answer when a touch lands on something whose step has not come up yet. A touch
 * goes through began, which first calls look and then snapshots the ready flags, then the scene's
 * own tests, then waitingAt, which compares the live flags with that snapshot. The flags are read
 * through stored pointers, so they must outlive this object.
 */
#include "game/scenes/NotYet.h"

#include <algorithm>
#include <cmath>

using engine::Node;
using engine::Vec2;

void NotYet::cue(const bool& ready, Node* item) {
    if (item) {
        m_cues.push_back({&ready, item});
    }
}

void NotYet::look() {
    for (const Cue& cue : m_cues) {
        if (*cue.ready && !hadTurn(cue.item)) {
            m_hadTurn.push_back(cue.item);
        }
    }
}

void NotYet::began(Vec2 point) {
    look();
    m_armedAtBegin.clear();
    m_onArmed = false;
    for (const Cue& cue : m_cues) {
        m_armedAtBegin.push_back(*cue.ready);
        m_onArmed = m_onArmed || (*cue.ready && under(cue.item, point));
    }
}

Node* NotYet::waitingAt(Vec2 point) const {
    // The sizes differ when a cue was added since the last began, and the loop below would then
    // index past the snapshot.
    if (m_onArmed || m_armedAtBegin.size() != m_cues.size()) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_cues.size(); ++i) {
        if (m_armedAtBegin[i] && !*m_cues[i].ready) {
            return nullptr; // the touch did a step
        }
    }
    for (const Cue& cue : m_cues) {
        if (!hadTurn(cue.item) && !isSwitch(cue.item) && under(cue.item, point)) {
            return cue.item;
        }
    }
    return nullptr;
}

bool NotYet::under(const Node* item, Vec2 point) const {
    if (!item->isShown() || item->getOpacity() == 0) {
        return false;
    }
    engine::Rect box = item->getBoundingBox();
    const Node* parent = item->getParent();
    if (!parent) {
        return box.containsPoint(point);
    }
    // Items may sit in nested layouts: their box is carried into the layer's space.
    Vec2 lo = m_layer->convertToNodeSpace(parent->convertToWorldSpace(box.origin));
    Vec2 hi = m_layer->convertToNodeSpace(parent->convertToWorldSpace({box.maxX(), box.maxY()}));
    // Either corner may come out lower after a flip or turn: lo.x 300 and hi.x 200 give a box from
    // 200, 100 wide.
    engine::Rect seen{
        std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    return seen.containsPoint(point);
}

bool NotYet::isSwitch(const Node* item) const {
    return std::count_if(m_cues.begin(), m_cues.end(), [item](const Cue& c) { return c.item == item; }) > 1;
}

bool NotYet::hadTurn(const Node* item) const {
    return std::find(m_hadTurn.begin(), m_hadTurn.end(), item) != m_hadTurn.end();
}
