/*
 * Plays the wedding scene through simulated touches on a stepped clock and checks it by its fields
 * and by the event log. Where a check reads the log, a mark is taken before the touch and only
 * entries since that mark are asked for, so earlier sounds and animations do not count. The first
 * test plays its way from the start of the scene; later ones set ready flags and positions by hand
 * to begin at a later step.
 */
#include "PackSceneFixture.h"

#include "game/scenes/GamePlayScencePacking.h"
#include "game/scenes/GamePlayScenceWedding.h"

using engine::Vec2;

namespace {

using WeddingTest = PackSceneFixture<GamePlayScenceWedding>;

TEST_F(WeddingTest, FlowersCountOnlyInTheirTurnAndOnce) {
    GamePlayScenceWedding* w = start();
    ASSERT_NE(w, nullptr);
    advance(13.9);
    std::size_t early = mark();
    tap(centre(w->flowers[0]));
    EXPECT_TRUE(logged("anim-pause", "file", early).empty()) << "the card is not armed yet";
    // The early tap has used one frame of the wait, hence the subtraction: 13.9 + 0.5 puts the
    // arming at 14.4 seconds.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return w->flowerReady[0]; }), 0.5 - kFrame);

    std::size_t from = mark();
    tap(centre(w->flowers[1]));
    tap(centre(w->flowers[2]));
    EXPECT_TRUE(logged("anim", "name", from).empty()) << "flowers 2 and 3 wait for flower 1";
    tap(centre(w->flowers[0]));
    EXPECT_EQ(logged("anim", "name", from), (std::vector<std::string>{"flowermove1"}));
    EXPECT_EQ(logged("anim-pause", "file", from), (std::vector<std::string>{"weddingMakingFlower.csb"}))
        << "the card's hint stops while flower 1 moves";
    tap(centre(w->flowers[0]));
    EXPECT_EQ(count(logged("anim", "name", from), "flowermove1"), 1u) << "a second tap during the move";
    // Two taps on flower 1, the one that started the move and the ignored one, have each spent a
    // frame of its 1.5 seconds.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return w->flowerReady[1]; }), 1.5 - 2 * kFrame);
    EXPECT_EQ(logged("anim", "name", from).back(), "FlowerAni2");

    tap(centre(w->flowers[1]));
    advance(1.5);
    ASSERT_TRUE(w->flowerReady[2]);
    tap(centre(w->flowers[2]));
    advance(1.5);
    EXPECT_FALSE(w->boy->isVisible());
    EXPECT_TRUE(w->sitBoy->isVisible());
    EXPECT_TRUE(w->bouquet->isVisible());
    EXPECT_FALSE(w->bouquetReady);
    // The tap's frame and the 1.5 seconds above are already spent, so the bouquet is armed 4
    // seconds after flower 3 is tapped.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return w->bouquetReady; }), 2.5 - kFrame);
    EXPECT_TRUE(w->bouquetHand()->isVisible());
    EXPECT_FALSE(w->targetHand()->isVisible());
}

// The let-go itself is in LetGoTest, beside every scene's other dragged items.
TEST_F(WeddingTest, ABouquetLetGoShowsItsOwnHandAgainAndIsGivenOnTheMoveThatMeetsHer) {
    GamePlayScenceWedding* w = start();
    w->bouquet->setVisible(true);
    down(centre(w->bouquet));
    EXPECT_FALSE(w->bouquetDragging) << "not armed yet";
    up();
    w->bouquetReady = true;
    w->bouquetHand()->setVisible(true);
    // A lifted finger and a cancelled touch must end the drag alike, and the second pass shows
    // that the bouquet can be picked up again after the first.
    for (bool cancelled : {false, true}) {
        std::size_t from = mark();
        down(centre(w->bouquet));
        EXPECT_TRUE(w->bouquetDragging);
        EXPECT_EQ(logged("effect", "file", from), (std::vector<std::string>{"sounds/flower-touch.mp3"}));
        EXPECT_FALSE(w->bouquetHand()->isVisible());
        EXPECT_TRUE(w->targetHand()->isVisible());
        frames(1);
        // A point away from the drop target, so the bouquet is not given and stays armed.
        move({620, 520});
        cancelled ? cancel() : up();
        EXPECT_TRUE(w->bouquetHand()->isVisible());
        advance(0.3);
    }

    // Given while moving, before the finger lifts; lifting it afterwards changes nothing.
    down(centre(w->bouquet));
    frames(1);
    move(centre(w->dropTarget));
    EXPECT_FALSE(w->bouquet->isVisible());
    EXPECT_TRUE(w->girlFlower->isVisible());
    EXPECT_FALSE(w->bouquetReady || w->bouquetDragging);
    EXPECT_FALSE(w->targetHand()->isVisible());
    up();
    // Both let-goes above brought this hand back; once the bouquet is given, the lift must not.
    EXPECT_FALSE(w->bouquetHand()->isVisible());
    advance(2);
    EXPECT_TRUE(w->boy->isVisible());
    EXPECT_FALSE(w->sitBoy->isVisible());
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return w->ringBoxReady[0]; }), 2.5);
}

TEST_F(WeddingTest, TheSecondRingLeadsToPanelEightSeventeenAndAHalfSecondsLater) {
    GamePlayScenceWedding* w = start();
    frames(1);
    w->stopAllActions(); // no introduction beside the finale
    // Ring card 1 is put in view so that its unset ready flag, not its position, is what makes the
    // tap do nothing.
    w->ringPops[0]->setPosition(0, 0);
    std::size_t early = mark();
    tap(centre(w->ringBoxes[0]));
    EXPECT_TRUE(logged("anim-pause", "file", early).empty()) << "ring box 1 is not armed";
    // Ring card 2 in view and armed, as its sequence leaves it.
    w->ringPops[0]->setPosition(0, -720);
    w->ringPops[1]->setPosition(0, 0);
    w->ringBoxReady[1] = true;

    std::size_t from = mark();
    tap(centre(w->ringBoxes[1]));
    // Cleared by the tap itself, before the finale has run.
    EXPECT_FALSE(w->ringBoxReady[1]);
    // The box stops its call for a tap, shows ring 2 and moves it onto her finger.
    EXPECT_EQ(w->ringBoxes[1]->getPictureName(), "weddingRing/2.png");
    EXPECT_EQ(logged("anim-pause", "file", from), (std::vector<std::string>{"weddingRing2.csb"}));
    EXPECT_EQ(played("weddingRing2.csb", from), (std::vector<std::string>{"MoveingRing"}));
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return panel(w) != nullptr; }), 17.5 - kFrame);
    EXPECT_EQ(played("WeddingProposal.csb", from),
              (std::vector<std::string>{"removeRingpop2", "BoyComeAgain", "boyout"}));
    EXPECT_EQ(played("WeddingPop1.csb", from), (std::vector<std::string>{"Boylip1"}));
    EXPECT_EQ(played("Book1.csb", from), (std::vector<std::string>{"TickAni"}));
    auto effects = logged("effect", "file", from);
    EXPECT_EQ(count(effects, "sounds/weedingat-last.mp3"), 1u);
    EXPECT_EQ(count(effects, "sounds/tick-sound.mp3"), 1u);
    EXPECT_EQ(logged("effects-stop", "ev", from).size(), 1u) << "finishing stops the looping tick";
    EXPECT_EQ(panel(w)->sceneNumber, 8);
    EXPECT_EQ(w->homeButton->getScale(), 0);
    EXPECT_EQ(w->nextButton->getScale(), 0);
}

TEST_F(WeddingTest, NextInTheLastHalfSecondBuildsNoPanelAndLeavesPackingsStartSound) {
    GamePlayScenceWedding* w = start();
    frames(1);
    w->stopAllActions();
    w->ringPops[1]->setPosition(0, 0);
    w->ringBoxReady[1] = true;
    tap(centre(w->ringBoxes[1]));
    // Stops at 17.2 seconds plus the tap's frame, just under 0.3 before the panel is due; the 1.5
    // seconds after the next button then run well past that moment.
    advance(17.5 - 0.3);
    ASSERT_EQ(panel(w), nullptr);
    const std::size_t from = mark();
    tap(centre(w->nextButton));
    advance(1.5);
    // Asked of the log and not of w, since the scene may be gone after the change.
    EXPECT_TRUE(count(logged("layout", "file", from), "levelUpMenu.csb") == 0) << "no panel on the old scene";
    auto effects = logged("effect", "file", from);
    ASSERT_EQ(count(effects, "sounds/packingstart.mp3"), 1u);
    // The finale ends with a stop of its own, so a second entry here would mean it had still run
    // and could have cut off the start sound.
    EXPECT_EQ(logged("effects-stop", "ev", from).size(), 1u) << "only the next button's";
    EXPECT_NE(running<GamePlayScencePacking>(), nullptr);
}

TEST_F(WeddingTest, BothLensesFollowTheFingerAndRestWhenItLifts) {
    GamePlayScenceWedding* w = start();
    // The indexing below relies on this: entry 0 belongs to eyeLens, entry 1 to boyLens.
    ASSERT_EQ(w->eyes.size(), 2u);
    down({100, 600});
    EXPECT_NE(w->eyeLens->getPosition(), w->eyes[0].rest);
    EXPECT_NE(w->boyLens->getPosition(), w->eyes[1].rest);
    up();
    // No time is advanced after the lift, so the lenses must be back at once and exactly, not
    // eased home.
    EXPECT_EQ(w->eyeLens->getPosition(), w->eyes[0].rest);
    EXPECT_EQ(w->boyLens->getPosition(), w->eyes[1].rest);
}

} // namespace
