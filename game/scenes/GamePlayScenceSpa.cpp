/*
 * Runs the spa as a chain of eight steps over seven tools, the shower being used twice. Each step
 * but the last ends in a delayed sequence that slides the next tool in on layoutTimeline and sets
 * its ready flag, and touches act on those flags. The four rubbed tools go from pick through
 * sceneTouchMoved to rubbed and take their data from kDrags; the tapped ones go from
 * sceneTouchBegan straight to pourShampoo, runShower or runSteamer. The chain closes with
 * finishScene.
 */
#include "game/scenes/GamePlayScenceSpa.h"

#include "engine/actions/Actions.h"

#include <optional>
#include <string>

using namespace engine::act;
using engine::Loop;
using engine::Node;
using engine::Vec2;
using Goal = Rubbing::Goal;

namespace {

// What is left unset stays as the layout or the last pose had it.
struct Pose {
    std::optional<Vec2> anchor = {};
    std::optional<double> rotation = {};
};

// One rubbed tool: how it is held, what it rubs and how it goes home. A row is found by its drag
// index, which differs from the Tool index: the scrub is row 2 but tools[4].
struct DragTool {
    int tool;
    int pickFrame;
    Pose pick = {};
    int overlay;
    Rubbing rubbing;
    Pose rest = {};
    Vec2 restAt;
    double returnTime; // after success; a release always takes 0.3 s
    const char* working;
};

constexpr int kRubEvery = 60;
// Row order is the drag index d used by drags, pick and rubbed. Designated initializers must keep
// the member order of DragTool, so reordering that struct breaks this table. Soap and towel give
// no poses, so apply leaves them as they are.
const DragTool kDrags[4] = {
    {.tool = GamePlayScenceSpa::Comb,
     .pickFrame = 0,
     .pick = {.anchor = Vec2{0.5, 0.5}},
     .overlay = 0,
     .rubbing = {Goal::Wipe, "sounds/combrub.mp3", kRubEvery},
     .rest = {.anchor = Vec2{0.5, 0}},
     .restAt = {81.2, 73.61},
     .returnTime = 0.5,
     .working = "workingAni1"},
    {.tool = GamePlayScenceSpa::Soap,
     .pickFrame = 275,
     .overlay = 1,
     .rubbing = {Goal::Apply, "sounds/hand-massage.mp3", kRubEvery},
     .restAt = {74.68, 114.83},
     .returnTime = 0.3,
     .working = "workingAni3"},
    {.tool = GamePlayScenceSpa::Scrub,
     .pickFrame = 505,
     .pick = {.anchor = Vec2{0.5, 0.5}, .rotation = -49.34},
     .overlay = 2,
     .rubbing = {Goal::Apply, "sounds/spreading_mask.mp3", kRubEvery},
     .rest = {.anchor = Vec2{0, 0}, .rotation = 112.36},
     .restAt = {25.09, 286.27},
     .returnTime = 0.3,
     .working = "workingAni5"},
    {.tool = GamePlayScenceSpa::Towel,
     .pickFrame = 715,
     .overlay = 3,
     .rubbing = {Goal::Wipe, "sounds/towelrub.mp3", kRubEvery},
     .restAt = {94.1, 155.57},
     .returnTime = 0.3,
     .working = "workingAni6"},
};

const Vec2 kHandAtFace{323.36, 376.89};
const Vec2 kHandAtSteamer{386.08, 134.94};

// Writes just the fields that hold a value, so an empty Pose changes nothing. For the comb, pick
// sets the anchor to (0.5, 0.5) and rest sets it to (0.5, 0), both without touching the rotation.
void apply(Node* node, const Pose& pose) {
    if (pose.anchor) {
        node->setAnchorPoint(*pose.anchor);
    }
    if (pose.rotation) {
        node->setRotation(*pose.rotation);
    }
}

} // namespace

void GamePlayScenceSpa::initScene() {
    smoke = child(layoutRoot, "Smoke");
    shampooTimeline = animatedChild(shampooFall, layoutRoot, "ShampooFall", "SpaShampoo.csb");
    showerTimeline = animatedChild(showerFall, layoutRoot, "showerFall", "SpaShower.csb");
    eyeClose = child(layoutRoot, "eyeclose");
    eyeBlink(eyeClose, 0.07);
    // The layout's numbering has to follow the Tool enum, since tools is indexed with it:
    // tools[Soap] is the third item found.
    for (int i = 0; i < 7; ++i) {
        tools[i] = child(layoutRoot, numbered("workingItem", i));
    }
    for (int i = 0; i < 4; ++i) {
        targets[i] = child(layoutRoot, numbered("interset", i));
    }
    // Each drag item gets the flags at its tool's own index, so row 1, the soap, works on
    // toolReady[2] and toolDragging[2].
    for (int d = 0; d < 4; ++d) {
        int t = kDrags[d].tool;
        drags[d] = DragItem(tools[t], kDrags[d].restAt, toolReady[t], toolDragging[t]);
    }
    for (int t = 0; t < 7; ++t) {
        cue(toolReady[t], tools[t]);
    }
    cue(secondShowerReady, tools[Shower]);
}

void GamePlayScenceSpa::introduction() {
    runAction(seq(after(2, [this] { play(layoutTimeline, "CombComing", Loop::No); }), after(1.5, [this] {
                      play(layoutTimeline, "workingAni1", Loop::Yes);
                      toolReady[Comb] = true;
                      playEffect("sounds/combstr.mp3", false);
                  })));
}

// Tries to take up drag tool d and tells whether it did. On success the layout timeline is held at
// the tool's own frame, in place of its working loop; a miss returns before timeline, pose or hand
// is touched.
bool GamePlayScenceSpa::pick(int d, Vec2 p) {
    if (!drags[d].pick(p)) {
        return false;
    }
    pauseAt(layoutTimeline, kDrags[d].pickFrame);
    apply(tools[kDrags[d].tool], kDrags[d].pick);
    hintHand->setVisible(true);
    return true;
}

// Tests the tools in the order of the chain. A picked tool ends the handling at once, while a
// tapped one falls through; that starts no second step, since its sequence arms the successor
// seconds later and not within this touch.
bool GamePlayScenceSpa::sceneTouchBegan(Vec2 p) {
    if (pick(0, p)) {
        return true;
    }
    if (toolReady[Shampoo] && hit(tools[Shampoo], p)) {
        // Cleared before the sequence starts, so another tap during the pour can't start a second
        // sequence over the first.
        toolReady[Shampoo] = false;
        pourShampoo();
    }
    if (pick(1, p)) {
        return true;
    }
    if (toolReady[Shower] && hit(tools[Shower], p)) {
        toolReady[Shower] = false;
        runShower(false);
    }
    if (pick(2, p)) {
        return true;
    }
    // The same shower serves again once the mask is on.
    if (secondShowerReady && hit(tools[Shower], p)) {
        // The second visit has a flag of its own, because toolReady[Shower] leads to
        // runShower(false) and so to the scrub again instead of the towel.
        secondShowerReady = false;
        runShower(true);
    }
    if (pick(3, p)) {
        return true;
    }
    if (toolReady[Steamer] && hit(tools[Steamer], p)) {
        toolReady[Steamer] = false;
        runSteamer();
    }
    return true;
}

// Moves the held tool and counts its rubbing. A step is completed here, as soon as rub returns
// true, without waiting for the finger to lift.
void GamePlayScenceSpa::sceneTouchMoved(Vec2 p) {
    for (int d = 0; d < 4; ++d) {
        const DragTool& tool = kDrags[d];
        if (!drags[d].follow(p, targets[tool.overlay])) {
            continue;
        }
        hintHand->setVisible(false);
        if (tool.rubbing.rub(targets[tool.overlay], rubCounter, *this, rubContact)) {
            rubbed(d);
        }
    }
}

void GamePlayScenceSpa::sceneTouchEnded(Vec2) {
    // Let go before the overlay is done: back to rest, still armed, the overlay as it is.
    for (int d = 0; d < 4; ++d) {
        if (!drags[d].held()) {
            continue;
        }
        apply(tools[kDrags[d].tool], kDrags[d].rest);
        const char* working = kDrags[d].working;
        // The working loop is handed over as a callback of the trip home; pick had left the
        // timeline paused at pickFrame.
        drags[d].release(DragItem::Return::Straight,
                         [this, working] { play(layoutTimeline, working, Loop::Yes); });
        hintHand->setVisible(false);
    }
}

// Ends a rubbing step and starts the way to the next tool. The trip home takes at most 0.5 s, less
// than the 1 s each case waits before playing the removal, so the tool has reached restAt by then.
void GamePlayScenceSpa::rubbed(int d) {
    const DragTool& tool = kDrags[d];
    drags[d].deliver();
    apply(tools[tool.tool], tool.rest);
    tools[tool.tool]->runAction(moveTo(tool.returnTime, tool.restAt));
    switch (tool.tool) {
    case Comb:
        runAction(seq(after(1,
                            [this] {
                                burst();
                                play(layoutTimeline, "RemoveComb", Loop::No);
                            }),
                      after(1, [this] { play(layoutTimeline, "ShampooComing", Loop::No); }),
                      after(1.5, [this] {
                          play(layoutTimeline, "workingAni2", Loop::Yes);
                          toolReady[Shampoo] = true;
                          playEffect("sounds/shampoostr.mp3", false);
                      })));
        break;
    case Soap:
        runAction(seq(after(1,
                            [this] {
                                hintHand->setPosition(kHandAtFace);
                                burst();
                                play(layoutTimeline, "RemoveSoap", Loop::No);
                            }),
                      after(1, [this] { play(layoutTimeline, "ShowerComing", Loop::No); }),
                      after(1.5, [this] {
                          play(layoutTimeline, "workingAni4", Loop::No);
                          playEffect("sounds/showerstr.mp3", false);
                          toolReady[Shower] = true;
                      })));
        break;
    case Scrub:
        runAction(seq(after(1,
                            [this] {
                                burst();
                                play(layoutTimeline, "RemoveScrub", Loop::No);
                            }),
                      after(1, [this] { play(layoutTimeline, "ShowerComeAgain", Loop::No); }),
                      after(1.5, [this] {
                          play(layoutTimeline, "ShowerAni", Loop::Yes);
                          playEffect("sounds/showerstr.mp3", false);
                          secondShowerReady = true;
                      })));
        break;
    // The steamer is tapped and not dragged, so no pick will show the hand. It is moved during the
    // removal and shown when the steamer is armed, 1 + 1 + 2.5 = 4.5 s after the last rub.
    case Towel:
        playEffect("sounds/when-towel-done.mp3", false);
        runAction(seq(after(1,
                            [this] {
                                burst();
                                hintHand->setPosition(kHandAtSteamer);
                                play(layoutTimeline, "RemoveTowal", Loop::No);
                            }),
                      after(1, [this] { play(layoutTimeline, "streamerCome", Loop::No); }),
                      after(2.5, [this] {
                          hintHand->setVisible(true);
                          toolReady[Steamer] = true;
                      })));
        break;
    }
}

void GamePlayScenceSpa::pourShampoo() {
    pauseAt(layoutTimeline, 170);
    tools[Shampoo]->setVisible(false);
    shampooFall->setVisible(true);
    play(shampooTimeline, "shampooAni", Loop::Yes);
    playEffect("sounds/shampoo-drop.mp3", true);
    runAction(seq(after(5,
                        [this] {
                            stopAllEffect();
                            if (shampooTimeline) {
                                shampooTimeline->pause();
                            }
                            shampooFall->setVisible(false);
                            tools[Shampoo]->setVisible(true);
                            burst();
                        }),
                  after(1, [this] { play(layoutTimeline, "RemoveShampoo", Loop::No); }),
                  after(1,
                        [this] {
                            play(layoutTimeline, "SoapComing", Loop::No);
                            toolReady[Soap] = true;
                        }),
                  after(1, [this] {
                      play(layoutTimeline, "workingAni3", Loop::Yes);
                      toolReady[Soap] = true;
                  })));
}

// Serves both visits; second chooses the paused frame, the overlay to wash off and the tool that
// follows. The overlay waits 1 s and fades for 4 s, so it is gone at 5 s, just as showerOff ends
// the water.
void GamePlayScenceSpa::runShower(bool second) {
    pauseAt(layoutTimeline, second ? 610 : 170);
    tools[Shower]->setVisible(false);
    showerFall->setVisible(true);
    play(showerTimeline, "showerAni", Loop::Yes);
    playEffect("sounds/showerrub.mp3", true);
    // The water washes the lather, the second time the mask, away.
    targets[second ? 2 : 1]->runAction(after(1, fadeOut(4)));
    auto showerOff = [this, second] {
        stopAllEffect();
        if (second) {
            // Makes the towel's overlay fully opaque, so that the towel has something to wipe
            // away.
            targets[3]->setOpacity(255);
        }
        if (showerTimeline) {
            showerTimeline->pause();
        }
        showerFall->setVisible(false);
        tools[Shower]->setVisible(true);
        burst();
    };
    if (!second) {
        runAction(seq(after(5, showerOff),
                      after(1, [this] { play(layoutTimeline, "RemoveShower", Loop::No); }),
                      after(1, [this] { play(layoutTimeline, "ScrubComing", Loop::No); }),
                      after(1, [this] {
                          play(layoutTimeline, "workingAni5", Loop::Yes);
                          playEffect("sounds/mask-applystr.mp3", false);
                          toolReady[Scrub] = true;
                      })));
        return;
    }
    runAction(seq(after(5, showerOff),
                  after(1, [this] { play(layoutTimeline, "ShowerRemoveag", Loop::No); }),
                  after(1, [this] { play(layoutTimeline, "towalComing", Loop::No); }),
                  after(1, [this] {
                      play(layoutTimeline, "workingAni6", Loop::Yes);
                      toolReady[Towel] = true;
                      playEffect("sounds/towelstr.mp3", false);
                  })));
}

// The last step: 7 s of steam, the removal at 8 s, the book tick at 10 s and finishScene at 16 s.
// It arms no further tool.
void GamePlayScenceSpa::runSteamer() {
    hintHand->setVisible(false);
    smoke->setVisible(true);
    playEffect("sounds/steamerrun.mp3", true);
    runAction(seq(after(7,
                        [this] {
                            stopAllEffect();
                            smoke->setVisible(false);
                            burst();
                        }),
                  after(1, [this] { play(layoutTimeline, "RemoveStreamer", Loop::No); }),
                  after(2,
                        [this] {
                            burst();
                            play(tickBookTimeline, "TickAni", Loop::No);
                            playEffect("sounds/tick-sound.mp3", true);
                        }),
                  after(6, [this] { finishScene(); })));
}
