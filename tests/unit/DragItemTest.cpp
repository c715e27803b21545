/*
 * Drives a dragged item first on its own and then inside real game scenes, through the same life:
 * pick, follow, then deliver or release. The first tests hold an item whose armed and dragging
 * flags belong to the fixture, so a test arms it by writing a flag and sees the result in the
 * other one. The last test works from a table: each row starts its scene, brings one item to its
 * armed state and gives functions that read it, and a shared body then drags it, lets go and times
 * the way back. Time moves only by whole frames, nine of them making the 0.3 s return.
 */
#include "RoomSceneFixture.h"

#include "game/scenes/DragItem.h"
#include "game/scenes/GamePlayScenceBurgerMaking.h"
#include "game/scenes/GamePlayScenceEating.h"
#include "game/scenes/GamePlayScencePacking.h"
#include "game/scenes/GamePlayScencePlaying.h"
#include "game/scenes/GamePlayScenceSpa.h"
#include "game/scenes/GamePlayScenceWedding.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>
#include <string>

using engine::Vec2;

namespace {

// The two nodes belong to the scene, which the director holds; the fixture keeps plain pointers to
// them, good only while that scene is up.
class DragItemTest : public RoomSceneFixture {
protected:
    // A bare item on a stage of its own, at rest, and a target well away from it.
    void SetUp() override {
        RoomSceneFixture::SetUp();
        auto scene = engine::Scene::create();
        auto node = engine::Node::create();
        // With the anchor in the middle, the item covers 80 to 120 on both axes at rest. That is
        // why (115, 85) picks it up and (300, 300) misses.
        node->setContentSize({40, 40});
        node->setAnchorPoint({0.5, 0.5});
        node->setPosition(kRest);
        // addChild takes ownership and returns the plain pointer, so the node stays reachable
        // after both moves: this one, and that of the scene into the director.
        item = scene->addChild(std::move(node));
        auto box = engine::Node::create();
        box->setContentSize({40, 40});
        box->setAnchorPoint({0.5, 0.5});
        box->setPosition(kTarget);
        target = scene->addChild(std::move(box));
        engine::Director::getInstance().replaceScene(std::move(scene), 0);
        // Built last because it needs the finished node. It works on the fixture's own two flags,
        // not on copies: a test that sets ready afterwards changes what the next pick answers.
        drag = DragItem(item, kRest, ready, dragging);
    }

    static constexpr Vec2 kRest{100, 100};
    static constexpr Vec2 kTarget{600, 400};
    engine::Node* item = nullptr;
    engine::Node* target = nullptr;
    // Armed: pick refuses while this is false, deliver clears it, and release leaves it set.
    bool ready = false;
    bool dragging = false;
    DragItem drag;
};

TEST_F(DragItemTest, PickedOnlyWhileArmedAndOnTheItemThenDeliveredOnMeetingTheTarget) {
    EXPECT_FALSE(drag.pick(kRest)) << "not armed";
    EXPECT_FALSE(drag.follow({300, 300})) << "nothing held follows";
    EXPECT_EQ(item->getPosition(), kRest);
    ready = true;
    EXPECT_FALSE(drag.pick({300, 300})) << "off the item";
    // The finger lands 15 points off centre, yet the next follow puts the item's position exactly
    // on the finger: the offset of the pick is not kept.
    ASSERT_TRUE(drag.pick(kRest + Vec2{15, -15}));
    EXPECT_TRUE(dragging && drag.held());
    EXPECT_GT(item->getGlobalZOrder(), 0) << "held above the scene's buttons";

    // At (300, 300) the item's box ends at 320 and the target's begins at 580, so following
    // reports no meeting.
    EXPECT_FALSE(drag.follow({300, 300}, target));
    EXPECT_EQ(item->getPosition(), (Vec2{300, 300}));
    // At (630, 400) the item spans 610 to 650 and the target 580 to 620, so they share 10 points
    // although the finger itself is outside the target's box.
    EXPECT_TRUE(drag.follow(kTarget + Vec2{30, 0}, target)) << "the boxes overlap";
    // Meeting the target only makes follow return true; the caller has to deliver, and that call
    // clears both flags and drops the raised drawing order.
    drag.deliver();
    EXPECT_FALSE(ready || dragging);
    EXPECT_EQ(item->getGlobalZOrder(), 0);
    EXPECT_FALSE(drag.release(DragItem::Return::Straight)) << "a delivered item is not held";
    EXPECT_FALSE(drag.pick(item->getPosition())) << "and its step is done";
}

TEST_F(DragItemTest, LetGoItGoesBackInThreeTenthsStillArmedAndCaughtOnTheWayItStays) {
    struct Case {
        DragItem::Return motion;
        // Where the item is a third of the time back, from (400, 100) to (100, 100).
        double thirdX;
    };
    // Straight: a third of the way; eased (sine in and out): a quarter.
    for (const Case& c : {Case{DragItem::Return::Straight, 300}, Case{DragItem::Return::Eased, 325}}) {
        SCOPED_TRACE(c.motion == DragItem::Return::Straight ? "straight" : "eased");
        ready = true;
        // Counts the arrival callback, starting from zero for each kind of motion.
        int arrived = 0;
        ASSERT_TRUE(drag.pick(kRest));
        drag.follow({400, 100});
        ASSERT_TRUE(drag.release(c.motion, [&] { ++arrived; }));
        EXPECT_FALSE(dragging);
        // A second release is refused and leaves the return already under way alone, as the
        // positions checked below show.
        EXPECT_FALSE(drag.release(c.motion)) << "let go once";
        frames(3);
        // Three frames of nine. Straight gives 400 - 300 / 3 = 300; eased gives (1 - cos 60°) / 2
        // = 0.25 of the way, so 400 - 75 = 325.
        EXPECT_NEAR(item->getPosition().x, c.thirdX, 1e-6);
        // Eight frames in all: one short of home, so neither the position nor the callback may be
        // there yet.
        frames(5);
        EXPECT_NE(item->getPosition(), kRest);
        EXPECT_EQ(arrived, 0);
        frames(1);
        EXPECT_EQ(item->getPosition(), kRest) << "back in 0.3 s";
        EXPECT_EQ(arrived, 1);
        EXPECT_EQ(item->getGlobalZOrder(), 0) << "back under the buttons once home";
        EXPECT_TRUE(ready) << "still armed";

        // Caught on the way back: the way back stops and its end never comes.
        ASSERT_TRUE(drag.pick(kRest));
        drag.follow({400, 100});
        drag.release(c.motion, [&] { ++arrived; });
        advance(0.1);
        const Vec2 caught = item->getPosition();
        // The pick has to aim at where the item is now, since its box travels with it on the way
        // back.
        ASSERT_TRUE(drag.pick(caught));
        // Longer than the whole 0.3 s return, so a motion that had survived the pick would have
        // brought the item home and raised the count to 2.
        advance(0.5);
        EXPECT_EQ(item->getPosition(), caught);
        EXPECT_EQ(arrived, 1);
        EXPECT_GT(item->getGlobalZOrder(), 0);
        drag.release(c.motion);
        // The return takes 0.3 s from wherever it starts: here the straight one covers 200 points
        // instead of 300. It also leaves the item at rest for the next round's pick.
        advance(0.3);
        EXPECT_EQ(item->getPosition(), kRest);
    }
}

// The let-go of each scene's dragged items: back at rest in 0.3 s, not before, its hint again
// (the hint's own wait after that), pulsing again where it invites a touch, still armed; for
// a lifted finger and a cancelled touch alike.
class LetGoTest : public RoomSceneFixture {};

TEST_F(LetGoTest, EveryDraggedItemLetGoGoesBackHintsAgainAndStaysArmed) {
    struct Case {
        const char* scene;
        // Starts the scene with the item armed, and gives the item and its two flags.
        std::function<MiniGameScene*()> start;
        // These are functions rather than values because the nodes and flags exist only once start
        // has run, and each run builds its scene anew.
        std::function<engine::Node*()> item;
        std::function<bool()> ready;
        std::function<bool()> dragging;
        Vec2 away;
        // Where the item must stand both before the drag and after the return, to within a
        // millionth of a point.
        Vec2 rest;
        // The hint (file and animation) the let-go plays, if any, and how long after it.
        const char* hintFile;
        const char* hint;
        // Counted from the let-go, not from the arrival: 0.3 means the hint comes in the very
        // frame the item is home, 0.5 means 0.2 s after it.
        double hintAfter;
        bool pulse;
        // The hand that shows the target while the item is held, if the scene has one.
        std::function<engine::Node*()> hand = nullptr;
        // Where the finger goes down, when not on the item's centre on screen.
        std::function<Vec2()> pickAt = nullptr;
    };
    // The rows' lambdas capture these by reference, so each start fills in the pointer that its
    // row's other functions read later. They must therefore outlive the table.
    GamePlayScenceRoomCleaning* room = nullptr;
    GamePlayScenceBurgerMaking* burger = nullptr;
    GamePlayScenceEating* eating = nullptr;
    GamePlayScenceWedding* wedding = nullptr;
    GamePlayScenceSpa* spa = nullptr;
    GamePlayScencePlaying* playing = nullptr;
    GamePlayScencePacking* packing = nullptr;
    const Case cases[] = {
        {.scene = "room cleaning, paper 1",
         .start =
             [&] {
                 room = start<GamePlayScenceRoomCleaning>();
                 advance(2);
                 return room;
             },
         .item = [&] { return room->papers[0]; },
         .ready = [&] { return room->paperReady[0]; },
         .dragging = [&] { return room->paperDragging[0]; },
         .away = {480, 500},
         .rest = {419.75, 168.8},
         .hintFile = "RoomCleaning.csb",
         .hint = "paperani1",
         .hintAfter = 0.3,
         .pulse = false,
         .hand = [&] { return room->hintHand; }},
        {.scene = "burger making, nugget 1",
         .start =
             [&] {
                 // This item is armed by playing up to it: the scene's opening, a tap on the oil
                 // bottle, then the wait that follows the tap.
                 burger = start<GamePlayScenceBurgerMaking>();
                 advance(8);
                 tap(centre(burger->oilBottle));
                 advance(4);
                 return burger;
             },
         .item = [&] { return burger->nuggets[0]; },
         .ready = [&] { return burger->nuggetReady[0]; },
         .dragging = [&] { return burger->nuggetDragging[0]; },
         .away = {480, 520},
         .rest = {238.02, 156.32},
         .hintFile = nullptr,
         .hint = nullptr,
         .hintAfter = 0,
         .pulse = true,
         .hand = [&] { return burger->hintHand; }},
        {.scene = "burger making, fruit 1",
         .start =
             [&] {
                 burger = start<GamePlayScenceBurgerMaking>();
                 // Stops the actions running on the scene node and holds the milk shake timeline
                 // at one frame, so nothing moves the fruit while its flag is set by hand.
                 burger->stopAllActions();
                 burger->milkShakeTimeline->gotoFrameAndPause(170);
                 burger->fruitReady[0] = true;
                 return burger;
             },
         .item = [&] { return burger->fruits[0]; },
         .ready = [&] { return burger->fruitReady[0]; },
         .dragging = [&] { return burger->fruitDragging[0]; },
         .away = {600, 100},
         .rest = {778.55, 261.76},
         .hintFile = "MakingMilkShake.csb",
         .hint = "fruitAni1",
         .hintAfter = 0.3,
         .pulse = false,
         .hand = [&] { return burger->hintHand; }},
        {.scene = "eating, dish 1",
         .start =
             [&] {
                 eating = start<GamePlayScenceEating>();
                 advance(4.5);
                 // Puts the table where its coming-in would leave it; the dish is then armed by
                 // hand instead of playing the scene that far.
                 eating->table->setPosition(0, 0);
                 eating->itemReady[0] = true;
                 return eating;
             },
         .item = [&] { return eating->items[0]; },
         .ready = [&] { return eating->itemReady[0]; },
         .dragging = [&] { return eating->itemDragging[0]; },
         .away = {480, 560},
         .rest = {333.31, 220.14},
         .hintFile = "EatingTable.csb",
         .hint = "itemAni1",
         .hintAfter = 0.3,
         .pulse = false,
         .hand = [&] { return eating->hintHand; }},
        {.scene = "wedding, bouquet",
         .start =
             [&] {
                 wedding = start<GamePlayScenceWedding>();
                 // The bouquet is shown and armed directly, without playing the steps before it.
                 wedding->bouquet->setVisible(true);
                 wedding->bouquetReady = true;
                 return wedding;
             },
         .item = [&] { return wedding->bouquet; },
         .ready = [&] { return wedding->bouquetReady; },
         .dragging = [&] { return wedding->bouquetDragging; },
         .away = {620, 520},
         .rest = {608.44, 322.75},
         .hintFile = nullptr,
         .hint = nullptr,
         .hintAfter = 0,
         .pulse = false,
         .hand = [&] { return wedding->targetHand(); }},
        {.scene = "spa, comb",
         .start =
             [&] {
                 spa = start<GamePlayScenceSpa>();
                 advance(3.5);
                 return spa;
             },
         .item = [&] { return spa->tools[GamePlayScenceSpa::Comb]; },
         .ready = [&] { return spa->toolReady[GamePlayScenceSpa::Comb]; },
         .dragging = [&] { return spa->toolDragging[GamePlayScenceSpa::Comb]; },
         .away = {480, 300},
         .rest = {81.2, 73.61},
         .hintFile = "SpaScence.csb",
         .hint = "workingAni1",
         .hintAfter = 0.3,
         .pulse = false},
        {.scene = "playing, brush",
         .start =
             [&] {
                 playing = start<GamePlayScencePlaying>();
                 frames(1);
                 playing->colourStepReady[0] = true;
                 return playing;
             },
         .item = [&] { return playing->brush; },
         .ready = [&] { return playing->colourStepReady[0]; },
         .dragging = [&] { return playing->brushDragging[0]; },
         .away = {150, 150},
         .rest = {803.19, 58.76},
         .hintFile = "playingColourFill.csb",
         .hint = "BrushAni",
         .hintAfter = 0.3,
         .pulse = false,
         .pickAt = [&] { return playing->brush->getBoundingBox().center(); }},
        {.scene = "packing, item 1",
         .start =
             [&] {
                 packing = start<GamePlayScencePacking>();
                 advance(10.5);
                 return packing;
             },
         .item = [&] { return packing->items[0]; },
         .ready = [&] { return packing->itemReady[0]; },
         .dragging = [&] { return packing->itemDragging[0]; },
         .away = {450, 560},
         .rest = {98.31, 516.47},
         .hintFile = "Packing.csb",
         .hint = "item1",
         .hintAfter = 0.5,
         .pulse = false,
         .hand = [&] { return packing->hintHand; }},
    };
    for (const Case& c : cases) {
        // Each ending gets a freshly started scene, so the second run inherits nothing from the
        // first.
        for (bool cancelled : {false, true}) {
            SCOPED_TRACE(std::string(c.scene) + (cancelled ? ", cancelled" : ", lifted"));
            MiniGameScene* scene = c.start();
            ASSERT_NE(scene, nullptr);
            engine::Node* item = c.item();
            // Guards the start functions: if a scene's timing changes and the item is not armed
            // yet, the case stops here rather than failing oddly in the drag.
            ASSERT_TRUE(c.ready());
            EXPECT_LT(item->getPosition().distance(c.rest), 1e-6) << "at rest before the drag";
            down(c.pickAt ? c.pickAt() : centre(item));
            ASSERT_TRUE(c.dragging());
            frames(1);
            // The point has to miss the item's target, as meeting it would deliver the item and
            // leave nothing to let go.
            move(c.away);
            EXPECT_EQ(item->getPosition(), c.away) << "in the finger";
            // Marked just before the let-go, so hints played earlier while the scene was starting
            // are not counted.
            std::size_t from = mark();
            cancelled ? cancel() : up();
            EXPECT_FALSE(c.dragging());
            // An empty function tests false, which skips the rows that name no hand: the comb and
            // the brush.
            if (c.hand) {
                EXPECT_FALSE(c.hand()->isVisible()) << "the hand that showed the target goes";
            }

            // Eight of the nine frames; the single frame further down completes the 0.3 s, which
            // pins the arrival to one exact frame.
            advance(0.3 - kFrame);
            EXPECT_GT(item->getPosition().distance(c.rest), 1e-6) << "not back before 0.3 s";
            if (c.hint) {
                EXPECT_TRUE(played(c.hintFile, from).empty()) << "no hint before it is home";
            }
            frames(1);
            EXPECT_LT(item->getPosition().distance(c.rest), 1e-6) << "back in 0.3 s";
            if (c.hint) {
                // Applies to the packing row alone, with 0.5: nothing has played on arrival, and
                // the remaining 0.2 s brings the hint.
                if (c.hintAfter > 0.3) {
                    EXPECT_TRUE(played(c.hintFile, from).empty());
                    advance(c.hintAfter - 0.3);
                }
                // Comparing the whole list also rules out a hint played twice and any other
                // animation from the same file.
                EXPECT_EQ(played(c.hintFile, from), (std::vector<std::string>{c.hint})) << "hints again";
            }
            if (c.pulse) {
                double biggest = 0;
                // The scale goes up and down, so one sample could fall at its low point. The
                // largest over 40 frames, about 1.3 s, is compared instead.
                for (int n = 0; n < 40; ++n) {
                    frames(1);
                    biggest = std::max(biggest, item->getScale());
                }
                EXPECT_GT(biggest, 1.05) << "pulsing again";
            }
            EXPECT_TRUE(c.ready()) << "still armed";
            EXPECT_FALSE(c.dragging());
        }
    }
}

} // namespace
