/*
 * Plays the burger making scene through simulated touches and time, from the introduction over
 * frying, stacking and the milkshake to the closing panel. Progress is held in the scene's ready
 * flags: a step's flag arms an item, a tap or drop uses it up, and a timed sequence arms the next.
 * Tests either play up to a step or jump there by setting a timeline frame and a flag by hand.
 * Results are read from node states and from the event log, where mark() gives the position from
 * which later entries are compared. Expected times are often shortened by kFrame, because a tap
 * itself takes a frame.
 */
#include "RoomSceneFixture.h"

#include "game/scenes/GamePlayScenceBurgerMaking.h"
#include "game/screens/LevelUp.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Burger making on the asset pack (its layouts are not among the room's fixtures).
class BurgerMakingTest : public RoomSceneFixture {
protected:
    GamePlayScenceBurgerMaking* startBurger() { return start<GamePlayScenceBurgerMaking>(); }
    GamePlayScenceBurgerMaking* burger() const { return running<GamePlayScenceBurgerMaking>(); }
    // A step under test without the introduction's sequence running beside it.
    GamePlayScenceBurgerMaking* startWithoutIntroduction() {
        GamePlayScenceBurgerMaking* b = startBurger();
        b->stopAllActions();
        return b;
    }
    // Positions reached by move actions carry rounding errors, so they are compared within 1e-6.
    static bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; }
    // Gives an empty string for a null node or one that is not a sprite, since the cast yields
    // null for both.
    static std::string picture(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite ? sprite->getPictureName() : "";
    }
    // The introduction, the oil poured and the nuggets armed.
    void armNuggets(GamePlayScenceBurgerMaking* b) {
        // secondsUntil runs the scene until the condition holds and returns the time that took, so
        // this line both waits and checks the length of the introduction.
        ASSERT_DOUBLE_EQ(secondsUntil([&] { return b->oilBottleReady; }), 8.0);
        tap(centre(b->oilBottle));
        ASSERT_FALSE(b->oilBottleReady);
        // The nuggets are armed 4 s after the bottle was tapped, and the tap has already used one
        // frame of that.
        ASSERT_DOUBLE_EQ(secondsUntil([&] { return b->nuggetReady[0]; }), 4.0 - kFrame);
        ASSERT_TRUE(b->nuggetReady[1] && b->nuggetReady[2]);
    }
    void dropInPan(GamePlayScenceBurgerMaking* b, int i) {
        // The predicate tells dragUntil that the nugget has been picked up.
        dragUntil(b->nuggets[i], centre(b->oil), [&] { return b->nuggetDragging[i]; });
    }
    // The milkshake things in place, fruit 1 armed, as the milk box's sequence leaves them.
    void armFruit(GamePlayScenceBurgerMaking* b) {
        b->milkShakeTimeline->gotoFrameAndPause(170);
        b->fruitReady[0] = true;
    }
    // Moves a held item along a path of points, one a frame.
    void moveThrough(std::initializer_list<Vec2> points) {
        for (Vec2 p : points) {
            // The frame comes before the move, so the press and every move fall on separate
            // frames.
            frames(1);
            move(p);
        }
    }
};

TEST_F(BurgerMakingTest, TheIntroductionShowsTheMenuThenBringsTheOilThingsAndArmsTheBottle) {
    GamePlayScenceBurgerMaking* b = startBurger();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->milkShake->getLocalZOrder(), 1);
    EXPECT_EQ(b->eyes.size(), 1u);
    EXPECT_EQ(b->eyes[0].node->getName(), "eyelens");
    EXPECT_EQ(picture(b->tickBookPage), "TickBook/3.png");
    // These waits add up: the checks stand at 2 s, 6 s and 8 s after the start.
    advance(2);
    EXPECT_TRUE(near(b->menu->getPosition(), {365.96, 200.34})) << "an elastic move of 1 s from 1 s";
    advance(4);
    EXPECT_TRUE(near(b->menu->getPosition(), {365.96, 668.55})) << "off the top from 5 s";
    EXPECT_EQ(logged("anim", "name"),
              (std::vector<std::string>{"Breath", "TickAnimation", "lipandHair", "OilThingComing"}));
    EXPECT_FALSE(b->oilBottleReady);
    advance(2);
    EXPECT_TRUE(b->oilBottleReady);
    EXPECT_EQ(logged("anim", "name").back(), "BottleAni");
}

// The let-go itself is in LetGoTest, beside every scene's other dragged items.
TEST_F(BurgerMakingTest, ANuggetInTheFingerStopsPulsingAndGoesIntoThePanOnTheMoveThatMeetsTheOil) {
    GamePlayScenceBurgerMaking* b = startBurger();
    armNuggets(b);
    engine::Node* nugget = b->nuggets[0];
    frames(10);
    ASSERT_GT(nugget->getNumberOfRunningActions(), 0u) << "pulsing while armed";
    // Pressed and not released, so the checks below see the nugget while it is held.
    down(centre(nugget));
    ASSERT_TRUE(b->nuggetDragging[0]);
    EXPECT_EQ(nugget->getNumberOfRunningActions(), 0u) << "the pulse stops in the finger";
    // The pulse changes the scale, so picking up has to restore it and not just stop the action.
    EXPECT_EQ(nugget->getScale(), 1.0);
    EXPECT_TRUE(b->hintHand->isVisible());
    // Let go away from the oil. The 2 s that follow give the nugget time to return before it is
    // picked up again.
    up();
    advance(2);
    // Delivered by the move that meets the oil, before the finger lifts.
    std::size_t from = mark();
    down(centre(nugget));
    moveThrough({centre(b->oil)});
    EXPECT_FALSE(b->nuggetReady[0]);
    EXPECT_TRUE(b->nuggetInPan[0]);
    EXPECT_EQ(logged("effect", "file", from), (std::vector<std::string>{"sounds/nugets-put-in-bowl.mp3"}));
    up();
    advance(0.8);
    EXPECT_EQ(nugget->getPosition(), (Vec2{771.49, 278.17})) << "dropped in over 0.5 s and 0.3 s";
    down(centre(nugget));
    EXPECT_FALSE(b->nuggetDragging[0]) << "a nugget in the pan stays there";
    up();
}

TEST_F(BurgerMakingTest, TheStoveComesOnlyAfterTheThirdNuggetWhateverTheOrder) {
    // A different nugget comes last in each order, so none of them can be the one that arms the
    // stove by itself.
    const std::array<int, 3> orders[] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    // Indexed by nugget, not by turn: where one lands must not depend on when it was dropped.
    const Vec2 landing[3] = {{771.49, 278.17}, {829.33, 278.17}, {731.01, 278.17}};
    for (const auto& order : orders) {
        GamePlayScenceBurgerMaking* b = startBurger();
        b->layoutTimeline->gotoFrameAndPause(90); // the stove in its place
        armNuggets(b);
        for (int k = 0; k < 3; ++k) {
            const int i = order[k];
            dropInPan(b, i);
            // The third drop clears all three flags at once, so nuggetInPan cannot be checked in
            // the last round.
            ASSERT_TRUE(b->nuggetInPan[i] || k == 2) << "nugget " << i + 1;
            if (k < 2) {
                // Waits longer than the 1 s that arming takes after the third nugget, so a stove
                // armed too early would show here.
                advance(2);
                std::size_t from = mark();
                tap(centre(b->stoveButton));
                EXPECT_FALSE(b->stoveOnReady);
                EXPECT_TRUE(logged("effect", "file", from).empty()) << "the stove is not armed yet";
            }
        }
        EXPECT_EQ(b->nuggetInPan, (std::array<bool, 3>{})) << "cleared when all three are in";
        EXPECT_EQ(b->hintHand->getPosition().x, 774.13);
        EXPECT_DOUBLE_EQ(secondsUntil([&] { return b->stoveOnReady; }), 1.0);
        EXPECT_TRUE(b->hintHand->isVisible());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(b->nuggets[i]->getPosition(), landing[i]);
        }
    }
}

// The two switches: tapped on, they answer the second tap only after their wait.
struct Switch {
    // Pointers to members let one test body drive both switches. `onReady` allows the first tap
    // and `offReady` the second.
    const char* name;
    bool GamePlayScenceBurgerMaking::*onReady;
    bool GamePlayScenceBurgerMaking::*offReady;
    engine::Node* GamePlayScenceBurgerMaking::*button;
    // The picture shown after the first tap, while the switch is running. For the stove that is
    // offbtn.png, and onbtn.png returns after the second tap.
    const char* onPicture;
    const char* offPicture;
    const char* sound;
    double wait;
};

TEST_F(BurgerMakingTest, EachSwitchAnswersItsSecondTapOnlyAfterItsWait) {
    const Switch switches[] = {
        {"stove", &GamePlayScenceBurgerMaking::stoveOnReady, &GamePlayScenceBurgerMaking::stoveOffReady,
         &GamePlayScenceBurgerMaking::stoveButton, "MakingBurger/offbtn.png", "MakingBurger/onbtn.png",
         "sounds/stove-1.mp3", 5},
        {"blender", &GamePlayScenceBurgerMaking::blenderOnReady, &GamePlayScenceBurgerMaking::blenderOffReady,
         &GamePlayScenceBurgerMaking::blenderButton, "MakingBurger/butn(1).png", "MakingBurger/butn2.png",
         "sounds/grander.mp3", 4},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        // The introduction would also change the hint hand, whose visibility is checked below.
        GamePlayScenceBurgerMaking* b = startWithoutIntroduction();
        // Jumps both timelines to frames where the buttons can be tapped, whichever switch this
        // round uses.
        b->layoutTimeline->gotoFrameAndPause(90);
        b->milkShakeTimeline->gotoFrameAndPause(220);
        // The dot binds tighter than ->*, so this takes the member pointer from s first and then
        // applies it to b.
        engine::Node* button = b->*s.button;
        b->*s.onReady = true;
        b->hintHand->setVisible(true);
        std::size_t from = mark();
        tap(centre(button));
        EXPECT_EQ(picture(button), s.onPicture);
        EXPECT_FALSE(b->hintHand->isVisible());
        // The sound loops, so it goes on until the second tap stops the effects.
        EXPECT_EQ(logged("effect", "loop", from), (std::vector<std::string>{"true"}));
        EXPECT_EQ(logged("effect", "file", from), (std::vector<std::string>{s.sound}));

        // For the stove this is 2.5 s of its 5 s wait. With the two taps' frames, 2.5 s less two
        // frames remain.
        advance(s.wait / 2);
        from = mark();
        tap(centre(button));
        EXPECT_TRUE(logged("effects-stop", "ev", from).empty()) << "a tap in the wait does nothing";
        EXPECT_EQ(picture(button), s.onPicture);
        EXPECT_FALSE(b->*s.offReady);
        const double waited = s.wait / 2 + 2 * kFrame; // and the two taps' frames
        EXPECT_NEAR(secondsUntil([&] { return b->*s.offReady; }), s.wait - waited, 1e-9);
        EXPECT_TRUE(b->hintHand->isVisible());

        from = mark();
        tap(centre(button));
        EXPECT_EQ(logged("effects-stop", "ev", from).size(), 1u);
        EXPECT_EQ(picture(button), s.offPicture);
        EXPECT_FALSE(b->*s.offReady);
        EXPECT_FALSE(b->hintHand->isVisible());
    }
}

TEST_F(BurgerMakingTest, TheStoveFriesTheNuggetsAndSwitchedOffServesThemAndBringsTheBurger) {
    GamePlayScenceBurgerMaking* b = startWithoutIntroduction();
    b->layoutTimeline->gotoFrameAndPause(90);
    b->stoveOnReady = true;
    tap(centre(b->stoveButton));
    EXPECT_TRUE(b->fires[0]->isVisible());
    EXPECT_GT(b->oil->getNumberOfRunningActions(), 0u) << "the oil bubbles";
    // With the tap's frame this stops one frame short of 2 s, so the next frame is the one on
    // which the pictures must change.
    advance(2 - 2 * kFrame);
    EXPECT_EQ(picture(b->nuggets[0]), "MakingBurger/nugget.png");
    frames(1);
    for (engine::Node* nugget : b->nuggets) {
        EXPECT_EQ(picture(nugget), "MakingBurger/nagtsfry.png");
    }
    EXPECT_TRUE(b->fires[1]->isVisible());
    // 2 s and 3 s make the stove's wait of 5 s, after which it can be switched off.
    advance(3);
    ASSERT_TRUE(b->stoveOffReady);

    // The nuggets were never dragged into the pan here, so they get a known start: a lift of 100
    // must then end at (700, 400).
    for (engine::Node* nugget : b->nuggets) {
        nugget->setPosition(700, 300);
    }
    std::size_t from = mark();
    tap(centre(b->stoveButton));
    EXPECT_FALSE(b->fires[0]->isVisible());
    EXPECT_EQ(b->oil->getNumberOfRunningActions(), 0u);
    // The wait of 1 s and the lift of 0.3 s, less the frame that the tap took.
    advance(1.3 - kFrame);
    EXPECT_TRUE(near(b->nuggets[0]->getPosition(), {700, 400})) << "lifted by 100 in 0.3 s after 1 s";
    // Brings the time since the tap to 3.4 s, when the nuggets lie in their serving places.
    advance(2.1);
    EXPECT_TRUE(near(b->nuggets[0]->getPosition(), {238.02, 156.32}));
    EXPECT_TRUE(near(b->nuggets[1]->getPosition(), {268.79, 123.64}));
    EXPECT_TRUE(near(b->nuggets[2]->getPosition(), {331.98, 142.15}));
    EXPECT_TRUE(b->fires[1]->isVisible());
    // The first piece is armed 9 s after the stove was switched off; 3.4 s of that have passed, so
    // 5.6 s remain.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return b->ingredientReady[0]; }), 9 - 3.4);
    EXPECT_FALSE(b->fires[1]->isVisible());
    EXPECT_EQ(played("MakingBurger.csb", from),
              (std::vector<std::string>{"RemoveOilThing", "BurgerMakingComing"}));
    EXPECT_EQ(played("MakingBurgerGrid.csb", from), (std::vector<std::string>{"burger1"}));
    EXPECT_EQ(logged("effect", "file", from),
              (std::vector<std::string>{"sounds/when-nugets-done.mp3", "sounds/burger-making-start.mp3"}));
}

TEST_F(BurgerMakingTest, EachTapCountsOnceAndOnlyInItsTurn) {
    GamePlayScenceBurgerMaking* b = startBurger();
    armNuggets(b);
    // armNuggets has already tapped the bottle once, so this is the second tap and must pour
    // nothing.
    tap(centre(b->oilBottle));
    EXPECT_EQ(count(logged("anim", "name"), "OilDrop"), 1u) << "the oil is poured once";

    b->layoutTimeline->gotoFrameAndPause(240); // the tray in its place
    b->ingredientReady[0] = true;
    // The pieces are children of the grid, so their place on the screen is found through it and
    // not from their own positions.
    auto tapPiece = [&](int i) { tap(b->getChildRect(b->grid, b->ingredients[i]).center()); };
    std::size_t from = mark();
    // Piece 1 is armed, so a tap on piece 2 comes before its turn.
    tapPiece(1);
    EXPECT_TRUE(played("MakingBurgerItem.csb", from).empty()) << "piece 2 before piece 1 does nothing";
    // Of these three taps only the first counts: the second finds piece 1 used up, and the third
    // finds piece 2 not armed yet.
    tapPiece(0);
    tapPiece(0);
    tapPiece(1);
    EXPECT_EQ(played("MakingBurgerItem.csb", from), (std::vector<std::string>{"fall_0"}));
    EXPECT_EQ(logged("anim-pause", "frame", from), (std::vector<std::string>{"30"}));
    // The 1.5 s run from the tap that counted, and that tap and the two ignored ones took a frame
    // each.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return b->ingredientReady[1]; }), 1.5 - 3 * kFrame)
        << "three taps' frames";
    for (int i = 1; i < 6; ++i) {
        // Zero seconds means that the piece was already armed on entry, as the wait before this
        // round ended on that condition.
        ASSERT_DOUBLE_EQ(secondsUntil([&] { return b->ingredientReady[i]; }), 0) << "piece " << i + 1;
        tapPiece(i);
        EXPECT_FALSE(b->ingredientReady[i]);
        // The sixth piece has no successor; it leads to the milk box instead, checked after the
        // loop.
        if (i < 5) {
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return b->ingredientReady[i + 1]; }), 1.5 - kFrame);
        }
    }
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return b->milkBoxReady; }), 6.5 - kFrame);
    EXPECT_EQ(count(played("MakingBurgerItem.csb", from), "fall_5"), 1u);

    from = mark();
    // The second tap falls within the sequence started by the first and must not start it again.
    tap(centre(b->milkBox));
    tap(centre(b->milkBox));
    EXPECT_EQ(played("MakingMilkShake.csb", from), (std::vector<std::string>{"MilkDrop"}));
    EXPECT_EQ(b->hintHand->getPosition().x, 313);
    // The fruit is armed 3 s after the first tap, and two frames have gone to the two taps.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return b->fruitReady[0]; }), 3 - 2 * kFrame);
}

// The let-go itself is in LetGoTest, beside every scene's other dragged items.
TEST_F(BurgerMakingTest, AFruitPickedUpPausesTheShakeAndCaughtOnItsWayBackStaysInTheFinger) {
    GamePlayScenceBurgerMaking* b = startWithoutIntroduction();
    armFruit(b);
    engine::Node* fruit = b->fruits[0];
    std::size_t from = mark();
    down(centre(fruit));
    // armFruit left the timeline at frame 170 before the mark, so this pause at 220 comes from the
    // pick-up.
    EXPECT_EQ(logged("anim-pause", "frame", from), (std::vector<std::string>{"220"}));
    EXPECT_TRUE(b->hintHand->isVisible());
    up();
    advance(0.3);

    // Caught on its way back it stays in the finger, and no hint plays while it is held.
    down(centre(fruit));
    moveThrough({{600, 100}});
    up();
    // Short enough that the fruit is still on its way back when it is pressed again.
    advance(0.1);
    from = mark();
    down(centre(fruit));
    ASSERT_TRUE(b->fruitDragging[0]);
    // Held for half a second: a return or hint still running would show up as an animation in this
    // time.
    advance(0.5);
    EXPECT_TRUE(played("MakingMilkShake.csb", from).empty());
    // The move that meets the opening delivers the fruit while the finger is still down, so it is
    // hidden before up().
    moveThrough({centre(b->blenderOpening)});
    EXPECT_FALSE(fruit->isVisible());
    EXPECT_FALSE(b->fruitReady[0]);
    EXPECT_EQ(played("MakingMilkShake.csb", from), (std::vector<std::string>{"fruitDrop1"}));
    up();
    // The next fruit follows 1 s after the drop. No frame is taken off, since the clock has not
    // moved since that move.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return b->fruitReady[1]; }), 1.0);
    EXPECT_EQ(played("MakingMilkShake.csb", from).back(), "fruitAni2");
}

TEST_F(BurgerMakingTest, TheLastFruitArmsTheBlenderAndTheShakeEndsWithPanelThreeEffectsStillPlaying) {
    GamePlayScenceBurgerMaking* b = startWithoutIntroduction();
    // Skips the first two fruits: the timeline is set to a later frame and the third fruit is
    // armed by hand.
    b->milkShakeTimeline->gotoFrameAndPause(365);
    b->fruitReady[2] = true;
    dragUntil(b->fruits[2], centre(b->blenderOpening), [&] { return b->fruitDragging[2]; });
    EXPECT_EQ(b->hintHand->getPosition(), (Vec2{313.01, 258.95}));
    // The hand is already at its place by the blender but stays hidden until the blender is armed
    // a second later.
    EXPECT_FALSE(b->hintHand->isVisible());
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return b->blenderOnReady; }), 1.0);
    EXPECT_TRUE(b->hintHand->isVisible());

    tap(centre(b->blenderButton));
    // The blender's full wait of 4 s, after which a second tap can switch it off.
    advance(4);
    ASSERT_TRUE(b->blenderOffReady);
    std::size_t from = mark();
    tap(centre(b->blenderButton));
    // The panel opens 11.5 s after the blender was switched off, less the tap's own frame.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return panel() != nullptr; }), 11.5 - kFrame);
    EXPECT_EQ(played("MakingMilkShake.csb", from), (std::vector<std::string>{"DropJuice"}));
    EXPECT_EQ(played("Book1.csb", from), (std::vector<std::string>{"TickAni"}));
    auto effects = logged("effect", "file", from);
    EXPECT_EQ(effects, (std::vector<std::string>{"sounds/pouring-liquid.mp3", "sounds/when-shake-done.mp3"}));
    // One stop for the blender, one a second into the pour, none when the panel opens.
    EXPECT_EQ(logged("effects-stop", "ev", from).size(), 2u);
    EXPECT_EQ(panel()->sceneNumber, 3);
    // Both buttons are shrunk to nothing once the panel is open.
    EXPECT_EQ(b->homeButton->getScale(), 0);
    EXPECT_EQ(b->nextButton->getScale(), 0);
}

} // namespace
