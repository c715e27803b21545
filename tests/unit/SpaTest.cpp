/*
 * Plays the spa scene with simulated touches and game time, then checks its fields, overlay
 * opacities and event log. Four tools are rubbed over an overlay each, changing its opacity a
 * little with every move, while the shampoo, shower and steamer are tapped to lead from one rub to
 * the next. Finishing a step arms the next one's flag after a delay, so the full run has to keep
 * that order, whereas the narrower tests set flags and opacities by hand. Log checks take a mark
 * first and look only at what came after it.
 */
#include "MiniGameFixture.h"

#include "game/scenes/GamePlayScenceSpa.h"
#include "game/screens/LevelUp.h"

using engine::Vec2;
using Spa = GamePlayScenceSpa;

namespace {

// The spa on the asset pack.
class SpaTest : public MiniGameFixture {
protected:
    Spa* startSpa() {
        Spa* s = start<Spa>();
        // By the end of this wait the comb is armed, so a test can pick it up as its first touch.
        advance(3.5);
        return s;
    }
    // Tool t picked up and rubbed over its overlay until its step is done; the moves it took.
    int rubDone(Spa* s, int t, int overlay) {
        // The finishing move also drops the tool, so toolDragging turning false marks the end of
        // the step, and that move is included in the number returned.
        return rubUntil(s->tools[t], s->targets[overlay], [s, t] { return s->toolDragging[t]; });
    }
    static void expectAt(engine::Node* node, Vec2 at, double sideways = 0) {
        EXPECT_NEAR(node->getPosition().x, at.x, sideways + 1e-9);
        EXPECT_NEAR(node->getPosition().y, at.y, 1e-9);
    }
    static bool panelShown(Spa* s) { return panel(s) != nullptr; }
};

// The counter runs on from tool to tool and a sound falls on each multiple of 60. The comb counts
// to 235 and sounds at 60, 120 and 180; the soap goes on to 475, sounding at 240, 300, 360 and
// 420; the scrub reaches 715 and the towel 950, each passing four more multiples.
TEST_F(SpaTest, OneCounterBeatsTheRubSoundEverySixtiethMoveAcrossAllFourTools) {
    Spa* s = startSpa();
    ASSERT_TRUE(s->toolReady[Spa::Comb]);
    EXPECT_EQ(s->targets[0]->getOpacity(), 255) << "the tangles start opaque";
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(s->targets[i]->getOpacity(), 0) << "overlay " << i + 1 << " starts clear";
    }
    struct Step {
        int tool, overlay;
        const char* sound;
        // A tool's moves are one more than it adds to the counter: wiping from 255 to 20 takes 235
        // moves and the 236th ends it, applying from 0 to 240 takes 240 and the 241st ends it.
        int moves, sounds, counter;
    };
    // With a counter per tool the towel would sound 3 times, not 4.
    const Step steps[4] = {{Spa::Comb, 0, "sounds/combrub.mp3", 236, 3, 235},
                           {Spa::Soap, 1, "sounds/hand-massage.mp3", 241, 4, 475},
                           {Spa::Scrub, 2, "sounds/spreading_mask.mp3", 241, 4, 715},
                           {Spa::Towel, 3, "sounds/towelrub.mp3", 236, 4, 950}};
    for (const Step& st : steps) {
        std::size_t from = mark();
        EXPECT_EQ(rubDone(s, st.tool, st.overlay), st.moves);
        EXPECT_EQ(count(logged("effect", "file", from), st.sound), std::size_t(st.sounds)) << st.sound;
        EXPECT_EQ(s->rubCounter, st.counter);
        // Overlays 0 and 3 are wiped away, while 1 and 2 are spread on and stay opaque until a
        // shower clears them.
        EXPECT_EQ(s->targets[st.overlay]->getOpacity(), st.overlay == 0 || st.overlay == 3 ? 0 : 255);
        EXPECT_FALSE(s->toolReady[st.tool]);
        if (st.tool == Spa::Comb) {
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->toolReady[Spa::Shampoo]; }), 3.5);
            tap(centre(s->tools[Spa::Shampoo]));
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->toolReady[Spa::Soap]; }), 7 - kFrame);
        } else if (st.tool == Spa::Soap) {
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->toolReady[Spa::Shower]; }), 3.5);
            expectAt(s->hintHand, {323.36, 376.89}, 5.0); // it shakes sideways
            tap(centre(s->tools[Spa::Shower]));
            advance(5);
            EXPECT_EQ(s->targets[1]->getOpacity(), 0) << "the shower washed the lather off";
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->toolReady[Spa::Scrub]; }), 3 - kFrame);
        } else if (st.tool == Spa::Scrub) {
            // The second shower taps the same tool but waits for a flag of its own. It also brings
            // up overlay 3 at full opacity, which the towel then wipes.
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->secondShowerReady; }), 3.5);
            tap(centre(s->tools[Spa::Shower]));
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->targets[3]->getOpacity() == 255; }), 5 - kFrame);
            EXPECT_EQ(s->targets[2]->getOpacity(), 0) << "and the mask";
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->toolReady[Spa::Towel]; }), 3);
        }
    }
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return s->toolReady[Spa::Steamer]; }), 4.5);
    EXPECT_TRUE(s->hintHand->isVisible()) << "the hand shows the steamer";
    expectAt(s->hintHand, {386.08, 134.94}, 5.0);
    tap(centre(s->tools[Spa::Steamer]));
    EXPECT_FALSE(s->hintHand->isVisible());
    EXPECT_TRUE(s->smoke->isVisible());
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return panelShown(s); }), 16 - kFrame);
}

// The limit is tested on the opacity before the move: a wipe from 21 still takes off one and gives
// 20, and only a move that starts at 20 or less jumps to 0. The starts at 5 and 250 show that the
// limit covers a range, not one exact value.
TEST_F(SpaTest, WipingEndsAtTwentyAndApplyingAtTwoFortyWhichThenSetExactEnds) {
    Spa* s = startSpa();
    struct Case {
        int tool, overlay, before, after;
        bool done;
    };
    const Case cases[] = {
        {Spa::Comb, 0, 21, 20, false},    {Spa::Comb, 0, 20, 0, true},     {Spa::Towel, 3, 21, 20, false},
        {Spa::Towel, 3, 5, 0, true},      {Spa::Soap, 1, 239, 240, false}, {Spa::Soap, 1, 240, 255, true},
        {Spa::Scrub, 2, 239, 240, false}, {Spa::Scrub, 2, 250, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " from " << c.before);
        // Clears whatever the case before has armed, so that exactly one tool can answer.
        s->toolReady.fill(false);
        s->toolReady[c.tool] = true;
        s->targets[c.overlay]->setOpacity(c.before);
        down(centre(s->tools[c.tool]));
        ASSERT_TRUE(s->toolDragging[c.tool]);
        int counted = s->rubCounter;
        std::size_t from = mark();
        frames(1);
        move(centre(s->targets[c.overlay]));
        EXPECT_EQ(s->targets[c.overlay]->getOpacity(), c.after);
        EXPECT_EQ(s->toolDragging[c.tool], !c.done);
        EXPECT_EQ(s->rubCounter, counted + (c.done ? 0 : 1)) << "the finishing move is not counted";
        EXPECT_EQ(logged("effects-stop", "ev", from).size(), c.done ? 1u : 0u);
        up();
        s->stopAllActions();
        advance(1);
    }
}

// The let-go itself is in LetGoTest, beside every scene's other dragged items.
TEST_F(SpaTest, ACombLetGoMidRubGoesBackAndTheTanglesKeepTheirOpacity) {
    Spa* s = startSpa();
    std::size_t from = mark();
    down(centre(s->tools[Spa::Comb]));
    EXPECT_EQ(logged("anim-pause", "frame", from), (std::vector<std::string>{"0"}));
    EXPECT_EQ(s->tools[Spa::Comb]->getAnchorPoint(), (Vec2{0.5, 0.5}));
    EXPECT_TRUE(s->hintHand->isVisible()) << "shown from the pick";
    frames(1);
    move({480, 300});
    EXPECT_TRUE(s->hintHand->isVisible()) << "until the comb first meets the tangles";
    rubOver(centre(s->targets[0]), 100);
    EXPECT_FALSE(s->hintHand->isVisible());
    frames(1);
    move({480, 200});
    EXPECT_FALSE(s->hintHand->isVisible()) << "moving off the tangles does not bring it back";
    EXPECT_EQ(s->targets[0]->getOpacity(), 155);

    up();
    EXPECT_EQ(s->tools[Spa::Comb]->getAnchorPoint(), (Vec2{0.5, 0})) << "the rest anchor";
    advance(0.3);
    EXPECT_EQ(s->targets[0]->getOpacity(), 155) << "the tangles stay as far as they were combed";

    // The next drag goes on from there, on the same count.
    down(centre(s->tools[Spa::Comb]));
    rubOver(centre(s->targets[0]), 10);
    EXPECT_EQ(s->targets[0]->getOpacity(), 145);
    // The 100 moves of the first drag and 10 of the second; picking up, letting go and the moves
    // away from the tangles add nothing.
    EXPECT_EQ(s->rubCounter, 110);
    up();
}

TEST_F(SpaTest, ToolsAnswerOnlyWhenTheirStepIsArmed) {
    Spa* s = startSpa();
    s->toolReady.fill(false);
    std::size_t from = mark();
    // Not ready yet: the shampoo, the shower, the soap, the steamer.
    for (int t : {Spa::Shampoo, Spa::Shower, Spa::Soap, Spa::Steamer}) {
        // Shown first, so that a tap without effect is down to the missing flag and not to a
        // hidden tool.
        s->tools[t]->setVisible(true);
        tap(centre(s->tools[t]));
    }
    EXPECT_TRUE(logged("anim", "name", from).empty());
    EXPECT_TRUE(logged("anim-pause", "frame", from).empty());
    EXPECT_FALSE(s->smoke->isVisible());
    EXPECT_FALSE(s->shampooFall->isVisible());
    EXPECT_FALSE(s->toolDragging[Spa::Soap]);

    // The shower's first tap needs its own flag, the second the second-shower flag.
    s->toolReady[Spa::Shower] = true;
    tap(centre(s->tools[Spa::Shower]));
    EXPECT_EQ(logged("anim-pause", "frame", from), (std::vector<std::string>{"170"}));
    EXPECT_FALSE(s->tools[Spa::Shower]->isVisible());
    EXPECT_TRUE(s->showerFall->isVisible());
    advance(5);
    s->stopAllActions();
    std::size_t again = mark();
    tap(centre(s->tools[Spa::Shower]));
    EXPECT_TRUE(logged("anim-pause", "frame", again).empty()) << "one tap a flag";
    s->secondShowerReady = true;
    // Only the flag has changed since the tap that did nothing, so the flag alone held that one
    // back.
    tap(centre(s->tools[Spa::Shower]));
    EXPECT_EQ(logged("anim-pause", "frame", again), (std::vector<std::string>{"610"}));
}

} // namespace
