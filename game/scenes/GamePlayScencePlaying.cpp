#include "game/scenes/GamePlayScencePlaying.h"

#include "game/scenes/Rubbing.h"
#include "game/screens/GamePlaySceneSnapShot.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"

using namespace engine::act;
using engine::Director;
using engine::Loop;
using engine::Node;
using engine::Vec2;

namespace {

// This position is meant for the brush with kRestAnchor. Each return to it must restore that
// anchor too, or the brush would settle half its width and height away from its place.
const Vec2 kBrushRest{803.19, 58.76};
const Vec2 kRestAnchor{1, 1};
const Vec2 kDragAnchor{0.5, 0.5};

// The colouring steps: the drawings each one colours (0 is drawing 1), and the outlines that
// grow in for the next step once it is done.
struct ColourStep {
    int first;
    int count;
    int nextFirst;
    int nextCount;
};
// The second row colours drawing index 1 and then lets outlines 2, 3 and 4 grow in. The zeros in
// the last row are not read, because the last step goes on to the puzzle instead.
const ColourStep kSteps[3] = {
    {0, 1, 1, 1},
    {1, 1, 2, 3},
    {2, 3, 0, 0},
};
// Colouring applies a drawing, with the rub sound on every 70th move.
const Rubbing kColouring{Rubbing::Goal::Apply, "sounds/colurrub.mp3", 70};
constexpr double kPieceBeat = 0.5;
constexpr double kPieceSmall = 0.6;
constexpr double kPieceLarge = 0.7;

const MiniGameScene::IdleLoop kGirlIdle{
    .beats = {{1.5, "Breath"}, {4, "lipandHair"}, {4.5, "CapAni"}},
    .rest = 5,
};

} // namespace

void GamePlayScencePlaying::initScene() {
    board = child(layoutRoot, "board");
    boy = child(layoutRoot, "boy");
    oldgirl = child(layoutRoot, "oldgirl");
    girlTimeline = animatedChild(girl, layoutRoot, "girl", "Girl3MainMenu.csb");
    eyeLens = followingEye(child(girl, "eyelens"));

    treeTimeline = animatedChild(playingbg, layoutRoot, "playingbg", "playingTree.csb");
    gardenBoy = child(playingbg, "boy");
    football = child(playingbg, "football");
    gardenEye = child(playingbg, "eye");
    eyeBlink(gardenEye, 0.07);
    for (int i = 0; i < 2; ++i) {
        butterflies[i] = child(playingbg, numbered("butterfly", i));
        playAnimation(butterflies[i], 101, "MakingBurger/bettefly/", 0.1, static_cast<unsigned>(-1), false);
    }

    popupTimeline = animatedChild(popup, layoutRoot, "popup", "playingPopUp.csb");
    colourTimeline = animatedChild(colour, layoutRoot, "colour", "playingColourFill.csb");
    brush = child(colour, "Brush");
    for (int i = 0; i < 5; ++i) {
        drawings[i] = child(colour, numbered("draw", i));
        outlines[i] = child(colour, numbered("item", i));
    }
    for (int i = 0; i < 3; ++i) {
        brushDrags[i] = DragItem(brush, kBrushRest, colourStepReady[i], brushDragging[i]);
    }
    puzzleTimeline = animatedChild(puzzle, layoutRoot, "pazzle", "playingPazzle.csb");
    for (int i = 0; i < 9; ++i) {
        pieces[i] = child(puzzle, numbered("item", i));
    }
    calendarTimeline = animatedChild(calendar, layoutRoot, "calendar", "playingCalendar.csb");
    calendar->setVisible(true);
    cue(boardReady, board);
    for (bool& ready : colourStepReady) {
        cue(ready, brush);
    }
    for (int i = 0; i < 9; ++i) {
        cue(pieceReady[i], pieces[i]);
    }
}

void GamePlayScencePlaying::introduction() {
    play(treeTimeline, "TreeAni", Loop::Yes);
    idleLoop(girl, girlTimeline, kGirlIdle);
    runAction(seq(after(2, [this] { play(layoutTimeline, "PopupCome", Loop::No); }),
                  after(1.3,
                        [this] {
                            playEffect("sounds/playingpop1.mp3", false);
                            play(popupTimeline, "lip1", Loop::Yes);
                        }),
                  after(3.5,
                        [this] {
                            pauseAt(popupTimeline, 60);
                            burst();
                            play(layoutTimeline, "PopUpOut", Loop::No);
                        }),
                  after(1, [this] {
                      play(popupTimeline, "Shownew", Loop::No);
                      hintHand->setVisible(true);
                      boardReady = true;
                  })));
}

bool GamePlayScencePlaying::sceneTouchBegan(Vec2 p) {
    if (boardReady && hit(board, p)) {
        hintHand->setVisible(false);
        play(layoutTimeline, "ColourFillComing", Loop::No);
        // Cleared at once, since the first colouring step is armed only 1.5 seconds later and a
        // second tap in between would start the opening again.
        boardReady = false;
        armAfter(1.5, [this] {
            burst();
            play(colourTimeline, "BrushAni", Loop::Yes);
            playEffect("sounds/colouringstr.mp3", false);
            colourStepReady[0] = true;
        });
    }
    for (DragItem& drag : brushDrags) {
        if (drag.pick(p)) {
            // The brush is held by its middle while dragged. The looping hint is stopped here and
            // started again when the brush is let go or the next step is armed.
            brush->setAnchorPoint(kDragAnchor);
            pauseAt(colourTimeline, 0);
            return true;
        }
    }
    tapInOrder(
        pieceReady, [&](int i) { return hit(pieces[i], p); }, [this](int i) { tapPiece(i); });
    return true;
}

void GamePlayScencePlaying::sceneTouchMoved(Vec2 p) {
    for (int s = 0; s < 3; ++s) {
        if (!brushDrags[s].held()) {
            continue;
        }
        brushDrags[s].follow(p);
        const ColourStep& step = kSteps[s];
        bool finished = false;
        for (int k = 0; k < step.count; ++k) {
            int d = step.first + k;
            // Both boxes are in the space of their common parent, so they can be compared
            // directly. The order matters: rub() colours as a side effect and must run only when
            // the brush touches the drawing.
            if (!brush->getBoundingBox().intersectsRect(drawings[d]->getBoundingBox()) || !rub(d)) {
                continue;
            }
            // The first two steps have a single drawing, so completing it ends the step. In the
            // last one, drawings 2 to 4 map to drawingDone 0 to 2, and a finished drawing stays
            // marked while the others are coloured in any order.
            if (s < 2) {
                finished = true;
            } else {
                drawingDone[k] = true;
            }
        }
        if (s == 2) {
            finished = drawingDone[0] && drawingDone[1] && drawingDone[2];
        }
        if (finished) {
            if (s < 2) {
                // The move count is shared by all drawings, so the next step has to begin from
                // zero.
                rubCount = 0;
            }
            // The drag is closed while the finger is still down, so later moves of the same touch
            // no longer carry the brush and it can glide home undisturbed.
            brushDrags[s].deliver();
            brush->setAnchorPoint(kRestAnchor);
            brush->runAction(moveTo(0.3, kBrushRest));
            colourStepDone(s);
        }
    }
}

void GamePlayScencePlaying::sceneTouchEnded(Vec2) {
    // A brush let go before its drawing is coloured goes back; the progress stays.
    for (DragItem& drag : brushDrags) {
        if (drag.held()) {
            // The anchor goes back before the release, because the glide home ends at a position
            // meant for the resting anchor.
            brush->setAnchorPoint(kRestAnchor);
            drag.release(DragItem::Return::Straight, [this] { play(colourTimeline, "BrushAni", Loop::Yes); });
        }
    }
}

bool GamePlayScencePlaying::rub(int d) {
    // The outline fades as its drawing is coloured in, and is gone with the last move.
    Node* outline = outlines[d];
    if (kColouring.rub(drawings[d], rubCount, *this, rubContact)) {
        outline->setOpacity(0);
        return true;
    }
    outline->setOpacity(outline->getOpacity() > 0 ? outline->getOpacity() - 1 : 0);
    return false;
}

void GamePlayScencePlaying::colourStepDone(int s) {
    if (s < 2) {
        const ColourStep& step = kSteps[s];
        runAction(seq(after(0.5, [this] { burst(); }),
                      after(2,
                            [this, s, step] {
                                drawings[s]->runAction(scaleTo(1, 0));
                                for (int k = 0; k < step.nextCount; ++k) {
                                    outlines[step.nextFirst + k]->runAction(scaleTo(1, 1));
                                }
                            }),
                      after(1, [this, s] {
                          colourStepReady[s + 1] = true;
                          play(colourTimeline, "BrushAni", Loop::Yes);
                      })));
        return;
    }
    runAction(seq(after(0.5,
                        [this] {
                            burst();
                            playEffect("sounds/when-colouring-don.mp3", false);
                        }),
                  after(2, [this] { play(layoutTimeline, "ColurBgOut", Loop::No); }),
                  after(1.5, [this] { play(layoutTimeline, "pazzleComing", Loop::No); }),
                  after(1, [this] {
                      scaleUpDown(pieces[0], kPieceBeat, kPieceSmall, kPieceLarge);
                      pieceReady[0] = true;
                  })));
}

void GamePlayScencePlaying::tapPiece(int i) {
    playEffect("sounds/touch-on-pie.mp3", false);
    pieces[i]->stopAllActions();
    reSetNode(pieces[i]);
    play(puzzleTimeline, numbered("Drop", i), Loop::No);
    if (i == 8) {
        closingStory();
        return;
    }
    armAfter(1.5, [this, i] {
        scaleUpDown(pieces[i + 1], kPieceBeat, kPieceSmall, kPieceLarge);
        pieceReady[i + 1] = true;
    });
}

void GamePlayScencePlaying::closingStory() {
    auto main = [this](const char* animation) {
        return [this, animation] { play(layoutTimeline, animation, Loop::No); };
    };
    runAction(seq(after(2.5,
                        [this] {
                            burst();
                            play(layoutTimeline, "pazzleOut", Loop::No);
                        }),
                  after(1.5, main("NewPop")),
                  after(1,
                        [this] {
                            // Years pass behind the cloud: the couple grown old.
                            playEffect("sounds/merged.mp3", false);
                            play(calendarTimeline, "CalendarAni", Loop::No);
                            gardenBoy->setVisible(false);
                            gardenEye->setVisible(false);
                            showPicture(boy, "CallingFriend/oldboy.png");
                            girl->setVisible(false);
                            oldgirl->setVisible(true);
                            football->setVisible(false);
                        }),
                  after(4,
                        [this] {
                            burst();
                            play(layoutTimeline, "NewPopout", Loop::No);
                        }),
                  after(1.5, main("calendarComing")),
                  after(1.3,
                        [this] {
                            playEffect("sounds/playingpop2.mp3", false);
                            play(popupTimeline, "lip2", Loop::Yes);
                        }),
                  after(3,
                        [this] {
                            burst();
                            pauseAt(popupTimeline, 160);
                            play(layoutTimeline, "calendarOut", Loop::No);
                        }),
                  after(1.5,
                        [this] {
                            play(popupTimeline, "showlastText", Loop::No);
                            play(layoutTimeline, "NewPop1", Loop::No);
                        }),
                  after(1,
                        [this] {
                            playEffect("sounds/playingpop3.mp3", false);
                            play(popupTimeline, "lip3", Loop::Yes);
                        }),
                  after(3, [this] {
                      pauseAt(popupTimeline, 260);
                      burst();
                      play(layoutTimeline, "NewPop1Out", Loop::No);
                      storyOver = true;
                  })));
}

void GamePlayScencePlaying::cameraTapped() {
    // Touches go off first, so the player cannot move or tap anything while the photo is being
    // made.
    disableSceneTouch();
    forwardButtonTapped();
}

std::vector<Node*> GamePlayScencePlaying::hiddenForPhoto() {
    return {homeButton, cameraButton, tickBook, popup, gardenEye};
}

void GamePlayScencePlaying::onScreenShot(bool succeeded, const std::string& file) {
    setSceneScale(this);
    MiniGameScene::onScreenShot(succeeded, file);
}

void GamePlayScencePlaying::afterPhoto() {
    Director::getInstance().getEventDispatcher().removeAllEventListeners();
    Director::getInstance().replaceScene(GamePlaySceneSnapShot::scene(), 0.8);
}
