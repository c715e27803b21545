/*
 * Plays the hand and foot spa one step at a time with simulated touches, then checks flags, patch
 * opacities, logged sounds and the time until the next step is ready. The tests read the scene's
 * own state: stepReady tells which step may be played, stepDragging which drag is under way, and
 * targetDone and rubCounter how far the rubbing has come. The foot's steps lie six after the
 * hand's, so 2 and 8 use the brush and 4 and 10 the towel. A patch gains opacity under the brush
 * and loses it under the towel.
 */
#include "MiniGameFixture.h"

#include "game/scenes/GamePlayScenceHandAndFootSpa.h"

using engine::Vec2;
using Spa = GamePlayScenceHandAndFootSpa;

namespace {

// The hand and foot spa on the asset pack.
class HandAndFootSpaTest : public MiniGameFixture {
protected:
    Spa* startSpa() {
        Spa* s = start<Spa>();
        frames(1);
        return s;
    }
    // Drag step s armed alone, its panel in view.
    void arm(Spa* s, int step, bool foot) {
        // All flags go down first, so that a step left ready earlier cannot answer the touch in
        // place of the one under test.
        s->stepReady.fill(false);
        s->stepReady[step] = true;
        (foot ? s->foot : s->hand).panel->setVisible(true);
    }
};

TEST_F(HandAndFootSpaTest, ADragStepEndsOnlyWhenBothPatchesAreDone) {
    Spa* s = startSpa();
    arm(s, 2, false);
    engine::Node* brush = s->tools[Spa::Brush];
    down(centre(brush));
    ASSERT_TRUE(s->stepDragging[0]);
    EXPECT_EQ(brush->getAnchorPoint(), (Vec2{0.5, 0.5}));
    EXPECT_DOUBLE_EQ(brush->getRotation(), -121.33);
    EXPECT_EQ(brush->getLocalZOrder(), 6);
    // Each counted move adds 1 to the patch's opacity: 240 moves bring it to 240, and move 241
    // finds it there, sets 255 and marks the patch done.
    rubOver(centre(s->hand.patches[0]), 241);
    EXPECT_EQ(s->hand.patches[0]->getOpacity(), 255) << "240 reached, then set to 255";
    EXPECT_EQ(s->hand.patches[1]->getOpacity(), 0) << "the other patch untouched";
    EXPECT_TRUE(s->targetDone[0]);
    EXPECT_TRUE(s->stepDragging[0]) << "one patch is not the step";

    std::size_t again = mark();
    rubOver(centre(s->hand.patches[0]), 3);
    EXPECT_TRUE(logged("effects-stop", "ev", again).empty()) << "resting on a done patch stops nothing";
    EXPECT_EQ(s->hand.patches[0]->getOpacity(), 255);
    rubOver(centre(s->hand.patches[1]), 240);
    EXPECT_TRUE(s->stepDragging[0]);
    rubOver(centre(s->hand.patches[1]), 1);
    EXPECT_FALSE(s->stepDragging[0]);
    EXPECT_FALSE(s->stepReady[2]);
    EXPECT_FALSE(s->targetDone[0]) << "the first patch's flag is cleared";
    // 241 + 3 + 240 + 1 = 485 moves were made, but the counter holds 240 + 240: the move that
    // finishes a patch and the three on a done patch are not counted.
    EXPECT_EQ(s->rubCounter, 480);
    EXPECT_EQ(brush->getAnchorPoint(), (Vec2{0, 1})) << "the rest pose";
    EXPECT_DOUBLE_EQ(brush->getRotation(), 43.33);
    up();
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->stepReady[3]; }), 3);
}

TEST_F(HandAndFootSpaTest, RubSoundsEveryEightiethSixtiethAndFortiethMoveOnOneCounter) {
    Spa* s = startSpa();
    struct Case {
        int step;
        bool foot;
        int patch, start;
        const char* sound;
        std::size_t sounds; // in 120 counted moves from a counter at 0
    };
    // 120 moves hold one multiple of 80, two of 60 and three of 40, which gives the 1, 2, 1 and 3
    // sounds. The towel rows start at 255 because the towel takes opacity away.
    const Case cases[] = {{2, false, 0, 0, "sounds/manimaskap.mp3", 1},
                          {4, false, 2, 255, "sounds/manitowelrub.mp3", 2},
                          {8, true, 1, 0, "sounds/manimaskap.mp3", 1},
                          {10, true, 3, 255, "sounds/manitowelrub.mp3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        arm(s, c.step, c.foot);
        engine::Node* patch = (c.foot ? s->foot : s->hand).patches[c.patch];
        patch->setOpacity(c.start);
        // Both tools share this counter, so without the reset the 120 moves of the row before
        // would shift where the sounds fall.
        s->rubCounter = 0;
        std::size_t from = mark();
        // The remainder by 6 is 2 for steps 2 and 8 and 4 for steps 4 and 10, so one check picks
        // the tool for hand and foot alike.
        down(centre(s->tools[c.step % 6 == 2 ? Spa::Brush : Spa::Towel]));
        rubOver(centre(patch), 120);
        EXPECT_EQ(count(logged("effect", "file", from), c.sound), c.sounds);
        EXPECT_EQ(s->rubCounter, 120);
        EXPECT_EQ(patch->getOpacity(), c.start ? 255 - 120 : 120);

        // Let go halfway: back to rest in 0.3 s, still armed, the patch as it was left.
        std::size_t let = mark();
        up();
        advance(0.3);
        EXPECT_EQ(logged("anim", "name", let).back(), c.step % 6 == 2 ? "worningAni1" : "worningAni3");
        EXPECT_TRUE(s->stepReady[c.step]);
        EXPECT_EQ(patch->getOpacity(), c.start ? 255 - 120 : 120);
    }
    EXPECT_DOUBLE_EQ(s->tools[Spa::Brush]->getRotation(), 43.33);
    EXPECT_NEAR(s->tools[Spa::Towel]->getPosition().x, 88.54, 1e-9);
}

TEST_F(HandAndFootSpaTest, TheTowelFinishesAtTwentyAndTheCutterWaitsForItsSequence) {
    Spa* s = startSpa();
    arm(s, 4, false);
    // One patch starts just above the towel's limit and one on it: 21 falls to 20 on the first
    // move, and a move that finds 20 sets 0 and finishes the patch.
    s->hand.patches[2]->setOpacity(21);
    s->hand.patches[3]->setOpacity(20);
    down(centre(s->tools[Spa::Towel]));
    rubOver(centre(s->hand.patches[2]), 1);
    EXPECT_EQ(s->hand.patches[2]->getOpacity(), 20);
    EXPECT_FALSE(s->targetDone[2]);
    rubOver(centre(s->hand.patches[2]), 1);
    EXPECT_EQ(s->hand.patches[2]->getOpacity(), 0);
    rubOver(centre(s->hand.patches[3]), 1);
    EXPECT_EQ(s->hand.patches[3]->getOpacity(), 0);
    EXPECT_FALSE(s->stepReady[4]);
    up();
    ASSERT_DOUBLE_EQ(secondsUntil([&] { return s->stepReady[5]; }), 3.5);

    // Cutting: the sound every 1.6 s from 0.5 s; a second tap does nothing until it ends.
    std::size_t from = mark();
    tap(centre(s->tools[Spa::NailCutter]));
    EXPECT_FALSE(s->tools[Spa::NailCutter]->isVisible());
    advance(3);
    // The cutter is hidden while it cuts. It is shown by hand here so that the second tap is not
    // turned away merely because the tool is out of sight.
    s->tools[Spa::NailCutter]->setVisible(true);
    tap(centre(s->tools[Spa::NailCutter]));
    s->tools[Spa::NailCutter]->setVisible(false);
    EXPECT_EQ(count(logged("anim", "name", from), "NailCutAni1"), 1u);
    EXPECT_EQ(count(logged("anim", "name", from), "NailCutAni2"), 0u);
    // The cutting lasts 7 s from the first tap: the 3 s advanced, one frame for each of the two
    // taps, and the rest here.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->stepReady[6]; }), 4 - 2 * kFrame);
    EXPECT_TRUE(s->tools[Spa::NailCutter]->isVisible());
    EXPECT_EQ(count(logged("effect", "file", from), "sounds/nail-cut.mp3"), 5u)
        << "0.5, 2.1, 3.7, 5.3, 6.9 s";
    // A sixth sound would fall at 6.9 + 1.6 = 8.5 s, which lies within the 3 s that follow the end
    // at 7 s.
    std::size_t after = mark();
    advance(3);
    EXPECT_EQ(count(logged("effect", "file", after), "sounds/nail-cut.mp3"), 0u)
        << "the sound ends with the cutting";
}

TEST_F(HandAndFootSpaTest, TheFootsMaskAndShowerAreSilentWhereTheHandsSpeak) {
    Spa* s = startSpa();
    for (bool foot : {false, true}) {
        SCOPED_TRACE(foot ? "foot" : "hand");
        s->stepReady.fill(false);
        // The flag is set directly and not through arm(), because the tap on the button is what
        // must bring the panel into view.
        s->stepReady[foot ? 7 : 1] = true;
        std::size_t from = mark();
        tap(centre(s->buttons[foot ? 1 : 0]));
        EXPECT_TRUE((foot ? s->foot : s->hand).panel->isVisible());
        advance(2);
        ASSERT_TRUE(s->stepReady[foot ? 8 : 2]);
        EXPECT_EQ(count(logged("effect", "file", from), "sounds/manimask-apply.mp3"), foot ? 0u : 1u);

        s->stepReady.fill(false);
        s->stepReady[foot ? 9 : 3] = true;
        from = mark();
        tap(centre(s->tools[Spa::Shower]));
        Spa::Half& half = foot ? s->foot : s->hand;
        EXPECT_TRUE(half.shower->isVisible());
        EXPECT_EQ(count(logged("effect", "file", from), "sounds/showerappp.mp3"), foot ? 0u : 1u);
        advance(5);
        EXPECT_EQ(half.patches[2]->getOpacity(), 255) << "wet after the shower";
        EXPECT_EQ(half.patches[0]->getOpacity(), 0) << "the mask washed off";
        // The hand's shower sound is stopped once within these 5 s; the foot started none, so no
        // stop is logged for it.
        EXPECT_EQ(logged("effects-stop", "ev", from).size(), foot ? 0u : 1u);
        EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->stepReady[foot ? 10 : 4]; }), 3 - kFrame);
        half.panel->setVisible(false);
    }
}

} // namespace
