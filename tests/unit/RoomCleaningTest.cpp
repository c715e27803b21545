/*
 * Plays the room-cleaning scene with simulated touches and frame steps, and checks its ready
 * flags, node positions and logged sounds and animations. One test goes through the whole order of
 * play: four papers into the bin, three brushes over four spots, then the pencil box and the
 * flower box. The others pick out a single stage, either by waiting out the two-second opening or
 * by setting the stage's ready flag directly. Log checks depend on taking mark() before the
 * action, so that earlier entries are not counted. Waits depend on order too: secondsUntil moves
 * the clock on, so each one is measured from where the last step ended.
 */
#include "RoomSceneFixture.h"

#include "game/screens/LevelUp.h"
#include "game/screens/exitMenu.h"

using engine::Vec2;

namespace {

class RoomCleaningTest : public RoomSceneFixture {
protected:
    // Brush i picked up, moved onto its spot and rubbed until clean; the moves it took.
    int rubClean(GamePlayScenceRoomCleaning* r, int i, engine::Node* spot) {
        // The flag is dropped by the scene itself once the brush's work is done, so the rubbing
        // ends without the finger lifting. This suits brushes 1 and 2, which have one spot each;
        // brush 3 stays in the finger after its first spot, so the tests move it themselves.
        return rubUntil(r->brushes[i], spot, [r, i] { return r->brushDragging[i]; });
    }
};

TEST_F(RoomCleaningTest, ThePlaythroughArmsEveryStageAfterItsWaitAndEndsWithPanelTwo) {
    GamePlayScenceRoomCleaning* r = startRoom();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(logged("effect", "file").back(), "sounds/cleaningsstart.mp3") << "start sound on entering";
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->paperReady[0]; }), 2.0);
    // Compares the whole list since the start, so an extra or reordered animation in the first two
    // seconds fails here too.
    EXPECT_EQ(logged("anim", "name"), (std::vector<std::string>{"flowerAni", "dustbinComing", "paperani1"}));

    // Papers: 1.5 s to the next, 7 s after paper 2 (the princess visits), 10 s to brush 1.
    const double toNext[4] = {1.5, 7, 1.5, 10};
    for (int i = 0; i < 4; ++i) {
        std::size_t from = mark();
        dragUntil(r->papers[i], centre(r->dustbin), [&] { return r->paperDragging[i]; });
        ASSERT_FALSE(r->papers[i]->isVisible()) << "paper " << i + 1 << " delivered";
        EXPECT_EQ(logged("anim", "name", from).back(), "paperdrop" + std::to_string(i + 1));
        EXPECT_EQ(count(logged("effect", "file", from), "sounds/put-in-dustbindrop.mp3"), 1u);
        if (i == 1) {
            advance(2.0);
            EXPECT_EQ(r->girl->getPosition(), (Vec2{878.71, 329.14})) << "the princess on stage";
            // Two of the seven seconds were already spent reaching the princess's position, so 5.0
            // are left.
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->paperReady[2]; }), 5.0);
        } else if (i < 3) {
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->paperReady[i + 1]; }), toNext[i]);
        } else {
            // Read before the wait is measured: the hand moves to the brush as soon as the last
            // paper is in, ten seconds before that brush can be used.
            EXPECT_EQ(r->hintHand->getPosition().x, 319.5);
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->brushReady[0]; }), toNext[3]);
            EXPECT_EQ(count(logged("anim", "name", from), "CapAni"), 1u);
            EXPECT_EQ(count(logged("effect", "file", from), "sounds/dropexp2.mp3"), 1u);
        }
    }

    // Brushes: 2.5 s to the next brush, 1.5 s from brush 3 to the pencil box.
    EXPECT_EQ(rubClean(r, 0, r->spots[0]), 236);
    EXPECT_EQ(r->spots[0]->getOpacity(), 0);
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->brushReady[1]; }), 2.5);
    rubClean(r, 1, r->spots[1]);
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->brushReady[2]; }), 2.5);
    down(centre(r->brushes[2]));
    for (engine::Node* spot : {r->spots[2], r->spots[3]}) {
        // One drag has to clean both spots, so there is no up() between them. The cap of 300
        // leaves room for the 236 moves a spot needs and keeps a brush that never finishes from
        // looping forever. On the second spot the loop ends early, when the scene drops the drag.
        for (int n = 0; n < 300 && r->brushDragging[2]; ++n) {
            frames(1);
            move(centre(spot) + Vec2{n % 2 ? 4.0 : -4.0, 0});
        }
    }
    up();
    ASSERT_TRUE(r->spotClean[0] && r->spotClean[1]);
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->pencilBoxReady; }), 1.5);

    // Boxes: 1 s after a box opens, 1.5 s between pencils or flowers, 3.5 s after pencil 4.
    tap(centre(r->boxes[0]));
    EXPECT_TRUE(r->pencilBox->isVisible());
    // Waits that follow a tap are expected one frame shorter than those that follow a drag or a
    // rub, here and for the pencils and flowers below.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->pencilReady[0]; }), 1.0 - kFrame);
    for (int i = 0; i < 4; ++i) {
        tap(r->getChildRect(r->pencilBox, r->pencils[i]).center());
        // The tap must use up the flag at once; the next pencil is armed only after its own wait.
        ASSERT_FALSE(r->pencilReady[i]);
        if (i < 3) {
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->pencilReady[i + 1]; }), 1.5 - kFrame);
        }
    }
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->flowerBoxReady; }), 3.5 - kFrame);
    EXPECT_FALSE(r->pencilBox->isVisible());
    EXPECT_TRUE(r->boxes[2]->isVisible()) << "the tidy pencil box";
    tap(centre(r->boxes[1]));
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->boxFlowerReady[0]; }), 1.0 - kFrame);
    std::size_t finale = 0;
    for (int i = 0; i < 3; ++i) {
        // Marked again for each flower, so after the loop it stands just before the last tap and
        // the closing checks see only what the third flower set off.
        finale = mark();
        tap(r->getChildRect(r->flowerBox, r->flowers[i]).center());
        if (i < 2) {
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->boxFlowerReady[i + 1]; }), 1.5 - kFrame);
        }
    }
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return panel() != nullptr; }), 8.5 - kFrame);
    EXPECT_TRUE(r->boxes[3]->isVisible()) << "the tidy flower box";
    auto effects = logged("effect", "file", finale);
    EXPECT_EQ(count(effects, "sounds/cleaningat-last.m4a"), 1u);
    EXPECT_EQ(count(effects, "sounds/tick-sound.mp3"), 1u);
    EXPECT_EQ(count(logged("anim", "name", finale), "TickAni"), 1u);
    EXPECT_EQ(logged("effects-stop", "ev", finale).size(), 1u) << "finishing stops the tick sound";
    EXPECT_EQ(panel()->sceneNumber, 2);
    // Over the scene, its hands and its book; under the exit dialog.
    EXPECT_GT(panel()->getLocalZOrder(), r->tickBook->getLocalZOrder());
    EXPECT_GT(panel()->getLocalZOrder(), r->hintHand->getLocalZOrder());
    EXPECT_LT(panel()->getLocalZOrder(), r->exitDialog->getLocalZOrder());
    EXPECT_EQ(r->homeButton->getScale(), 0);
    EXPECT_EQ(r->nextButton->getScale(), 0);
}

// The let-go itself is in LetGoTest, beside every scene's other dragged items.
TEST_F(RoomCleaningTest, APaperPickedUpEndsItsHintAndIsDeliveredOnTheMoveThatReachesTheBin) {
    GamePlayScenceRoomCleaning* r = startRoom();
    advance(2);
    ASSERT_TRUE(r->paperReady[0]);
    std::size_t from = mark();
    down(centre(r->papers[0]));
    EXPECT_EQ(logged("anim-pause", "frame", from), (std::vector<std::string>{"0"})) << "the hint ends";
    EXPECT_TRUE(r->hintHand->isVisible());
    up();
    // Gives the dropped paper time to get back to its place, where the second pick-up looks for
    // it.
    advance(0.3);
    // Delivered by the move that reaches the bin, before the finger lifts.
    down(centre(r->papers[0]));
    frames(1);
    move(centre(r->dustbin));
    EXPECT_FALSE(r->papers[0]->isVisible());
    EXPECT_FALSE(r->paperReady[0]);
    up();
}

TEST_F(RoomCleaningTest, APaperHeldWhenTheExitDialogOpensGoesBackInsteadOfIntoTheBin) {
    GamePlayScenceRoomCleaning* r = startRoom();
    advance(2);
    ASSERT_TRUE(r->paperReady[0]);
    const Vec2 rest = r->papers[0]->getPosition();
    down(centre(r->papers[0]));
    frames(1);
    move({480, 500});
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    // The drag must end as the dialog opens, while the finger is still down; otherwise the move to
    // the bin below would deliver the paper.
    EXPECT_FALSE(r->paperDragging[0]);
    move(centre(r->dustbin));
    up();
    advance(0.3);
    EXPECT_TRUE(r->papers[0]->isVisible());
    EXPECT_TRUE(r->paperReady[0]);
    EXPECT_EQ(r->papers[0]->getPosition(), rest);
}

TEST_F(RoomCleaningTest, APaperCaughtOnItsWayBackStaysInTheFinger) {
    GamePlayScenceRoomCleaning* r = startRoom();
    advance(2);
    down(centre(r->papers[0]));
    frames(1);
    move({480, 500});
    up();
    // Short enough to catch the paper still on its way; the other tests allow 0.3 seconds for the
    // whole return.
    advance(0.1);
    const Vec2 caught = centre(r->papers[0]);
    std::size_t from = mark();
    down(caught);
    ASSERT_TRUE(r->paperDragging[0]);
    // Longer than the return takes, so a movement left running would have carried the paper away
    // from where it was caught.
    advance(0.5);
    EXPECT_EQ(r->papers[0]->getPosition(), caught) << "the way back stopped";
    EXPECT_TRUE(logged("anim", "name", from).empty()) << "no hint while it is held";
    EXPECT_TRUE(r->hintHand->isVisible());
    move(centre(r->dustbin));
    EXPECT_FALSE(r->paperReady[0]) << "and it can still be delivered";
    up();
}

TEST_F(RoomCleaningTest, RubbingFadesOneStepAMoveAndSoundsEveryFortiethMove) {
    GamePlayScenceRoomCleaning* r = startRoom();
    // Arms brush 1 directly, which skips the papers and their waits.
    r->brushReady[0] = true;
    std::size_t from = mark();
    down(centre(r->brushes[0]));
    EXPECT_EQ(r->brushes[0]->getAnchorPoint(), (Vec2{0.5, 0.5}));
    EXPECT_EQ(logged("anim-pause", "frame", from), (std::vector<std::string>{"280"}));
    int moves = 0;
    // The total is cumulative, since moves lives outside the lambda: rubTo(40) after rubTo(39)
    // makes a single move. Switching between 3 left and 3 right of the centre makes each move a
    // real change of position that stays on the spot.
    auto rubTo = [&](int total) {
        for (; moves < total; ++moves) {
            frames(1);
            move(centre(r->spots[0]) + Vec2{moves % 2 ? 3.0 : -3.0, 0});
        }
    };
    rubTo(39);
    EXPECT_EQ(count(logged("effect", "file", from), "sounds/spider-cleaning.mp3"), 0u);
    rubTo(40);
    EXPECT_EQ(count(logged("effect", "file", from), "sounds/spider-cleaning.mp3"), 1u);
    EXPECT_EQ(r->spots[0]->getOpacity(), 255 - 40);
    rubTo(235);
    EXPECT_EQ(r->spots[0]->getOpacity(), 20);
    EXPECT_TRUE(r->brushDragging[0]) << "20 is reached, not yet cleared";
    // The sounds fall on moves 40, 80, 120, 160 and 200; the next would be move 240, after the
    // spot is clean.
    EXPECT_EQ(count(logged("effect", "file", from), "sounds/spider-cleaning.mp3"), 5u);
    std::size_t last = mark();
    rubTo(236);
    EXPECT_EQ(r->spots[0]->getOpacity(), 0);
    // The clearing move is not counted, so the count stays one below the 236 moves made.
    EXPECT_EQ(r->rubCount[0], 235);
    EXPECT_FALSE(r->brushReady[0]);
    EXPECT_GE(logged("effects-stop", "ev", last).size(), 1u);
    EXPECT_EQ(r->hintHand->getPosition().x, 363);
    EXPECT_EQ(r->brushes[0]->getAnchorPoint(), (Vec2{0.49, 0})) << "the release anchor";
    up();
    Vec2 at = r->brushes[0]->getPosition();
    advance(1);
    EXPECT_EQ(r->brushes[0]->getPosition(), (at + Vec2{700, 0}));
}

TEST_F(RoomCleaningTest, BrushThreeFinishesOnlyWhenBothSpotsAreClean) {
    GamePlayScenceRoomCleaning* r = startRoom();
    r->brushReady[2] = true;
    down(centre(r->brushes[2]));
    EXPECT_EQ(r->brushes[2]->getScale(), 1.0);
    // The spot is clean after 236 moves; the last four rest on it and must neither end the drag
    // nor bring the spot back.
    for (int n = 0; n < 240; ++n) {
        frames(1);
        move(centre(r->spots[2]) + Vec2{n % 2 ? 4.0 : -4.0, 0});
    }
    EXPECT_TRUE(r->spotClean[0]);
    EXPECT_FALSE(r->spotClean[1]);
    std::size_t again = mark();
    frames(1);
    move(centre(r->spots[2]));
    EXPECT_TRUE(logged("effects-stop", "ev", again).empty()) << "resting on a clean spot stops nothing";
    EXPECT_EQ(r->spots[2]->getOpacity(), 0);
    EXPECT_TRUE(r->brushDragging[2]);
    frames(1);
    // Leaves the spot so that the next move enters it again. The effects are stopped on entering a
    // clean spot, not on each move over it.
    move({100, 600});
    again = mark();
    frames(1);
    move(centre(r->spots[2]));
    EXPECT_EQ(logged("effects-stop", "ev", again).size(), 1u) << "coming back onto it stops the effects";

    // Let go halfway through spot 4: back to rest, pulsing, its hint replayed.
    for (int n = 0; n < 100; ++n) {
        frames(1);
        move(centre(r->spots[3]) + Vec2{n % 2 ? 4.0 : -4.0, 0});
    }
    std::size_t from = mark();
    up();
    advance(0.3);
    EXPECT_EQ(r->brushes[2]->getPosition(), (Vec2{611.29, 106}));
    EXPECT_EQ(logged("anim", "name", from), (std::vector<std::string>{"BrushAni3"}));
    EXPECT_GT(r->brushes[2]->getNumberOfRunningActions(), 0u) << "pulsing again";
    EXPECT_TRUE(r->brushReady[2]);

    down(centre(r->brushes[2]));
    // The cap also proves that the half-done work is kept: the remaining 136 moves fit into 200,
    // but a spot put back to full opacity would need 236 and stay dirty.
    for (int n = 0; n < 200 && r->brushDragging[2]; ++n) {
        frames(1);
        move(centre(r->spots[3]) + Vec2{n % 2 ? 4.0 : -4.0, 0});
    }
    up();
    EXPECT_TRUE(r->spotClean[1]);
    EXPECT_FALSE(r->brushReady[2]);
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return r->pencilBoxReady; }), 1.5);
}

TEST_F(RoomCleaningTest, TapsCountOnlyInOrderAndOneTouchNeverCompletesTwoSteps) {
    GamePlayScenceRoomCleaning* r = startRoom();
    r->pencilBoxReady = true;
    // The pencil box lies over pencil 1, so one tap hits both.
    r->boxes[0]->setPosition(r->getChildRect(r->pencilBox, r->pencils[0]).center());
    tap(centre(r->boxes[0]));
    EXPECT_FALSE(r->boxes[0]->isVisible());
    EXPECT_FALSE(r->pencilReady[0]) << "armed only after its wait";
    advance(1);
    ASSERT_TRUE(r->pencilReady[0]);

    // Taken before the tap in the wrong order, so the lists below cover all three taps and show
    // that only the second had an effect.
    std::size_t from = mark();
    tap(r->getChildRect(r->pencilBox, r->pencils[1]).center());
    EXPECT_TRUE(logged("anim", "name", from).empty()) << "pencil 2 before pencil 1 does nothing";
    EXPECT_TRUE(r->pencilReady[0]);
    tap(r->getChildRect(r->pencilBox, r->pencils[0]).center());
    EXPECT_EQ(logged("anim-pause", "frame", from), (std::vector<std::string>{"30"}));
    EXPECT_EQ(logged("anim", "name", from), (std::vector<std::string>{"penDrop1"}));
    EXPECT_EQ(count(logged("effect", "file", from), "sounds/join-pieces.wav"), 1u);
    tap(r->getChildRect(r->pencilBox, r->pencils[0]).center());
    EXPECT_EQ(logged("anim", "name", from).size(), 1u) << "a pencil counts once";
}

} // namespace
