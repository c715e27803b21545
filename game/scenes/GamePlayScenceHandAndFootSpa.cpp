/*
 * Runs a hand spa and then the same routine on the foot as twelve numbered steps, each opened by
 * its entry in stepReady. Drag steps pass through touch began, moved and ended until both their
 * patches are done and dragDone() takes over; tap steps go straight to stepTapped(). Either way a
 * timed sequence plays and arms the following step at its end, until step 12 finishes the scene.
 * Hand and foot each have a Half with their own panel, shower, cutter and patches, but share the
 * tools and the layout timeline.
 */
#include "game/scenes/GamePlayScenceHandAndFootSpa.h"

#include "engine/actions/Actions.h"

#include <string>

using namespace engine::act;
using engine::Loop;
using engine::Node;
using engine::Vec2;
using Goal = Rubbing::Goal;
using Spa = GamePlayScenceHandAndFootSpa;

namespace {

// The drag steps 2, 4, 8 and 10: the brush spreads the mask on patches 1 and 2, the towel
// dries patches 3 and 4, on the hand and then on the foot.
struct DragStep {
    // Also the index into stepReady and stepNodes. The step armed afterwards is this number plus
    // one.
    int step;
    int tool;
    bool foot;
    // The first of two neighbours in Half::patches: 0 stands for entries 0 and 1, 2 for entries 2
    // and 3.
    int firstPatch;
    int pickFrame;
    bool brushPose; // picked turned and in front; back at rest turned the other way
    Rubbing rubbing;
    // Where the tool's anchor point comes to rest, so for the brush it fits only together with
    // kBrushRestAnchor.
    Vec2 rest;
    const char* working;
};

// The foot's rows repeat the hand's except for the step, the half and the towel's last rubbing
// number, 40 instead of 60. A row's position also numbers its entries in drags, stepDragging and
// targetDone, so reordering the rows moves those as well.
const DragStep kDrags[4] = {
    {.step = 2,
     .tool = Spa::Brush,
     .foot = false,
     .firstPatch = 0,
     .pickFrame = 140,
     .brushPose = true,
     .rubbing = {Goal::Apply, "sounds/manimaskap.mp3", 80},
     .rest = {85.86, 348.1},
     .working = "worningAni1"},
    {.step = 4,
     .tool = Spa::Towel,
     .foot = false,
     .firstPatch = 2,
     .pickFrame = 380,
     .brushPose = false,
     .rubbing = {Goal::Wipe, "sounds/manitowelrub.mp3", 60},
     .rest = {88.54, 150.09},
     .working = "worningAni3"},
    {.step = 8,
     .tool = Spa::Brush,
     .foot = true,
     .firstPatch = 0,
     .pickFrame = 140,
     .brushPose = true,
     .rubbing = {Goal::Apply, "sounds/manimaskap.mp3", 80},
     .rest = {85.86, 348.1},
     .working = "worningAni1"},
    {.step = 10,
     .tool = Spa::Towel,
     .foot = true,
     .firstPatch = 2,
     .pickFrame = 380,
     .brushPose = false,
     .rubbing = {Goal::Wipe, "sounds/manitowelrub.mp3", 40},
     .rest = {88.54, 150.09},
     .working = "worningAni3"},
};

// In use the brush is anchored at its middle, at rest at the corner (0, 1). Anchor and rotation
// belong together and are switched as a pair on pick-up, on release and on completion.
const Vec2 kBrushPickAnchor{0.5, 0.5};
constexpr double kBrushPickRotation = -121.33;
constexpr int kBrushPickZ = 6;
const Vec2 kBrushRestAnchor{0, 1};
constexpr double kBrushRestRotation = 43.33;

// The first is a place for moveTo, the second an offset for moveBy: the board leaves from y =
// 103.65 and ends at y = -396.35.
const Vec2 kBoardShown{363.18, 103.65};
const Vec2 kBoardAway{0, -500};

// Which drag step, if any, a step number is.
int dragIndex(int step) {
    for (int d = 0; d < 4; ++d) {
        if (kDrags[d].step == step) {
            return d;
        }
    }
    // Tap steps end here: step 3 matches no row, while step 8 gives 2.
    return -1;
}

} // namespace

// The panel has to be found first, because the shower, the cutter and the patches are looked up
// beneath it. The patch prefix is a parameter since the two panels spell it differently.
void Spa::findHalf(Half& half, const char* panel, const char* file, const char* patch) {
    half.panelTimeline = animatedChild(half.panel, layoutRoot, panel, file);
    half.showerTimeline = animatedChild(half.shower, half.panel, "Shower", "SpaShower.csb");
    half.cutterTimeline = animatedChild(half.cutter, half.panel, "NailCutter", "handNailCutter.csb");
    for (int i = 0; i < 4; ++i) {
        half.patches[i] = child(half.panel, numbered(patch, i));
    }
}

void Spa::initScene() {
    eyeClose = child(layoutRoot, "eyeclose");
    eyeBlink(eyeClose, 0.07);
    for (int i = 0; i < 4; ++i) {
        tools[i] = child(layoutRoot, numbered("workingItem", i));
    }
    for (int i = 0; i < 2; ++i) {
        buttons[i] = child(layoutRoot, numbered("btn", i));
    }
    popUpTimeline = animatedChild(popUp, layoutRoot, "PopUp", "handSpaPopUp.csb");
    findHalf(hand, "handbg", "HandMask.csb", "interser");
    findHalf(foot, "Footbg", "HandFoot.csb", "interset");
    // Brush and towel each get two drag items, one for the hand and one for the foot. Each pair
    // shares a node but not a ready flag, so the flag decides which half a touch works on.
    for (int d = 0; d < 4; ++d) {
        drags[d] =
            DragItem(tools[kDrags[d].tool], kDrags[d].rest, stepReady[kDrags[d].step], stepDragging[d]);
    }
    // Indexed by step number, so slot 0 stays empty and loops over the steps start at 1. The nail
    // cutter stands twice in a row because both cutting steps of a half are taps on it.
    stepNodes = {nullptr,
                 buttons[0],
                 tools[Brush],
                 tools[Shower],
                 tools[Towel],
                 tools[NailCutter],
                 tools[NailCutter],
                 buttons[1],
                 tools[Brush],
                 tools[Shower],
                 tools[Towel],
                 tools[NailCutter],
                 tools[NailCutter]};
    for (int s = 1; s <= 12; ++s) {
        cue(stepReady[s], stepNodes[s]);
    }
}

void Spa::introduction() {
    // The delays add up to 14.3 s before the first button can be tapped; the board has slid in,
    // run its three animations and left by then.
    runAction(seq(
        after(3.3, [this] { popUp->runAction(eased(moveTo(1, kBoardShown), engine::ease::backIn)); }),
        after(1,
              [this] {
                  playEffect("sounds/manipopup.mp3", false);
                  play(popUpTimeline, "popUpAni1", Loop::No);
              }),
        after(2.5, [this] { play(popUpTimeline, "popUpAni2", Loop::No); }),
        after(2.5, [this] { play(popUpTimeline, "popUpAni3", Loop::No); }),
        after(3,
              [this] { popUp->runAction(eased(engine::act::moveBy(1, kBoardAway), engine::ease::backIn)); }),
        after(1, [this] { play(layoutTimeline, "HandButtonComing", Loop::No); }),
        after(1, [this] {
            play(layoutTimeline, "btn1Ani", Loop::Yes);
            stepReady[1] = true;
        })));
}

bool Spa::sceneTouchBegan(Vec2 p) {
    for (int s = 1; s <= 12; ++s) {
        int d = dragIndex(s);
        if (d >= 0) {
            if (!drags[d].pick(p)) {
                // A refused pick is no answer to the touch yet, since a later step may be the one
                // that is armed.
                continue;
            }
            const DragStep& step = kDrags[d];
            if (step.brushPose) {
                // Changed only once the pick has succeeded, so a touch that misses leaves the
                // resting brush as it lies.
                tools[Brush]->setAnchorPoint(kBrushPickAnchor);
                tools[Brush]->setRotation(kBrushPickRotation);
                tools[Brush]->setLocalZOrder(kBrushPickZ);
            }
            // Ends the beckoning loop that has been running on the layout timeline since the step
            // was armed.
            pauseAt(layoutTimeline, step.pickFrame);
            return true;
        }
        if (stepReady[s] && stepNodes[s]->getBoundingBox().containsPoint(p)) {
            // Cleared first, so a second tap cannot repeat the step. The loop then goes on, but
            // the next flag is set 2 s later at the earliest; were it set at once, one tap on the
            // nail cutter would run steps 5 and 6 together.
            stepReady[s] = false;
            stepTapped(s);
        }
    }
    return true;
}

void Spa::sceneTouchMoved(Vec2 p) {
    for (int d = 0; d < 4; ++d) {
        if (!drags[d].held()) {
            continue;
        }
        const DragStep& step = kDrags[d];
        // The tool moves first, so that the overlap test below uses its new place.
        drags[d].follow(p);
        Half& half = step.foot ? foot : hand;
        for (int k = 0; k < 2; ++k) {
            Node* patch = half.patches[step.firstPatch + k];
            if (tools[step.tool]->getBoundingBox().intersectsRect(patch->getBoundingBox()) &&
                step.rubbing.rub(patch, rubCounter, *this, rubContact)) {
                // Two flags per drag row: row 3 with k = 1 uses entry 7. They outlast a release,
                // so a finished patch still counts when the tool is picked up again.
                targetDone[2 * d + k] = true;
            }
        }
        if (targetDone[2 * d] && targetDone[2 * d + 1]) {
            // Clearing one flag of the pair is enough to make the test above fail from now on, so
            // the completion is not run twice.
            targetDone[2 * d] = false;
            dragDone(d);
        }
    }
}

void Spa::sceneTouchEnded(Vec2) {
    // Let go before both patches are done: back to rest, still armed, the patches as they are.
    for (int d = 0; d < 4; ++d) {
        if (!drags[d].held()) {
            continue;
        }
        // The anchor goes back before release() sends the tool home, because the rest place is
        // meant for the resting anchor.
        if (kDrags[d].brushPose) {
            tools[Brush]->setAnchorPoint(kBrushRestAnchor);
            tools[Brush]->setRotation(kBrushRestRotation);
        }
        const char* working = kDrags[d].working;
        drags[d].release(DragItem::Return::Straight,
                         [this, working] { play(layoutTimeline, working, Loop::Yes); });
    }
}

// Completes a drag step while the finger may still be down: closes the drag, sends the tool back
// to rest and starts the change of tools. The brush is followed by the shower after 3 s, the towel
// by the nail cutter after 3.5 s.
void Spa::dragDone(int d) {
    const DragStep& step = kDrags[d];
    drags[d].deliver();
    if (step.brushPose) {
        tools[Brush]->setAnchorPoint(kBrushRestAnchor);
        tools[Brush]->setRotation(kBrushRestRotation);
    }
    tools[step.tool]->runAction(moveTo(0.3, step.rest));
    // Steps 2, 4, 8 and 10 lead to 3, 5, 9 and 11. The callbacks below copy this value, as the
    // local is gone when they run.
    int next = step.step + 1;
    if (step.tool == Brush) {
        runAction(seq(after(1,
                            [this] {
                                burst();
                                playEffect("sounds/when-mask-done.mp3", false);
                                play(layoutTimeline, "RemoveBrush", Loop::No);
                            }),
                      after(1, [this] { play(layoutTimeline, "ShowerComing", Loop::No); }),
                      after(1, [this, next] {
                          play(layoutTimeline, "worningAni2", Loop::Yes);
                          stepReady[next] = true;
                          playEffect("sounds/shoewrstt.mp3", false);
                      })));
        return;
    }
    runAction(seq(after(1,
                        [this] {
                            burst();
                            play(layoutTimeline, "RemoveTowal", Loop::No);
                            playEffect("sounds/when-towel-cleaning.mp3", false);
                        }),
                  after(1, [this] { play(layoutTimeline, "NailCutterComing", Loop::No); }),
                  after(1.5, [this, next] {
                      play(layoutTimeline, "worningAni4", Loop::Yes);
                      stepReady[next] = true;
                      playEffect("sounds/Nailcuttingstr.mp3", false);
                  })));
}

// Holds the tap steps only; 2, 4, 8 and 10 are completed by dragDone(). Matching steps of hand and
// foot share their code, except that step 6 leads over to the foot and step 12 ends the scene.
void Spa::stepTapped(int s) {
    switch (s) {
    case 1:
    case 7: {
        bool first = s == 1;
        if (layoutTimeline) {
            layoutTimeline->pause();
        }
        (first ? hand : foot).panel->setVisible(true);
        pauseAt(layoutTimeline, first ? 65 : 605);
        play(layoutTimeline, first ? "Removebtn" : "RemoveFootBtn", Loop::No);
        runAction(
            seq(after(1, [this] { play(layoutTimeline, "MaksComing", Loop::No); }), after(1, [this, first] {
                    play(layoutTimeline, "worningAni1", Loop::Yes);
                    stepReady[first ? 2 : 8] = true;
                    // The foot's mask comes silently.
                    if (first) {
                        playEffect("sounds/manimask-apply.mp3", false);
                    }
                })));
        break;
    }
    case 3:
        runShower(hand, 4);
        break;
    case 9:
        runShower(foot, 10);
        break;
    case 5:
    case 11:
        // The clip names are not numbered alike in the two panels: the hand uses NailCutAni1 and
        // then NailCutAni2, the foot NailCutAni and then NailCutAni1.
        startCutting(s == 5 ? hand : foot, s == 5 ? "NailCutAni1" : "NailCutAni");
        runAction(after(7, [this, s] {
            endCutting(s == 5 ? hand : foot);
            play(layoutTimeline, "worningAni4", Loop::Yes);
            // Step 5 arms 6 and step 11 arms 12, each a second tap on the same nail cutter.
            stepReady[s + 1] = true;
        }));
        break;
    case 6:
        startCutting(hand, "NailCutAni2");
        // Cutting ends at 8 s, the hand's panel is hidden at 10 s once the cutter has been sent
        // off, and the foot's button is armed at 11 s.
        runAction(seq(after(8,
                            [this] {
                                endCutting(hand);
                                play(layoutTimeline, "removeNailCutter", Loop::No);
                            }),
                      after(2,
                            [this] {
                                hand.panel->setVisible(false);
                                burst();
                                play(layoutTimeline, "FootButtonCome", Loop::No);
                            }),
                      after(1, [this] {
                          play(layoutTimeline, "FootbtnAni", Loop::Yes);
                          stepReady[7] = true;
                      })));
        break;
    case 12:
        startCutting(foot, "NailCutAni1");
        // Timed like step 6 up to 11 s, but then the book is ticked and the scene finishes at 17
        // s.
        runAction(seq(after(8,
                            [this] {
                                endCutting(foot);
                                play(layoutTimeline, "removeNailCutter", Loop::No);
                            }),
                      after(2,
                            [this] {
                                foot.panel->setVisible(false);
                                burst();
                            }),
                      after(1, [this] { play(tickBookTimeline, "TickAni", Loop::No); }),
                      after(6, [this] { finishScene(); })));
        break;
    }
}

// The half must be the member hand or foot itself, not a copy: the next line compares addresses,
// and the callback below keeps the reference for seconds after this call returns.
void Spa::runShower(Half& half, int nextStep) {
    bool onHand = &half == &hand;
    pauseAt(layoutTimeline, 275);
    tools[Shower]->setVisible(false);
    half.shower->setVisible(true);
    play(half.showerTimeline, "ShowerAni2", Loop::Yes);
    // The foot's shower runs without a sound.
    if (onHand) {
        playEffect("sounds/showerappp.mp3", true);
    }
    for (int k = 0; k < 2; ++k) {
        // A 1 s wait and a 4 s fade end at 5 s, just when the sequence below turns the shower off,
        // so the mask is gone as the water stops.
        half.patches[k]->runAction(after(1, fadeOut(4)));
    }
    runAction(seq(after(5,
                        [this, &half, onHand] {
                            if (onHand) {
                                // Needed because the hand's shower sound loops. The foot started
                                // none, so other effects are left alone there.
                                stopAllEffect();
                            }
                            // Makes the second pair of patches fully opaque, which gives the towel
                            // of the next step something to wipe away.
                            half.patches[2]->setOpacity(255);
                            half.patches[3]->setOpacity(255);
                            if (half.showerTimeline) {
                                half.showerTimeline->pause();
                            }
                            half.shower->setVisible(false);
                            tools[Shower]->setVisible(true);
                            burst();
                        }),
                  after(1, [this] { play(layoutTimeline, "RemoveShower", Loop::No); }),
                  after(1, [this] { play(layoutTimeline, "towalComing", Loop::No); }),
                  after(1, [this, nextStep] {
                      play(layoutTimeline, "worningAni3", Loop::Yes);
                      stepReady[nextStep] = true;
                  })));
}

// Swaps the tool on the shelf for the half's own cutter animation. Each call needs an endCutting()
// before the next, since nailCutSound holds a single running sound.
void Spa::startCutting(Half& half, const char* animation) {
    pauseAt(layoutTimeline, 500);
    tools[NailCutter]->setVisible(false);
    play(half.panelTimeline, animation, Loop::No);
    play(half.cutterTimeline, "NailCutterAni", Loop::Yes);
    nailCutSound = toolSound("sounds/nail-cut.mp3");
}

// Undoes startCutting() for the same half: the sound ends, the cutter's loop halts and the tool
// shows again. The panel's clip is left alone, as it was not started as a loop.
void Spa::endCutting(Half& half) {
    stopLoop(nailCutSound);
    if (half.cutterTimeline) {
        half.cutterTimeline->pause();
    }
    tools[NailCutter]->setVisible(true);
}
