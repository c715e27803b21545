#pragma once

#include "game/scenes/DragItem.h"
#include "game/scenes/MiniGame.h"
#include "game/scenes/Rubbing.h"

#include <array>

// Room cleaning: the princess's room tidied in four stages. Four paper scraps go into the
// dustbin, three brushes rub dirty spots away, then a pencil box and a flower box are
// tapped open and their pencils and flowers tapped into place.
class GamePlayScenceRoomCleaning : public MiniGame<GamePlayScenceRoomCleaning> {
public:
    // The step chain. Index 0 is paper, brush, pencil or flower 1. A ready flag is set
    // only by the previous step's sequence and cleared when the player completes the step.
    std::array<bool, 4> paperReady{};
    std::array<bool, 4> paperDragging{};
    std::array<bool, 3> brushReady{};
    std::array<bool, 3> brushDragging{};
    std::array<int, 3> rubCount{};
    std::array<bool, 2> spotClean{}; // spot 3, spot 4
    bool pencilBoxReady = false;
    bool flowerBoxReady = false;
    std::array<bool, 4> pencilReady{};
    std::array<bool, 3> boxFlowerReady{};

    engine::Node* girl = nullptr;
    engine::Node* dustbin = nullptr;
    engine::Node* flower = nullptr;
    engine::Node* flowerBox = nullptr;
    engine::Node* pencilBox = nullptr;
    engine::Timeline* girlTimeline = nullptr;
    engine::Timeline* dustbinTimeline = nullptr;
    engine::Timeline* flowerTimeline = nullptr;
    engine::Timeline* flowerBoxTimeline = nullptr;
    engine::Timeline* pencilBoxTimeline = nullptr;
    std::array<engine::Node*, 4> papers{};
    std::array<engine::Node*, 4> spots{};
    std::array<engine::Node*, 3> brushes{};
    std::array<engine::Node*, 4> boxes{};
    std::array<engine::Node*, 4> pencils{};
    std::array<engine::Node*, 3> flowers{};
    std::array<DragItem, 4> paperDrags;
    std::array<DragItem, 3> brushDrags;

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2 point) override;
    void sceneTouchEnded(engine::Vec2 point) override;

private:
    void deliverPaper(int i);
    void brushFinished(int i);
    // One rubbing move of brush b over a spot; true once the spot is clean.
    bool rub(int b, engine::Node* spot);
    // An open box in place of the closed one; its first item is armed a second later.
    void openBox(engine::Node* closed, engine::Node* open, const char* effect, engine::Timeline* openTimeline,
                 const char* firstHint, bool& firstReady);
    // The pencils and flowers are tapped into their boxes alike.
    static TapRun boxRun(engine::Timeline* box);
    void tapPencil(int i);
    void tapFlower(int i);
};
