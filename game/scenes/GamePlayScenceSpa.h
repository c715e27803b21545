#pragma once

#include "game/scenes/DragItem.h"
#include "game/scenes/MiniGame.h"
#include "game/scenes/Rubbing.h"

#include <array>

// Spa: the princess at the spa. Seven tools slide in one after the other: the comb,
// soap, face scrub and towel are rubbed over her and fade an overlay in or out; the
// shampoo, the shower (twice) and the steamer are tapped and play a timed effect.
class GamePlayScenceSpa : public MiniGame<GamePlayScenceSpa> {
public:
    // Tools by index: comb, shampoo, soap, shower, scrub, towel, steamer.
    enum Tool { Comb, Shampoo, Soap, Shower, Scrub, Towel, Steamer };

    std::array<engine::Node*, 7> tools{};
    // Overlays 1 to 4: tangles, lather, face mask, wetness.
    std::array<engine::Node*, 4> targets{};
    std::array<bool, 7> toolReady{};
    std::array<bool, 7> toolDragging{};
    bool secondShowerReady = false;
    // Counted over all four rubbing steps and never reset, so the rub sound keeps its beat
    // from one tool to the next.
    int rubCounter = 0;

    engine::Node* shampooFall = nullptr;
    engine::Node* showerFall = nullptr;
    engine::Node* smoke = nullptr;
    engine::Node* eyeClose = nullptr;
    engine::Timeline* shampooTimeline = nullptr;
    engine::Timeline* showerTimeline = nullptr;

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2 point) override;
    void sceneTouchEnded(engine::Vec2 point) override;

private:
    // The drag tools in the order their touches are tested: comb, soap, scrub, towel.
    std::array<DragItem, 4> drags;

    bool pick(int d, engine::Vec2 point);
    void rubbed(int d);
    void pourShampoo();
    void runShower(bool second);
    void runSteamer();
};
