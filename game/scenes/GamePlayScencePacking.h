#pragma once

#include "game/scenes/DragItem.h"
#include "game/scenes/MiniGame.h"

#include <array>

// Packing: a bag packed for the trip. After the calendar the player drags eight things into
// the bag in order while the boy and the princess with the baby drop by, taps six burger
// pieces and four pizza toppings for the lunch box, then taps the lunch box into the bag;
// the bag closes, the book ticks page 9 and the panel follows.
class GamePlayScencePacking : public MiniGame<GamePlayScencePacking> {
public:
    // The step chain; index 0 is item, piece or topping 1 (index 8 of itemReady is the
    // lunch box, which is tapped). A ready flag is set only by the previous step's sequence
    // and cleared when the player completes the step.
    std::array<bool, 9> itemReady{};
    std::array<bool, 8> itemDragging{};
    std::array<bool, 6> burgerPieceReady{};
    std::array<bool, 4> pizzaToppingReady{};

    engine::Node* boy = nullptr;
    engine::Node* girl = nullptr;
    engine::Node* baby = nullptr;
    engine::Node* calendar = nullptr;
    engine::Node* bag = nullptr;
    engine::Node* closedBag = nullptr;
    engine::Node* makingBurger = nullptr;
    engine::Node* burgerMaking = nullptr;
    engine::Node* burgerGrid = nullptr;
    engine::Node* makingPizza = nullptr;
    std::array<engine::Node*, 9> items{};
    std::array<engine::Node*, 6> burgerPieces{};
    std::array<engine::Node*, 4> pizzaToppings{};
    engine::Timeline* boyTimeline = nullptr;
    engine::Timeline* girlTimeline = nullptr;
    engine::Timeline* calendarTimeline = nullptr;
    engine::Timeline* bagTimeline = nullptr;
    engine::Timeline* makingBurgerTimeline = nullptr;
    engine::Timeline* burgerMakingTimeline = nullptr;
    engine::Timeline* burgerGridTimeline = nullptr;
    engine::Timeline* makingPizzaTimeline = nullptr;
    std::array<DragItem, 8> itemDrags;

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2 point) override;
    void sceneTouchEnded(engine::Vec2 point) override;

private:
    void packItem(int i);
    void tapBurgerPiece(int i);
    void tapPizzaTopping(int i);
    void tapLunchBox();
};
