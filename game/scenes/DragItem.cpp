#include "game/scenes/DragItem.h"

#include "engine/actions/Actions.h"

using namespace engine::act;

namespace {

constexpr double kReturnTime = 0.3;
// Marks the way back to rest, so that picking the item up again can stop just that.
constexpr int kReturnTag = 0x7e7;
// A held item is drawn above the scene's to-do book and buttons, which sit above the layout it
// belongs to; the exit dialog and the level-complete panel still cover it.
constexpr double kHeldDrawOrder = 1;

void setDrawOrder(engine::Node* node, double z) {
    node->setGlobalZOrder(z);
    for (const auto& child : node->getChildren()) {
        setDrawOrder(child.get(), z);
    }
}

} // namespace

DragItem::DragItem(engine::Node* node, engine::Vec2 rest, bool& ready, bool& dragging)
    : m_node(node), m_rest(rest), m_ready(&ready), m_dragging(&dragging) {}

bool DragItem::pick(engine::Vec2 point) {
    if (!m_node || !*m_ready || !m_node->getBoundingBox().containsPoint(point)) {
        return false;
    }
    m_node->stopActionByTag(kReturnTag);
    setDrawOrder(m_node, kHeldDrawOrder);
    *m_dragging = true;
    return true;
}

bool DragItem::follow(engine::Vec2 point, const engine::Node* target) {
    if (!held()) {
        return false;
    }
    m_node->setPosition(point);
    return target && m_node->getBoundingBox().intersectsRect(target->getBoundingBox());
}

void DragItem::deliver() {
    setDrawOrder(m_node, 0);
    *m_ready = false;
    *m_dragging = false;
}

bool DragItem::release(Return motion, std::function<void()> arrived) {
    if (!held()) {
        return false;
    }
    *m_dragging = false;
    Step move = moveTo(kReturnTime, m_rest);
    if (motion == Return::Eased) {
        move = sineInOut(std::move(move));
    }
    // Above the book until it is back in its place.
    auto back = seq(std::move(move), call([node = m_node, arrived = std::move(arrived)] {
                        setDrawOrder(node, 0);
                        if (arrived) {
                            arrived();
                        }
                    }));
    back->setTag(kReturnTag);
    m_node->runAction(std::move(back));
    return true;
}
