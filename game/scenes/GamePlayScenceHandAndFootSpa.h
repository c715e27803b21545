#pragma once

#include "game/scenes/DragItem.h"
#include "game/scenes/MiniGame.h"
#include "game/scenes/Rubbing.h"

#include <array>

// Hand and foot spa: a manicure and a pedicure. An instruction board shows three pages; then the same
// six steps are done on a hand and then on a foot: tap the half's button, brush a mask onto
// two patches, tap the shower, dry two wet patches with the towel, and cut the nails twice.
class GamePlayScenceHandAndFootSpa : public MiniGame<GamePlayScenceHandAndFootSpa> {
public:
    // Tools by index, shared by hand and foot.
    enum Tool { Brush, Shower, Towel, NailCutter };
    // One half of the work: its panel, the panel's shower and cutter with their timelines,
    // and its four patches (mask 1-2, wet 3-4).
    struct Half {
        engine::Node* panel = nullptr;
        engine::Timeline* panelTimeline = nullptr;
        engine::Node* shower = nullptr;
        engine::Timeline* showerTimeline = nullptr;
        engine::Node* cutter = nullptr;
        engine::Timeline* cutterTimeline = nullptr;
        std::array<engine::Node*, 4> patches{};
    };

    std::array<engine::Node*, 4> tools{};
    std::array<engine::Node*, 2> buttons{};
    // What each step 1 to 12 is started on: a button or a tool.
    std::array<engine::Node*, 13> stepNodes{};
    engine::Node* popUp = nullptr;
    engine::Timeline* popUpTimeline = nullptr;
    engine::Node* eyeClose = nullptr;
    Half hand, foot;

    // Step s (1 to 12) reacts while stepReady[s] is set; slot 0 is not used.
    std::array<bool, 13> stepReady{};
    // The tool of drag step 2, 4, 8 or 10 follows the finger.
    std::array<bool, 4> stepDragging{};
    // Per patch of a drag step, in step order: it has reached its final opacity.
    std::array<bool, 8> targetDone{};
    // All drag steps count on it and it is never reset.
    int rubCounter = 0;
    engine::Action* nailCutSound = nullptr;

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2 point) override;
    void sceneTouchEnded(engine::Vec2 point) override;

private:
    std::array<DragItem, 4> drags;

    void findHalf(Half& half, const char* panel, const char* file, const char* patch);
    // A step tapped; each runs its own sequence.
    void stepTapped(int step);
    void dragDone(int d);
    void runShower(Half& half, int nextStep);
    void startCutting(Half& half, const char* animation);
    void endCutting(Half& half);
};
