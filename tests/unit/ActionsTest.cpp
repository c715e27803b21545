/*
 * Runs actions on nodes under a fixture clock that moves in frames of 1/30 s, then compares the
 * node's state or the callback times with values worked out by hand. Most tests follow one path: a
 * node joins the layer, runAction starts a tree of timed steps, and advance or frames moves the
 * clock before the node is read. Expected times therefore fall on whole frames, so 0.3 s is 9
 * frames. Positions that must not drift are compared exactly, the others within a small tolerance.
 */
#include "EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"

#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::act;

namespace {

class ActionsTest : public EngineFixture {
protected:
    // The layer owns the node. The returned pointer is only borrowed and must not be used once the
    // node has been removed.
    Node* addNode(Vec2 at = {}) {
        auto n = Node::create();
        n->setPosition(at);
        return layer->addChild(std::move(n));
    }
    // The time of the first frame at or after t seconds from the start.
    static double frameAtOrAfter(double t) { return std::ceil(t * 30 - 1e-6) / 30; }
};

TEST_F(ActionsTest, SequenceStepsFireOnTheFrameTheirTimeIsReached) {
    Node* n = addNode();
    std::vector<double> fired;
    double start = now();
    // Both callbacks write to locals of this test by reference, so the sequence must finish before
    // the test returns. The steps fall due at 1.5 s and 2.0 s, which are frames 45 and 60, well
    // inside the 3 s run.
    n->runAction(seq(wait(1.5), call([&] { fired.push_back(now() - start); }), wait(0.5),
                     call([&] { fired.push_back(now() - start); })));
    advance(3);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0], 1.5, 1e-9);
    EXPECT_NEAR(fired[1], 2.0, 1e-9);
}

TEST_F(ActionsTest, EndlessTwoStepMoveReturnsExactlyToItsStartEveryCycle) {
    const Vec2 start{706.5, 224.5};
    Node* n = addNode(start);
    // The easing wraps the whole 0.6 s sequence and not each move. Half way, at frame 9, the eased
    // time is again one half, so the first move is complete and the second has not begun. Exact
    // equality over 50 cycles shows that no rounding error is carried from one cycle to the next.
    n->runAction(forever(exponentialInOut(seq(moveBy(0.3, {0, 5}), moveBy(0.3, {0, -5})))));
    for (int cycle = 1; cycle <= 50; ++cycle) {
        frames(9);
        EXPECT_EQ(n->getPosition(), (Vec2{706.5, 229.5})) << "half way, cycle " << cycle;
        frames(9);
        EXPECT_EQ(n->getPosition(), start) << "cycle " << cycle;
    }
}

TEST_F(ActionsTest, BlinkCycleLastsExactlyItsStepsWithoutDrift) {
    Node* eye = addNode();
    eye->setOpacity(0);
    std::vector<double> cycleEnds;
    double start = now();
    eye->runAction(forever(seq(fadeIn(0.05), wait(0.07), fadeOut(0.05), wait(5),
                               call([&] { cycleEnds.push_back(now() - start); }))));
    // Two frames are 0.067 s, past the 0.05 s fade and inside the wait. Six frames are 0.2 s, past
    // the second fade's end at 0.17 s.
    frames(2);
    EXPECT_EQ(eye->getOpacity(), 255) << "closed after 0.05 s";
    frames(4);
    EXPECT_EQ(eye->getOpacity(), 0) << "open again after 0.17 s";
    advance(60);
    ASSERT_GE(cycleEnds.size(), 11u);
    for (std::size_t k = 0; k < 11; ++k) {
        // Each cycle is measured from the start and not from the previous callback. If every cycle
        // began on the frame where the last one was noticed, it would take 5.2 s instead of 5.17
        // s, and by cycle 11 the error would be about a third of a second.
        EXPECT_NEAR(cycleEnds[k], frameAtOrAfter(5.17 * double(k + 1)), 1e-9) << "cycle " << k + 1;
    }
}

TEST_F(ActionsTest, RepeatRunsItsStepTheGivenNumberOfTimesFromWhereEachRunEnded) {
    Node* n = addNode();
    n->runAction(repeat(seq(moveBy(0.1, {10, 0}), wait(0.1)), 3));
    // One run is 0.1 s of moving and 0.1 s of waiting, so 0.2 s completes exactly one. The three
    // runs end at 0.6 s, and the finished action must then leave the node's list.
    advance(0.2);
    EXPECT_EQ(n->getPosition(), (Vec2{10, 0}));
    advance(1);
    EXPECT_EQ(n->getPosition(), (Vec2{30, 0}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AHugeRepeatCountIsForEverInPractice) {
    Node* n = addNode();
    n->runAction(repeat(moveBy(0.1, {1, 0}), 4294967295u));
    // The count is the largest 32-bit unsigned value, so a total worked out in too narrow a type
    // would overflow and end the action early. In 100 s there are 1000 runs of one unit each, and
    // the action is still listed.
    advance(100);
    EXPECT_NEAR(n->getPosition().x, 1000, 1e-6);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

// Exactly, not nearly: a curve that stops short leaves what it moves short of its mark.
TEST_F(ActionsTest, EasingsStartAtZeroAndEndAtOne) {
    struct Curve {
        const char* name;
        // A plain function pointer cannot carry a default argument, so the elastic curves, which
        // are called with a varying number of arguments, go in through lambdas that capture
        // nothing.
        double (*fn)(double);
        bool symmetric;
    };
    const Curve curves[] = {
        {"linear", ease::linear, true},
        {"sineIn", ease::sineIn, false},
        {"sineOut", ease::sineOut, false},
        {"sineInOut", ease::sineInOut, true},
        {"quadIn", ease::quadIn, false},
        {"quadOut", ease::quadOut, false},
        {"quadInOut", ease::quadInOut, true},
        {"cubicIn", ease::cubicIn, false},
        {"cubicOut", ease::cubicOut, false},
        {"cubicInOut", ease::cubicInOut, true},
        {"exponentialIn", ease::exponentialIn, false},
        {"exponentialOut", ease::exponentialOut, false},
        {"exponentialInOut", ease::exponentialInOut, true},
        {"bounceIn", ease::bounceIn, false},
        {"bounceOut", ease::bounceOut, false},
        {"bounceInOut", ease::bounceInOut, true},
        {"backIn", ease::backIn, false},
        {"backOut", ease::backOut, false},
        {"backInOut", ease::backInOut, true},
        {"elasticIn", [](double t) { return ease::elasticIn(t); }, false},
        {"elasticOut", [](double t) { return ease::elasticOut(t); }, false},
        {"elasticInOut", [](double t) { return ease::elasticInOut(t, 0.3); }, true},
    };
    for (const Curve& c : curves) {
        EXPECT_EQ(c.fn(0), 0) << c.name;
        EXPECT_EQ(c.fn(1), 1) << c.name;
        if (c.symmetric) {
            EXPECT_NEAR(c.fn(0.5), 0.5, 1e-9) << c.name << " is symmetric";
        }
    }
}

TEST_F(ActionsTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    auto detached = Node::create();
    // Ownership moves to the layer later in the test, so the plain pointer is taken first and
    // stays valid across the move.
    Node* n = detached.get();
    n->runAction(moveBy(1, {30, 0}));
    advance(2);
    EXPECT_EQ(n->getPosition(), (Vec2{0, 0}));
    layer->addChild(std::move(detached));
    advance(0.5);
    // The 2 s spent off stage do not count towards the action. Half of its single second has
    // passed since the node entered, which gives 15 of the 30 units.
    EXPECT_NEAR(n->getPosition().x, 15, 1e-9);
    advance(0.5);
    EXPECT_EQ(n->getPosition(), (Vec2{30, 0}));
}

TEST_F(ActionsTest, StoppingOrRemovingANodeFromItsOwnCallbackEndsTheRestOfTheSequence) {
    Node* a = addNode();
    a->runAction(seq(call([a] { a->stopAllActions(); }), moveBy(0.1, {5, 0})));
    Node* b = addNode();
    // The callback takes its own node out of the layer while the sequence is still being stepped,
    // so the steps behind it must not touch the node. The test does not read b afterwards and
    // checks only that one child, a, is left.
    b->runAction(seq(wait(0.1), call([b] { b->removeFromParent(); }), moveBy(0.1, {5, 0})));
    advance(1);
    EXPECT_EQ(a->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(ActionsTest, FadeTintScaleAndRotateReachTheirTargets) {
    Node* n = addNode();
    n->runAction(together(fadeTo(0.5, 100), tintTo(0.5, {10, 20, 30}), scaleTo(0.5, 2, 3), rotateTo(0.5, 270),
                          seq(hide(), wait(0.2), show())));
    frames(1);
    EXPECT_FALSE(n->isVisible());
    advance(1);
    EXPECT_EQ(n->getOpacity(), 100);
    EXPECT_EQ(n->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(n->getScaleX(), 2);
    EXPECT_EQ(n->getScaleY(), 3);
    // Turning from 0 to 270 takes the 90 degree way backwards, and the angle is left at -90 and
    // not brought into the range 0 to 360.
    EXPECT_NEAR(n->getRotation(), -90, 1e-9) << "the short way round";
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionsTest, FrameAnimationShowsEachPictureForItsDelay) {
    auto s = Sprite::create();
    Sprite* sprite = layer->addChild(std::move(s));
    FrameAnimation anim;
    anim.frames = {"horse/1.png", "horse/2.png", "horse/3.png"};
    anim.delayPerUnit = 0.1;
    // A delay of 0.1 s is 3 frames, so one run takes 9 frames and two take 18. A frame that lands
    // on a boundary already shows the next picture: after 3 frames it is picture 2, and after 9 it
    // is picture 1 of the second run. Only the very last boundary keeps picture 3.
    sprite->runAction(repeat(animate(anim), 2));
    std::vector<std::string> shown;
    for (int i = 0; i < 18; ++i) {
        frames(1);
        shown.push_back(sprite->getPictureName());
    }
    // shown[i] is the picture after i + 1 frames.
    EXPECT_EQ(shown[1], "horse/1.png");
    EXPECT_EQ(shown[2], "horse/2.png");
    EXPECT_EQ(shown[5], "horse/3.png");
    EXPECT_EQ(shown[8], "horse/1.png") << "second run";
    EXPECT_EQ(shown[17], "horse/3.png") << "ends on the last frame";
}

} // namespace

namespace {

TEST_F(ActionsTest, MovesLayOnTopOfEachOtherAndOfPositionsSetMeanwhile) {
    Node* n = addNode({100, 100});
    n->runAction(moveBy(1, {0, 10}));
    n->runAction(moveBy(1, {20, 0}));
    advance(0.5);
    // The jump is made in mid-move. A move that wrote its start plus a share of its distance would
    // wipe out both the jump and the other move, so each has to add only its change since the last
    // frame: 100 + 20 + 1000 = 1120.
    n->setPosition(n->getPosition() + Vec2{1000, 0});
    advance(0.5);
    EXPECT_NEAR(n->getPosition().x, 1120, 1e-9);
    EXPECT_NEAR(n->getPosition().y, 110, 1e-9);
}

} // namespace
