#pragma once

#include "game/scenes/DragItem.h"
#include "game/scenes/MiniGame.h"

#include <array>
#include <string>

// Playing: the princess plays in the garden. After her speech bubble the player taps the
// drawing board, colours five drawings with a brush in three steps and taps nine puzzle
// pieces into place; a closing story shows the couple grown old. There is no panel: the
// camera leads to the photo screen, home to the selection.
class GamePlayScencePlaying : public MiniGame<GamePlayScencePlaying> {
public:
    void onScreenShot(bool succeeded, const std::string& file) override;

    // The step chain; index 0 is colouring step 1, drawing 3 of step 3 and piece 1.
    bool boardReady = false;
    std::array<bool, 3> colourStepReady{};
    std::array<bool, 3> brushDragging{};
    std::array<bool, 3> drawingDone{};
    int rubCount = 0;
    std::array<bool, 9> pieceReady{};
    // The closing story has ended: the photo is what is left.
    bool storyOver = false;

    engine::Node* board = nullptr;
    engine::Node* boy = nullptr;
    engine::Node* oldgirl = nullptr;
    engine::Node* girl = nullptr;
    engine::Node* eyeLens = nullptr;
    engine::Node* playingbg = nullptr;
    engine::Node* gardenBoy = nullptr;
    engine::Node* football = nullptr;
    engine::Node* gardenEye = nullptr;
    std::array<engine::Node*, 2> butterflies{};
    engine::Node* popup = nullptr;
    engine::Node* colour = nullptr;
    engine::Node* brush = nullptr;
    std::array<engine::Node*, 5> drawings{};
    std::array<engine::Node*, 5> outlines{};
    engine::Node* puzzle = nullptr;
    std::array<engine::Node*, 9> pieces{};
    engine::Node* calendar = nullptr;

    engine::Timeline* girlTimeline = nullptr;
    engine::Timeline* treeTimeline = nullptr;
    engine::Timeline* popupTimeline = nullptr;
    engine::Timeline* colourTimeline = nullptr;
    engine::Timeline* puzzleTimeline = nullptr;
    engine::Timeline* calendarTimeline = nullptr;

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2 point) override;
    void sceneTouchEnded(engine::Vec2 point) override;
    void cameraTapped() override;
    std::vector<engine::Node*> hiddenForPhoto() override;
    void afterPhoto() override;
    void photoFailed() override { enableSceneTouch(); }
    bool stepsOver() const override { return storyOver; }

private:
    // One rubbing move over drawing d; true once the drawing is fully coloured.
    bool rub(int d);
    void colourStepDone(int step);
    void tapPiece(int i);
    void closingStory();

    std::array<DragItem, 3> brushDrags;
};
