/*
 * Plays the proposal as a chain of touches: three flowers, the bouquet, two ring boxes. The
 * introduction, the last flower, the delivery and the first ring box each start a timed sequence
 * whose final step arms the next ready flag, so the player has to wait for it. layoutTimeline
 * moves bubbles and cards in and out, while each card animates on a timeline of its own. The
 * second ring box leads to finishScene.
 */
#include "game/scenes/GamePlayScenceWedding.h"

#include "engine/actions/Actions.h"

#include <string>

using namespace engine::act;
using engine::Loop;
using engine::Node;
using engine::Vec2;

namespace {

// Flowers of the bouquet card: the card's frame when tapped, the move it plays, and the
// hint of the next flower.
const TapStep kFlowers[3] = {
    {30, "flowermove1", "FlowerAni2"},
    {100, "flowermove2", "FlowerAni3"},
    {170, "flowermove3", nullptr},
};

// Both tables share their index with ringPops: box i is looked up under ringPops[i] and takes
// texture kRings[i] when tapped.
const char* const kRingBoxes[2] = {"Ringbox", "boxring"};
const char* const kRings[2] = {"weddingRing/1.png", "weddingRing/2.png"};
constexpr int kRingBoxFrame = 30;

const Vec2 kBouquetRest{608.44, 322.75};
const MiniGameScene::IdleLoop kGirlIdle{
    .beats = {{1.5, "Breath"}, {4.5, "lipandHair"}, {5, "CapAni"}},
    .rest = 6,
};
const MiniGameScene::IdleLoop kBoyIdle{
    .beats = {{0.5, "Breath"}, {3.2, "lipAndEye"}, {2, "PerfumAni"}, {3, "RightHand"}},
    .rest = 2,
};

// The flower in the princess's left hand.
const char* const kFlowerPath[] = {"MainCenterBone", "leftArmTop", "leftArmCenter", "leftArmDown", "flower"};

} // namespace

// Parents are looked up before their children: girl before the flower in her hand, flowerPanel
// before its flowers, both ringPops before their boxes. The drag item and the cues take node
// pointers, so each comes after the lookup it depends on.
void GamePlayScenceWedding::initScene() {
    girlTimeline = animatedChild(girl, layoutRoot, "girl", "Girl3.csb");
    boyTimeline = animatedChild(boy, layoutRoot, "boy", "Boy.csb");
    girlFlower = along(girl, kFlowerPath);
    eyeLens = followingEye(along(girl, kPrincessLens));
    boyLens = followingEye(along(boy, kBoyLens));

    flowerTimeline = animatedChild(flowerPanel, layoutRoot, "flowerbg", "weddingMakingFlower.csb");
    for (int i = 0; i < 3; ++i) {
        flowers[i] = child(flowerPanel, numbered("flower", i));
    }
    bouquet = child(layoutRoot, "flower1");
    dropTarget = child(layoutRoot, "flower2");
    sitBoy = child(layoutRoot, "sitboy");
    bouquetDrag = DragItem(bouquet, kBouquetRest, bouquetReady, bouquetDragging);
    for (int i = 0; i < 2; ++i) {
        popUpTimelines[i] =
            animatedChild(popUps[i], layoutRoot, numbered("popUp", i), numbered("WeddingPop", i) + ".csb");
        ringTimelines[i] = animatedChild(
            ringPops[i], layoutRoot, numbered("ringpop", i), numbered("weddingRing", i) + ".csb");
    }
    for (int i = 0; i < 2; ++i) {
        ringBoxes[i] = spriteChild(ringPops[i], kRingBoxes[i]);
    }
    for (int i = 0; i < 3; ++i) {
        cue(flowerReady[i], flowers[i]);
    }
    cue(bouquetReady, bouquet);
    for (int i = 0; i < 2; ++i) {
        cue(ringBoxReady[i], ringBoxes[i]);
    }
}

// The two bubbles speak in turn before the player may act. The delays add up to 14.4 s until the
// first flower is armed: the boy's lips move from 2.3 s to 5.3 s, the girl's from 8.3 s to 11.4 s,
// and the flower card is sent in at 12.9 s.
void GamePlayScenceWedding::introduction() {
    idleLoop(girl, girlTimeline, kGirlIdle);
    idleLoop(boy, boyTimeline, kBoyIdle);
    engine::Timeline* boyBubble = popUpTimelines[0];
    engine::Timeline* girlBubble = popUpTimelines[1];
    runAction(seq(after(1.0, [this] { play(layoutTimeline, "BoyPopUp", Loop::No); }),
                  after(1.3,
                        [this, boyBubble] {
                            playEffect("sounds/boypop.mp3", false);
                            play(boyBubble, "Boylip", Loop::Yes);
                        }),
                  after(3.0,
                        [this, boyBubble] {
                            // Holds the looping lips on one frame while the bubble leaves;
                            // ShowText takes over this timeline 2 s later.
                            pauseAt(boyBubble, 40);
                            play(layoutTimeline, "BoyPopout", Loop::No);
                        }),
                  after(2.0,
                        [this, boyBubble] {
                            play(layoutTimeline, "girlPopUp", Loop::No);
                            play(boyBubble, "ShowText", Loop::No);
                        }),
                  after(1.0,
                        [this, girlBubble] {
                            playEffect("sounds/girpop.mp3", false);
                            play(girlBubble, "lipsAni", Loop::Yes);
                        }),
                  after(3.1,
                        [this, girlBubble] {
                            pauseAt(girlBubble, 0);
                            play(layoutTimeline, "girlpopout", Loop::No);
                        }),
                  after(1.5,
                        [this] {
                            burst();
                            play(layoutTimeline, "flowerMakingComing", Loop::No);
                        }),
                  after(1.5, [this] {
                      play(flowerTimeline, "FlowerAni1", Loop::Yes);
                      playEffect("sounds/when-arranging-flower.mp3", false);
                      flowerReady[0] = true;
                  })));
}

bool GamePlayScenceWedding::sceneTouchBegan(Vec2 p) {
    tapInOrder(
        flowerReady, [&](int i) { return hit(flowers[i], p); }, [this](int i) { tapFlower(i); });
    // The hint changes from the bouquet to the princess while the bouquet is held. sceneTouchEnded
    // swaps the hands back, and deliverBouquet hides the second one.
    if (bouquetDrag.pick(p)) {
        playEffect("sounds/flower-touch.mp3", false);
        bouquetHand()->setVisible(false);
        targetHand()->setVisible(true);
        // The touch that picks the bouquet up opens no ring box.
        return true;
    }
    tapInOrder(
        ringBoxReady, [&](int i) { return hit(ringBoxes[i], p); }, [this](int i) { tapRingBox(i); });
    return true;
}

void GamePlayScenceWedding::sceneTouchMoved(Vec2 p) {
    // Delivery is tested while moving, so a release over the princess is too late.
    if (bouquetDrag.follow(p, dropTarget)) {
        deliverBouquet();
    }
}

// The hands are swapped just when release reports true, so lifting the finger after an ordinary
// tap doesn't bring up the bouquet's hint.
void GamePlayScenceWedding::sceneTouchEnded(Vec2) {
    if (bouquetDrag.release(DragItem::Return::Straight)) {
        targetHand()->setVisible(false);
        bouquetHand()->setVisible(true);
    }
}

// One timeline serves as both tray and shown, since moves and hints are all animations of the
// card. When tapStep returns false, the bouquet is armed 1.5 + 1 + 1.5 = 4 s later.
void GamePlayScenceWedding::tapFlower(int i) {
    if (tapStep(kFlowers,
                flowerReady,
                i,
                {.tray = flowerTimeline,
                 .shown = flowerTimeline,
                 .effect = "sounds/giving-flower.mp3",
                 .burst = Burst::Yes,
                 .hintLoop = Loop::No})) {
        return;
    }
    // The bouquet is made: the boy kneels with it and the card goes.
    runAction(seq(after(1.5,
                        [this] {
                            // The kneeling boy replaces the standing one until deliverBouquet
                            // swaps them back. The bouquet is visible from here but armed 2.5 s
                            // later, after the card's removal has started.
                            burst();
                            boy->setVisible(false);
                            sitBoy->setVisible(true);
                            bouquet->setVisible(true);
                        }),
                  after(1, [this] { play(layoutTimeline, "RemoveFlowermaking", Loop::No); }),
                  after(1.5, [this] {
                      bouquetHand()->setVisible(true);
                      bouquetReady = true;
                  })));
}

// The dragged bouquet is hidden and the flower in the girl's hand shown instead, so nothing has to
// travel back. The boy stands again after 2 s, and the first ring box is armed after 2 + 1 + 1.5 =
// 4.5 s.
void GamePlayScenceWedding::deliverBouquet() {
    targetHand()->setVisible(false);
    bouquet->setVisible(false);
    girlFlower->setVisible(true);
    bouquetDrag.deliver();
    playEffect("sounds/when-flower-giving.mp3", false);
    runAction(seq(after(2,
                        [this] {
                            sitBoy->setVisible(false);
                            boy->setVisible(true);
                            burst();
                        }),
                  after(1, [this] { play(layoutTimeline, "Ringpop1Coming", Loop::No); }),
                  after(1.5, [this] {
                      play(ringTimelines[0], "BoxAni", Loop::Yes);
                      ringBoxReady[0] = true;
                  })));
}

// The box sprite itself becomes the ring: the looping BoxAni is paused at a fixed frame, the
// texture is swapped, and MoveingRing then plays on the same timeline.
void GamePlayScenceWedding::tapRingBox(int i) {
    pauseAt(ringTimelines[i], kRingBoxFrame);
    changeTexture(ringBoxes[i], kRings[i]);
    play(ringTimelines[i], "MoveingRing", Loop::No);
    playEffect("sounds/ring-in-finger.mp3", false);
    // Builds the step shared by both boxes as an action to run later. removal is captured by
    // value, as the parameter is gone by the time the step runs.
    auto ringOn = [this](const char* removal) {
        return call([this, removal] {
            burst();
            playEffect("sounds/when-ring-apply.mp3", false);
            play(layoutTimeline, removal, Loop::No);
        });
    };
    // The second box is armed 2.5 + 1.5 + 1.5 = 5.5 s after the first is tapped.
    if (i == 0) {
        runAction(seq(after(2.5, ringOn("removeRingpop1")),
                      after(1.5, [this] { play(layoutTimeline, "Ringpop2Coming", Loop::No); }),
                      after(1.5, [this] {
                          play(ringTimelines[1], "BoxAni", Loop::Yes);
                          ringBoxReady[1] = true;
                      })));
        return;
    }
    // Both rings are on: the boy speaks once more, the book ticks, then the panel.
    engine::Timeline* boyBubble = popUpTimelines[0];
    // Counted from the tap, the boy's lips move from 6 s to 10 s, the book ticks at 11.5 s and
    // finishScene runs at 17.5 s.
    runAction(seq(after(2.5, ringOn("removeRingpop2")),
                  after(2, [this] { play(layoutTimeline, "BoyComeAgain", Loop::No); }),
                  after(1.5, [boyBubble] { play(boyBubble, "Boylip1", Loop::Yes); }),
                  after(4,
                        [this, boyBubble] {
                            stopTimeline(boyBubble);
                            burst();
                            playEffect("sounds/weedingat-last.mp3", false);
                            play(layoutTimeline, "boyout", Loop::No);
                        }),
                  after(1.5,
                        [this] {
                            burst();
                            play(tickBookTimeline, "TickAni", Loop::No);
                            playEffect("sounds/tick-sound.mp3", true);
                        }),
                  after(6, [this] { finishScene(); })));
}
