#include "MiniGameFixture.h"

#include "game/scenes/GamePlayScenceBurgerMaking.h"
#include "game/scenes/GamePlayScenceRoomCleaning.h"
#include "game/scenes/GamePlayScenceSpa.h"
#include "game/scenes/IdleHint.h"

using engine::Vec2;

namespace {

// The idle hand of the mini-game frame, on scenes built from the asset pack.
class IdleHintTest : public MiniGameFixture {
protected:
    // Seconds from now until the idle hand shows; -1 if it does not within the limit.
    double untilHand(MiniGameScene* s, double limit = 12) {
        return secondsUntil([s] { return s->idleHand->isVisible(); }, limit);
    }
    // The hand's fingertip rests on the item just inside the edge it comes from, so that the
    // item stays in sight, give or take the hand's shaking.
    static void expectPointsAt(MiniGameScene* s, engine::Node* item) {
        ASSERT_TRUE(s->idleHand->isVisible());
        bool fromBelow = s->idleHand->getRotation() == 180;
        Vec2 tip = s->idleHand->getPosition() + Vec2{0, fromBelow ? 38.0 : -38.0};
        engine::Rect box = item->getBoundingBox();
        Vec2 edge = item->getParent()->convertToWorldSpace({box.midX(), fromBelow ? box.minY() : box.maxY()});
        Vec2 middle = centre(item);
        EXPECT_NEAR(tip.x, middle.x, 5.5) << "the hand points at " << item->getName();
        EXPECT_NEAR(tip.y, edge.y + (fromBelow ? 12 : -12), 5.5) << "the hand points at " << item->getName();
    }
    std::vector<std::string> hints(std::size_t from) const {
        std::vector<std::string> out;
        for (const std::string& text : logged("log", "text", from)) {
            if (text.rfind("idle hint", 0) == 0) {
                out.push_back(text);
            }
        }
        return out;
    }
};

TEST_F(IdleHintTest, AWrongPaperGetsTheHandOnTheArmedOneSixSecondsLater) {
    auto* r = start<GamePlayScenceRoomCleaning>();
    ASSERT_GE(secondsUntil([r] { return r->paperReady[0]; }), 0);
    EXPECT_FALSE(r->idleHand->isVisible()) << "the wait starts when something is armed";
    std::size_t from = mark();
    EXPECT_DOUBLE_EQ(untilHand(r), IdleHint::kWait);
    expectPointsAt(r, r->papers[0]);
    EXPECT_EQ(hints(from), std::vector<std::string>{"idle hint on drop1"});

    // Paper 3 waits its turn: the touch hides the hand and changes nothing else.
    from = mark();
    tap(centre(r->papers[2]));
    EXPECT_FALSE(r->idleHand->isVisible());
    EXPECT_FALSE(r->paperReady[2]);
    EXPECT_TRUE(r->paperReady[0]);
    EXPECT_EQ(r->papers[2]->getPosition(), Vec2(centre(r->papers[2]))) << "paper 3 stays";
    EXPECT_DOUBLE_EQ(untilHand(r), IdleHint::kWait) << "counted from the finger's lift";
    expectPointsAt(r, r->papers[0]);
    EXPECT_EQ(hints(from), std::vector<std::string>{"idle hint on drop1"}) << "one line a showing";

    // The right paper into the bin: the next one is pointed at once its wait is over.
    dragUntil(r->papers[0], centre(r->dustbin), [r] { return r->paperDragging[0]; });
    EXPECT_FALSE(r->paperReady[0]);
    ASSERT_GE(secondsUntil([r] { return r->paperReady[1]; }), 0);
    EXPECT_DOUBLE_EQ(untilHand(r), IdleHint::kWait);
    expectPointsAt(r, r->papers[1]);
}

TEST_F(IdleHintTest, NoHandWhileAFingerIsDownTheScenesOwnHandShowsOrTouchesAreClosed) {
    auto* r = start<GamePlayScenceRoomCleaning>();
    ASSERT_GE(secondsUntil([r] { return r->paperReady[0]; }), 0);

    down(centre(r->papers[0]));
    ASSERT_TRUE(r->paperDragging[0]);
    EXPECT_EQ(untilHand(r, 10), -1) << "a paper held still is not a child waiting";
    up();
    ASSERT_GE(secondsUntil([r] { return r->papers[0]->getNumberOfRunningActions() == 0; }), 0);

    r->hintHand->setVisible(true);
    EXPECT_EQ(untilHand(r, 10), -1) << "the scene's own hand already shows the way";
    r->hintHand->setVisible(false);
    // The watch sees a change made between frames on the next frame, and counts from there.
    EXPECT_DOUBLE_EQ(untilHand(r), IdleHint::kWait + kFrame) << "counted from when the scene's hand went";

    tap({480, 320});
    r->disableSceneTouch();
    EXPECT_EQ(untilHand(r, 10), -1) << "nothing is offered while touches are closed";
    r->enableSceneTouch();
    EXPECT_DOUBLE_EQ(untilHand(r), IdleHint::kWait + kFrame);
}

TEST_F(IdleHintTest, TheSpasCombIsPointedAtWhenAnotherToolIsTried) {
    auto* s = start<GamePlayScenceSpa>();
    ASSERT_GE(secondsUntil([s] { return s->toolReady[GamePlayScenceSpa::Comb]; }), 0);
    tap(centre(s->tools[GamePlayScenceSpa::Shampoo]));
    EXPECT_FALSE(s->toolReady[GamePlayScenceSpa::Shampoo]);
    EXPECT_DOUBLE_EQ(untilHand(s), IdleHint::kWait);
    expectPointsAt(s, s->tools[GamePlayScenceSpa::Comb]);
    down(centre(s->tools[GamePlayScenceSpa::Comb]));
    EXPECT_TRUE(s->toolDragging[GamePlayScenceSpa::Comb]);
    EXPECT_FALSE(s->idleHand->isVisible()) << "gone at the touch that picks the comb up";
    up();
}

TEST_F(IdleHintTest, AStoveLeftOnIsPointedAtFromBelowBesideTheScenesOwnHand) {
    auto* b = start<GamePlayScenceBurgerMaking>();
    b->stopAllActions();
    b->layoutTimeline->gotoFrameAndPause(90);
    b->stoveOnReady = true;
    tap(centre(b->stoveButton));
    ASSERT_GE(secondsUntil([b] { return b->stoveOffReady; }), 0);
    ASSERT_TRUE(b->hintHand->isVisible());
    EXPECT_DOUBLE_EQ(untilHand(b), IdleHint::kWait);
    expectPointsAt(b, b->stoveButton);
    EXPECT_EQ(b->idleHand->getRotation(), 180);
    EXPECT_LT(b->idleHand->getPosition().y, b->hintHand->getPosition().y) << "the two hands do not meet";
    tap(centre(b->stoveButton));
    EXPECT_FALSE(b->stoveOffReady);
    EXPECT_FALSE(b->idleHand->isVisible());
}

} // namespace
