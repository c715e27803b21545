#pragma once

#include "game/scenes/DragItem.h"
#include "game/scenes/MiniGame.h"

#include <array>

// Eating and dancing: a party. A girl asks for a flower and the friends talk; then six dishes are
// dragged to three mouths, three drinks tapped, and a music box switched on for a dance
// and off again before the to-do book ticks and the level-complete panel opens.
class GamePlayScenceEating : public MiniGame<GamePlayScenceEating> {
public:
    static constexpr int kDishes = 6;
    static constexpr int kItems = 9; // dishes 1..6, then drinks 7..9

    // The step chain; index 0 is item (dish) 1. A ready flag is set only by the previous
    // step's sequence and cleared when the player completes the step.
    bool flowerReady = false;
    std::array<bool, kItems> itemReady{};
    std::array<bool, kDishes> itemDragging{};
    bool musicOnReady = false;
    bool musicOffReady = false;
    // The music box plays in place of the background music.
    bool musicBoxPlaying = false;
    // The idle loops of the boy, girl 1, girl 2 and girl 3.
    std::array<engine::Action*, 4> idleLoops{};

    engine::Node* table = nullptr;
    engine::Timeline* tableTimeline = nullptr;
    std::array<engine::Node*, kItems> items{};
    std::array<engine::Node*, 3> girls{};
    std::array<engine::Timeline*, 3> girlTimelines{};
    engine::Node* boy = nullptr;
    engine::Timeline* boyTimeline = nullptr;
    std::array<engine::Node*, 3> mouths{};
    std::array<engine::Node*, 2> popups{};
    std::array<engine::Timeline*, 2> popupTimelines{};
    engine::Node* flower = nullptr;
    engine::Node* girlFlower = nullptr;
    engine::Node* musicBox = nullptr;
    engine::Node* musicNotes = nullptr;
    std::array<DragItem, kDishes> dishDrags;

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2 point) override;
    void sceneTouchEnded(engine::Vec2 point) override;
    void leaving() override;

private:
    void startIdleLoops();
    void stopIdleLoop(int character);
    void flowerSequence();
    void dishEaten(int i);
    void drinkTapped(int i);
    void musicOn();
    void musicOff();
    // Girl 3 walks back in from the left, or out again.
    void girlThreeComes();
    void girlThreeGoes();
};
