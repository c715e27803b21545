#pragma once

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

#include <functional>
#include <vector>

// A child who does not know what to touch next is shown: after a while without a touch,
// while an item is armed and none of the scene's own hint hands shows, a pointing hand on
// the first armed item until the next touch. It changes nothing of the scene's steps.
class IdleHint {
public:
    static constexpr double kWait = 6;
    // The fingertip of "hand-XS.png" lies this far below the picture's centre.
    static constexpr double kFingertip = 38;

    // Whether an item is pointed at also while a scene's hand shows. A switch left running
    // is: the scene's hand beside it has not made the child tap it, and its sound runs on.
    enum class Hands { Alone, BesideScene };

    // The scene's hands are only looked at; they may be made later.
    IdleHint(engine::Node* layer, const std::vector<engine::Sprite*>& sceneHands);
    // The hand, a sprite of its own on the layer; nothing is shown before it is given.
    void setHand(engine::Sprite* hand);

    // An item the hand may point at while its step's ready flag is set. The first armed and
    // shown item, in the order the cues were given, is the one pointed at.
    void cue(const bool& ready, engine::Node* item, Hands hands = Hands::Alone);
    // An item that comes before every cue given so far, while `armed` says so: what is left
    // once a scene's own steps are over.
    void cueFirst(std::function<bool()> armed, engine::Node* item);

    // Any touch hides the hand and starts the wait again; a held touch holds it.
    void touched(bool held);
    // One frame of dt seconds; `open` is whether the scene takes touches at all.
    void step(double dt, bool open);

private:
    struct Cue {
        std::function<bool()> armed;
        engine::Node* item;
        Hands hands;
    };
    // The first armed item that a child can see on the screen, unless a scene's hand
    // already shows and the item is not pointed at beside it.
    engine::Node* armedItem() const;
    // The centre of an item's box in the layer's space.
    engine::Vec2 centre(const engine::Node* item) const;
    // A point in the item's parent's space, in the layer's.
    engine::Vec2 inLayer(const engine::Node* item, engine::Vec2 at) const;
    // A scene's hand that shows, if any.
    const engine::Sprite* sceneHandShown() const;
    void show(engine::Node* item);
    void hide();

    engine::Node* m_layer;
    engine::Sprite* m_hand = nullptr;
    const std::vector<engine::Sprite*>& m_sceneHands;
    std::vector<Cue> m_cues;
    engine::Node* m_waitingFor = nullptr;
    engine::Node* m_shownOn = nullptr;
    double m_idle = 0;
    bool m_held = false;
};
