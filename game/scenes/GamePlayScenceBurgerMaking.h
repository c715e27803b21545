#pragma once

#include "game/scenes/DragItem.h"
#include "game/scenes/MiniGame.h"

#include <array>
#include <string>

// Burger making: the princess cooks a meal. Oil is poured into a pan and three nuggets dragged
// into it, the stove is switched on and off, a burger is stacked from six pieces tapped in
// order, and a milkshake is made from milk and three fruits dragged into the blender.
class GamePlayScenceBurgerMaking : public MiniGame<GamePlayScenceBurgerMaking> {
public:
    // The step chain. Index 0 is nugget, ingredient or fruit 1. A ready flag is set only by
    // the previous step's sequence and cleared when the player completes the step.
    bool oilBottleReady = false;
    std::array<bool, 3> nuggetReady{};
    std::array<bool, 3> nuggetDragging{};
    std::array<bool, 3> nuggetInPan{};
    bool stoveOnReady = false;
    bool stoveOffReady = false;
    std::array<bool, 6> ingredientReady{};
    bool milkBoxReady = false;
    std::array<bool, 3> fruitReady{};
    std::array<bool, 3> fruitDragging{};
    bool blenderOnReady = false;
    bool blenderOffReady = false;

    engine::Node* girl = nullptr;
    engine::Node* eyeLens = nullptr;
    engine::Node* menu = nullptr;
    engine::Node* oilBottle = nullptr;
    engine::Node* grid = nullptr;
    engine::Node* burgerPlate = nullptr;
    engine::Node* milkShake = nullptr;
    engine::Timeline* girlTimeline = nullptr;
    engine::Timeline* menuTimeline = nullptr;
    engine::Timeline* oilBottleTimeline = nullptr;
    engine::Timeline* gridTimeline = nullptr;
    engine::Timeline* burgerPlateTimeline = nullptr;
    engine::Timeline* milkShakeTimeline = nullptr;
    std::array<engine::Node*, 3> nuggets{};
    engine::Node* oil = nullptr;
    engine::Node* stoveButton = nullptr;
    std::array<engine::Node*, 2> fires{};
    std::array<engine::Node*, 6> ingredients{};
    engine::Node* milkBox = nullptr;
    std::array<engine::Node*, 3> fruits{};
    engine::Node* blenderOpening = nullptr;
    engine::Node* blenderButton = nullptr;
    std::array<DragItem, 3> nuggetDrags;
    std::array<DragItem, 3> fruitDrags;

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2 point) override;
    void sceneTouchEnded(engine::Vec2 point) override;

private:
    void pourOil();
    void stoveOn();
    void stoveOff();
    void tapIngredient(int i);
    void openMilkBox();
    void blenderOn();
    void blenderOff();
    void nuggetInOil(int i);
    void fruitInBlender(int i);
};
