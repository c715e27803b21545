#include "game/scenes/GamePlayScenceRoomCleaning.h"

#include "engine/actions/Actions.h"

#include <string>

using namespace engine::act;
namespace act = engine::act;
using engine::Loop;
using engine::Node;
using engine::Vec2;

namespace {

// Items that are dragged: rest position, the anchor a brush takes back on release (brushes
// 1 and 2 only; both are held by their centre), the main timeline's frame when picked up,
// its hint animation, and the dustbin's animation for a delivered paper.
struct DragStep {
    Vec2 rest;
    Vec2 releaseAnchor;
    int pickFrame;
    const char* hint;
    // Read only by deliverPaper, which is why the brushes can leave it null.
    const char* binAnimation;
};

const DragStep kPapers[4] = {
    {{419.75, 168.8}, {}, 0, "paperani1", "paperdrop1"},
    {{335.73, 222.02}, {}, 0, "paperani2", "paperdrop2"},
    {{198.3, 160.87}, {}, 0, "paperani3", "paperdrop3"},
    {{93.37, 190.15}, {}, 0, "paperani4", "paperdrop4"},
};
const DragStep kBrushes[3] = {
    {{698.62, 19.1}, {0.49, 0}, 280, "BrushAni1", nullptr},
    {{614.41, 315.02}, {0.5, 1}, 360, "BrushAni2", nullptr},
    {{611.29, 106}, {}, 440, "BrushAni3", nullptr},
};
// The middle of the node, so a held brush is placed by its centre and not by its end.
const Vec2 kDragAnchor{0.5, 0.5};
// Each brush wipes with its own sound, every 40 of its moves.
const Rubbing kBrushRubs[3] = {
    {Rubbing::Goal::Wipe, "sounds/spider-cleaning.mp3", 40},
    {Rubbing::Goal::Wipe, "sounds/dustremove.mp3", 40},
    {Rubbing::Goal::Wipe, "sounds/water-clean.mp3", 40},
};

// Items that are tapped: the frame their box's timeline pauses at, the drop it plays, and
// the hint of the next item.
const TapStep kPencils[4] = {
    {30, "penDrop1", "penAni2"},
    {100, "penDrop2", "penAni3"},
    {170, "penDrop3", "penAni4"},
    {240, "penDrop4", nullptr},
};
const TapStep kFlowers[3] = {
    {30, "flowDrop1", "flowAni2"},
    {100, "flowDrop2", "flowAni3"},
    {170, "flowDrop3", nullptr},
};

// An absolute position used with moveTo, so the girl's second visit ends at the same spot wherever
// the first exit left her.
const Vec2 kGirlStage{878.71, 329.14};
// An offset for moveBy, not a position: from the stage at x 878.71 she ends at x 1978.71 with y
// unchanged.
const Vec2 kGirlExit{1100, 0};
const Vec2 kHandAtBrush1{319.5, 559};
const Vec2 kHandAtBrush2{363, 188.5};
// Also an offset, applied from wherever the brush is when its spot comes clean.
const Vec2 kBrushAway{700, 0};

} // namespace

void GamePlayScenceRoomCleaning::initScene() {
    girlTimeline = animatedChild(girl, layoutRoot, "girl", "Girl3.csb");
    dustbinTimeline = animatedChild(dustbin, layoutRoot, "dustbin", "RoomDustDrop.csb");
    flowerTimeline = animatedChild(flower, layoutRoot, "flower", "Roomflower.csb");
    flowerBoxTimeline = animatedChild(flowerBox, layoutRoot, "flowerBox", "RoomFlowerBox.csb");
    pencilBoxTimeline = animatedChild(pencilBox, layoutRoot, "pencilBox", "RoomPencilBoxFill.csb");
    play(flowerTimeline, "flowerAni", Loop::Yes);

    for (int i = 0; i < 4; ++i) {
        papers[i] = child(layoutRoot, numbered("drop", i));
        paperDrags[i] = DragItem(papers[i], kPapers[i].rest, paperReady[i], paperDragging[i]);
        spots[i] = child(layoutRoot, numbered("dust", i));
        boxes[i] = child(layoutRoot, numbered("box", i));
        pencils[i] = child(pencilBox, numbered("pencil", i));
    }
    for (int i = 0; i < 3; ++i) {
        brushes[i] = child(layoutRoot, numbered("brush", i));
        brushDrags[i] = DragItem(brushes[i], kBrushes[i].rest, brushReady[i], brushDragging[i]);
        flowers[i] = child(flowerBox, numbered("flower", i));
    }
    for (int i = 0; i < 4; ++i) {
        cue(paperReady[i], papers[i]);
    }
    for (int i = 0; i < 3; ++i) {
        cue(brushReady[i], brushes[i]);
    }
    cue(pencilBoxReady, boxes[0]);
    cue(flowerBoxReady, boxes[1]);
    for (int i = 0; i < 4; ++i) {
        cue(pencilReady[i], pencils[i]);
    }
    for (int i = 0; i < 3; ++i) {
        cue(boxFlowerReady[i], flowers[i]);
    }
}

void GamePlayScenceRoomCleaning::introduction() {
    runAction(seq(after(1, [this] { play(layoutTimeline, "dustbinComing", Loop::No); }), after(1, [this] {
                      play(layoutTimeline, "paperani1", Loop::Yes);
                      playEffect("sounds/put-in-dustbin.mp3", false);
                      paperReady[0] = true;
                  })));
}

bool GamePlayScenceRoomCleaning::sceneTouchBegan(Vec2 p) {
    for (int i = 0; i < 4; ++i) {
        if (paperDrags[i].pick(p)) {
            pauseAt(layoutTimeline, kPapers[i].pickFrame);
            hintHand->setVisible(true);
            return true;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (brushDrags[i].pick(p)) {
            brushes[i]->setAnchorPoint(kDragAnchor);
            pauseAt(layoutTimeline, kBrushes[i].pickFrame);
            hintHand->setVisible(true);
            return true;
        }
    }
    if (brushDrags[2].pick(p)) {
        brushes[2]->stopAllActions();
        reSetNode(brushes[2]);
        pauseAt(layoutTimeline, kBrushes[2].pickFrame);
        pulse(spots[2]);
        pulse(spots[3]);
        return true;
    }

    if (pencilBoxReady && hit(boxes[0], p)) {
        pencilBoxReady = false;
        openBox(boxes[0],
                pencilBox,
                "sounds/pencils-arrangestr.mp3",
                pencilBoxTimeline,
                "penAni1",
                pencilReady[0]);
    }
    if (flowerBoxReady && hit(boxes[1], p)) {
        flowerBoxReady = false;
        openBox(boxes[1],
                flowerBox,
                "sounds/flowers-arrangingstr.mp3",
                flowerBoxTimeline,
                "flowAni1",
                boxFlowerReady[0]);
    }
    tapInOrder(
        pencilReady,
        [&](int i) { return getChildRect(pencilBox, pencils[i]).containsPoint(p); },
        [this](int i) { tapPencil(i); });
    tapInOrder(
        boxFlowerReady,
        [&](int i) { return getChildRect(flowerBox, flowers[i]).containsPoint(p); },
        [this](int i) { tapFlower(i); });
    return true;
}

void GamePlayScenceRoomCleaning::sceneTouchMoved(Vec2 p) {
    for (int i = 0; i < 4; ++i) {
        // Delivery is tested while moving, so a release over the bin is too late.
        if (paperDrags[i].follow(p, dustbin)) {
            deliverPaper(i);
        }
    }
    // Brush i works on spots[i] alone. Moves that do not bring it over that spot skip the rest of
    // the loop and count as no rubbing.
    for (int i = 0; i < 2; ++i) {
        if (!brushDrags[i].follow(p, spots[i])) {
            continue;
        }
        hintHand->setVisible(false);
        if (rub(i, spots[i])) {
            brushFinished(i);
        }
    }
    // The third brush has two spots, so it follows the finger without a target and the overlap is
    // tested here for each spot. One move can rub both if the brush covers both.
    if (brushDrags[2].held()) {
        brushDrags[2].follow(p);
        for (int s = 0; s < 2; ++s) {
            Node* spot = spots[2 + s];
            if (brushes[2]->getBoundingBox().intersectsRect(spot->getBoundingBox())) {
                // Ends the pulse on the spot now being rubbed and restores the node before rubbing
                // it.
                spot->stopAllActions();
                reSetNode(spot);
                if (rub(2, spot)) {
                    spotClean[s] = true;
                }
            }
        }
        // The flags are remembered between moves and drags, so the spots may be cleaned in either
        // order. With spots[3] clean first, only spotClean[1] is set and the brush carries on
        // until spots[2] is clean too.
        if (spotClean[0] && spotClean[1]) {
            brushFinished(2);
        }
    }
}

void GamePlayScenceRoomCleaning::sceneTouchEnded(Vec2) {
    // An item let go before its target goes back to rest; its step stays armed.
    auto hintAgain = [this](const char* hint) {
        return [this, hint] { play(layoutTimeline, hint, Loop::Yes); };
    };
    for (int i = 0; i < 4; ++i) {
        if (paperDrags[i].release(DragItem::Return::Eased, hintAgain(kPapers[i].hint))) {
            hintHand->setVisible(false);
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (brushDrags[i].held()) {
            brushes[i]->setAnchorPoint(kBrushes[i].releaseAnchor);
            brushDrags[i].release(DragItem::Return::Eased, hintAgain(kBrushes[i].hint));
            hintHand->setVisible(false);
        }
    }
    if (brushDrags[2].release(DragItem::Return::Eased, hintAgain(kBrushes[2].hint))) {
        for (Node* spot : {spots[2], spots[3]}) {
            spot->stopAllActions();
            reSetNode(spot);
        }
        pulse(brushes[2]);
    }
}

bool GamePlayScenceRoomCleaning::rub(int b, Node* spot) {
    return kBrushRubs[b].rub(spot, rubCount[b], *this, rubContact);
}

void GamePlayScenceRoomCleaning::deliverPaper(int i) {
    hintHand->setVisible(false);
    paperDrags[i].deliver();
    papers[i]->setVisible(false);
    play(dustbinTimeline, kPapers[i].binAnimation, Loop::No);
    playEffect("sounds/put-in-dustbindrop.mp3", false);

    auto girlWalksIn = [this] {
        burst();
        girl->runAction(moveTo(0.5, kGirlStage));
    };
    auto girlWalksOut = [this] {
        pauseAt(girlTimeline, 0);
        girl->runAction(act::moveBy(0.5, kGirlExit));
    };
    auto nextPaper = [this](int next, const char* hint, const char* effect) {
        return call(
            [this, next, hint, effect] { armWithBurst(paperReady[next], layoutTimeline, hint, effect); });
    };
    switch (i) {
    case 0:
        runAction(after(1.5, nextPaper(1, "paperani2", "sounds/dropexp1.mp3")));
        break;
    case 1:
        runAction(seq(after(1.5, girlWalksIn),
                      after(0.5, [this] { play(girlTimeline, "CapAni", Loop::No); }),
                      after(4, girlWalksOut),
                      after(1, nextPaper(2, "paperani3", "sounds/put-in-dustbin.mp3"))));
        break;
    case 2:
        runAction(after(1.5, nextPaper(3, "paperani4", "sounds/put-in-dustbin.mp3")));
        break;
    case 3:
        hintHand->setPosition(kHandAtBrush1);
        runAction(seq(after(1.5, girlWalksIn),
                      after(0.5,
                            [this] {
                                playEffect("sounds/dropexp2.mp3", false);
                                play(girlTimeline, "CapAni", Loop::No);
                            }),
                      after(4, girlWalksOut),
                      after(1,
                            [this] {
                                burst();
                                play(layoutTimeline, "removeDustBin", Loop::No);
                            }),
                      after(1.5, [this] { play(layoutTimeline, "Brushcoming1", Loop::No); }),
                      after(1.5, [this] {
                          armWithBurst(brushReady[0], layoutTimeline, "BrushAni1", "sounds/dustcleanstr.mp3");
                      })));
        break;
    }
}

void GamePlayScenceRoomCleaning::brushFinished(int i) {
    brushDrags[i].deliver();
    if (i < 2) {
        stopAllEffect();
        spots[i]->setOpacity(0);
        hintHand->setPosition(kHandAtBrush2);
        brushes[i]->setAnchorPoint(kBrushes[i].releaseAnchor);
    }
    brushes[i]->runAction(act::moveBy(1, kBrushAway));
    switch (i) {
    case 0:
        runAction(seq(after(1,
                            [this] {
                                burst();
                                play(layoutTimeline, "Brushcoming2", Loop::No);
                            }),
                      after(1.5, [this] {
                          play(layoutTimeline, "BrushAni2", Loop::Yes);
                          playEffect("sounds/dustcleanstr.mp3", false);
                          brushReady[1] = true;
                      })));
        break;
    case 1:
        runAction(seq(after(1,
                            [this] {
                                burst();
                                play(layoutTimeline, "Brushcoming3", Loop::No);
                            }),
                      after(1.5, [this] {
                          play(layoutTimeline, "BrushAni3", Loop::Yes);
                          pulse(brushes[2]);
                          brushReady[2] = true;
                      })));
        break;
    case 2:
        runAction(seq(after(1,
                            [this] {
                                burst();
                                playEffect("sounds/dropexp3.m4a", false);
                            }),
                      after(0.5, [this] {
                          play(layoutTimeline, "BoxAni1", Loop::Yes);
                          pencilBoxReady = true;
                      })));
        break;
    }
}

void GamePlayScenceRoomCleaning::openBox(Node* closed, Node* open, const char* effect,
                                         engine::Timeline* openTimeline, const char* firstHint,
                                         bool& firstReady) {
    pauseAt(layoutTimeline, 530);
    closed->setVisible(false);
    open->setVisible(true);
    playEffect(effect, false);
    armAfter(1, [openTimeline, firstHint, &firstReady] {
        play(openTimeline, firstHint, Loop::Yes);
        firstReady = true;
    });
}

MiniGameScene::TapRun GamePlayScenceRoomCleaning::boxRun(engine::Timeline* box) {
    return {.tray = box,
            .shown = box,
            .effect = "sounds/join-pieces.wav",
            .burst = Burst::No,
            .hintLoop = Loop::Yes};
}

void GamePlayScenceRoomCleaning::tapPencil(int i) {
    if (tapStep(kPencils, pencilReady, i, boxRun(pencilBoxTimeline))) {
        return;
    }
    runAction(seq(after(2.5,
                        [this] {
                            burst();
                            pencilBox->setVisible(false);
                            boxes[2]->setVisible(true);
                        }),
                  after(1, [this] {
                      play(layoutTimeline, "BoxAni2", Loop::Yes);
                      flowerBoxReady = true;
                  })));
}

void GamePlayScenceRoomCleaning::tapFlower(int i) {
    if (tapStep(kFlowers, boxFlowerReady, i, boxRun(flowerBoxTimeline))) {
        return;
    }
    // The room is done: the tidy flower box, the ticked book, then the panel.
    runAction(seq(after(1.5,
                        [this] {
                            flowerBox->setVisible(false);
                            boxes[3]->setVisible(true);
                            playEffect("sounds/cleaningat-last.m4a", false);
                        }),
                  after(1,
                        [this] {
                            burst();
                            play(tickBookTimeline, "TickAni", Loop::No);
                            playEffect("sounds/tick-sound.mp3", true);
                        }),
                  after(6, [this] { finishScene(); })));
}
