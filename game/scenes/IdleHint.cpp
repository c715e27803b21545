#include "game/scenes/IdleHint.h"

#include "engine/services/Log.h"

#include <algorithm>

using engine::Node;
using engine::Vec2;

namespace {

// The hand's height above its fingertip: nearer the top than this, it points up from below.
constexpr double kReach = 84;
// How far inside an item's edge the fingertip rests.
constexpr double kInset = 12;
constexpr engine::Rect kScreen{0, 0, 960, 640};

} // namespace

IdleHint::IdleHint(Node* layer, const std::vector<engine::Sprite*>& sceneHands)
    : m_layer(layer), m_sceneHands(sceneHands) {}

void IdleHint::setHand(engine::Sprite* hand) {
    m_hand = hand;
    hide();
}

void IdleHint::cue(const bool& ready, Node* item, Hands hands) {
    m_cues.push_back({[&ready] { return ready; }, item, hands});
}

void IdleHint::cueFirst(std::function<bool()> armed, Node* item) {
    m_cues.insert(m_cues.begin(), {std::move(armed), item, Hands::Alone});
}

void IdleHint::touched(bool held) {
    hide();
    m_idle = 0;
    m_held = held;
    // A lift starts the wait at once for what is armed now.
    m_waitingFor = held ? nullptr : armedItem();
}

void IdleHint::step(double dt, bool open) {
    if (!m_hand) {
        return;
    }
    Node* item = open && !m_held ? armedItem() : nullptr;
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
        if (cue.armed() && cue.item->isShown() && cue.item->getOpacity() > 0 && cue.item->getScaleX() != 0 &&
            cue.item->getScaleY() != 0 && kScreen.containsPoint(centre(cue.item))) {
            return cue.hands == Hands::BesideScene || !sceneHandShown() ? cue.item : nullptr;
        }
    }
    return nullptr;
}

Vec2 IdleHint::centre(const Node* item) const {
    engine::Rect box = item->getBoundingBox();
    return inLayer(item, {box.midX(), box.midY()});
}

Vec2 IdleHint::inLayer(const Node* item, Vec2 at) const {
    if (const Node* parent = item->getParent()) {
        at = m_layer->convertToNodeSpace(parent->convertToWorldSpace(at));
    }
    return at;
}

const engine::Sprite* IdleHint::sceneHandShown() const {
    for (const engine::Sprite* hand : m_sceneHands) {
        if (hand->isShown()) {
            return hand;
        }
    }
    return nullptr;
}

void IdleHint::show(Node* item) {
    // The fingertip rests just inside the item's edge, so that the hand leaves it in sight.
    engine::Rect box = item->getBoundingBox();
    double inset = std::min(kInset, box.size.height / 2);
    Vec2 top = inLayer(item, {box.midX(), box.maxY() - inset});
    Vec2 bottom = inLayer(item, {box.midX(), box.minY() + inset});
    // Beside a scene's hand that points from above, this one points from below.
    const engine::Sprite* sceneHand = sceneHandShown();
    bool fromBelow =
        top.y + kReach > kScreen.maxY() || (sceneHand && sceneHand->getPosition().y > centre(item).y);
    Vec2 tip = fromBelow ? bottom : top;
    m_hand->setRotation(fromBelow ? 180 : 0);
    m_hand->setPosition(tip.x, tip.y + (fromBelow ? -kFingertip : kFingertip));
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
