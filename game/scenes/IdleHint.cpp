#include "game/scenes/IdleHint.h"

#include "engine/services/Log.h"

using engine::Node;
using engine::Vec2;

namespace {

// The fingertip of "hand-XS.png" lies this far below the picture's centre.
constexpr double kFingertip = 38;
// The hand's height above its fingertip: nearer the top than this, it points up from below.
constexpr double kReach = 84;
constexpr engine::Rect kScreen{0, 0, 960, 640};

} // namespace

IdleHint::IdleHint(Node* layer, const std::vector<engine::Sprite*>& sceneHands)
    : m_layer(layer), m_sceneHands(sceneHands) {}

void IdleHint::setHand(engine::Sprite* hand) {
    m_hand = hand;
    hide();
}

void IdleHint::cue(const bool& ready, Node* item) {
    m_cues.push_back({&ready, item});
}

void IdleHint::touched(bool held) {
    hide();
    m_idle = 0;
    m_held = held;
    // A lift starts the wait at once for what is armed now.
    m_waitingFor = held || sceneHandShown() ? nullptr : armedItem();
}

void IdleHint::step(double dt, bool open) {
    if (!m_hand) {
        return;
    }
    Node* item = open && !m_held && !sceneHandShown() ? armedItem() : nullptr;
    // The wait starts on the frame after the one that armed the item.
    if (item != m_waitingFor) {
        hide();
        m_waitingFor = item;
        m_idle = 0;
        return;
    }
    if (!item || m_shownOn) {
        return;
    }
    m_idle += dt;
    // Frames add up a thirtieth at a time, which need not sum to the wait exactly.
    if (m_idle >= kWait - 1e-6) {
        show(item);
    }
}

Node* IdleHint::armedItem() const {
    for (const Cue& cue : m_cues) {
        if (*cue.ready && cue.item->isShown() && cue.item->getOpacity() > 0 && cue.item->getScaleX() != 0 &&
            cue.item->getScaleY() != 0 && kScreen.containsPoint(centre(cue.item))) {
            return cue.item;
        }
    }
    return nullptr;
}

Vec2 IdleHint::centre(const Node* item) const {
    engine::Rect box = item->getBoundingBox();
    Vec2 at{box.midX(), box.midY()};
    if (const Node* parent = item->getParent()) {
        at = m_layer->convertToNodeSpace(parent->convertToWorldSpace(at));
    }
    return at;
}

bool IdleHint::sceneHandShown() const {
    for (const engine::Sprite* hand : m_sceneHands) {
        if (hand->isShown()) {
            return true;
        }
    }
    return false;
}

void IdleHint::show(Node* item) {
    Vec2 at = centre(item);
    bool fromBelow = at.y + kReach > kScreen.maxY();
    m_hand->setRotation(fromBelow ? 180 : 0);
    m_hand->setPosition(at.x, at.y + (fromBelow ? -kFingertip : kFingertip));
    m_hand->setVisible(true);
    m_shownOn = item;
    engine::Log::print("idle hint on %s",
                       item->getName().empty() ? "an unnamed item" : item->getName().c_str());
}

void IdleHint::hide() {
    if (m_hand) {
        m_hand->setVisible(false);
    }
    m_shownOn = nullptr;
}
