#pragma once

#include "game/scenes/DragItem.h"
#include "game/scenes/MiniGame.h"

#include <array>

// Wedding proposal: the boy proposes. After the speech bubbles the player taps three flowers into a
// bouquet, drags the bouquet from the kneeling boy to the princess, then taps two ring boxes
// so that the rings go on; the book ticks page 8 and the panel follows.
class GamePlayScenceWedding : public MiniGame<GamePlayScenceWedding> {
public:
    // The step chain; index 0 is flower or ring box 1. A ready flag is set only by the
    // previous step's sequence and cleared when the player completes the step.
    std::array<bool, 3> flowerReady{};
    bool bouquetReady = false;
    bool bouquetDragging = false;
    std::array<bool, 2> ringBoxReady{};

    engine::Node* girl = nullptr;
    engine::Node* boy = nullptr;
    engine::Node* sitBoy = nullptr;
    engine::Node* flowerPanel = nullptr;
    engine::Node* bouquet = nullptr;
    engine::Node* dropTarget = nullptr;
    engine::Node* girlFlower = nullptr;
    engine::Node* eyeLens = nullptr;
    engine::Node* boyLens = nullptr;
    std::array<engine::Node*, 3> flowers{};
    std::array<engine::Node*, 2> popUps{};
    std::array<engine::Node*, 2> ringPops{};
    std::array<engine::Sprite*, 2> ringBoxes{};
    engine::Timeline* girlTimeline = nullptr;
    engine::Timeline* boyTimeline = nullptr;
    engine::Timeline* flowerTimeline = nullptr;
    std::array<engine::Timeline*, 2> popUpTimelines{};
    std::array<engine::Timeline*, 2> ringTimelines{};
    DragItem bouquetDrag;

    // The frame's two hint hands: over the bouquet, and over the princess's hand.
    engine::Sprite* bouquetHand() const { return hintHands.at(0); }
    engine::Sprite* targetHand() const { return hintHands.at(1); }

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2 point) override;
    void sceneTouchEnded(engine::Vec2 point) override;

private:
    void tapFlower(int i);
    void deliverBouquet();
    void tapRingBox(int i);
};
