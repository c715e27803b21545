/*
 * Runs a cooking game as a chain of steps, each one unlocked by a ready flag. A touch handler
 * checks the flags, the tapped or dragged step clears its own flag and starts its animation, and a
 * delayed callback later raises the flag of the next step. The order is oil, nuggets, stove on,
 * stove off, burger pieces, milk, fruits, blender on, blender off, and then the scene finishes.
 * Nuggets and fruits go through DragItem, which shares the scene's ready and dragging flags by
 * address, while the other steps are plain taps. The hint hand, the layout timeline and the
 * milkshake timeline are shared by many steps, so each step leaves them in the state the next one
 * expects.
 */
#include "game/scenes/GamePlayScenceBurgerMaking.h"

#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"

#include <algorithm>

using namespace engine::act;
namespace act = engine::act;
using engine::Loop;
using engine::Node;
using engine::Vec2;

namespace {

// Nuggets: where each rests (and returns to when let go), and its two moves into the pan.
struct Nugget {
    // Also the place DragItem moves a released nugget back to, so it should match where the layout
    // puts the nugget.
    Vec2 rest;
    // The drop has two legs: first to this point, then to inPan at the same or nearly the same x
    // and 72 lower in y, for example 350.17 to 278.17.
    Vec2 overPan;
    Vec2 inPan;
    // After frying: back to the plate, in this time.
    Vec2 served;
    // Differs per nugget, so the three start back together but land one after another. The
    // longest, 2 s, has to fit in the wait before stoveOff removes the oil things.
    double serveTime;
};
const Nugget kNuggets[3] = {
    {.rest = {238.02, 156.32},
     .overPan = {771.49, 350.17},
     .inPan = {771.49, 278.17},
     .served = {238.02, 156.32},
     .serveTime = 1},
    {.rest = {268, 123.64},
     .overPan = {829.33, 350.17},
     .inPan = {829.33, 278.17},
     .served = {268.79, 123.64},
     .serveTime = 1.5},
    {.rest = {331.98, 142.15},
     .overPan = {731, 350.17},
     .inPan = {731.01, 278.17},
     .served = {331.98, 142.15},
     .serveTime = 2},
};

// Burger pieces, tapped in order: the tray's pause frame, the piece's fall onto the plate,
// and the next piece's hint.
const TapStep kIngredients[6] = {
    {30, "fall_0", "burger2"},
    {65, "fall_1", "burger3"},
    {100, "fall_2", "burger4"},
    {135, "fall_3", "burger5"},
    {170, "fall_4", "burger6"},
    {205, "fall_5", nullptr},
};

// Fruits: rest place, the milkshake timeline's frame while one is held, its drop into the
// blender, its own hint (after a release) and the next fruit's hint (none after the last).
struct Fruit {
    Vec2 rest;
    // Picking the fruit up pauses the shared milkshake timeline here, which ends the hint loop
    // that was running on it.
    int pickFrame;
    const char* drop;
    const char* hint;
    // Null marks the last fruit. fruitInBlender relies on this to stop before it would index
    // fruitReady[3], so only the final row may have null here.
    const char* nextHint;
};
const Fruit kFruits[3] = {
    {{778.55, 261.76}, 220, "fruitDrop1", "fruitAni1", "fruitAni2"},
    {{834.76, 222.52}, 295, "fruitDrop2", "fruitAni2", "fruitAni3"},
    {{884.44, 266.74}, 365, "fruitDrop3", "fruitAni3", nullptr},
};

const Vec2 kMenuShown{365.96, 200.34};
const Vec2 kMenuAway{365.96, 668.55};
// The hand is a single node moved from step to step. Its position is often set while it is hidden,
// so that it is already in place when a later callback shows it.
const Vec2 kHandAtStove{774.13, 173};
const Vec2 kHandAtBlender{313, 490.35};
const Vec2 kHandAtBlenderButton{313.01, 258.95};
const Vec2 kLift{0, 100};
constexpr double kElasticPeriod = 0.3;

const char* const kFriedNugget = "MakingBurger/nagtsfry.png";
// Shown while the stove is on, although the file is called offbtn. The two stove pictures are
// named the opposite way round to the state they are used for.
const char* const kStoveOn = "MakingBurger/offbtn.png";
const char* const kStoveOff = "MakingBurger/onbtn.png";
const char* const kBlenderOn = "MakingBurger/butn(1).png";
const char* const kBlenderOff = "MakingBurger/butn2.png";

// Each call builds a fresh one-second move, which starts from wherever the node is when the action
// runs.
Step elasticMove(Vec2 to) {
    return elasticInOut(moveTo(1, to), kElasticPeriod);
}

} // namespace

void GamePlayScenceBurgerMaking::initScene() {
    girlTimeline = animatedChild(girl, layoutRoot, "girl", "Girl3.csb");
    eyeLens = followingEye(along(girl, kPrincessLens));

    menuTimeline = animatedChild(menu, layoutRoot, "Menu", "MakingMenu.csb");
    oilBottleTimeline = animatedChild(oilBottle, layoutRoot, "OilBottle", "MakingBurgerOil.csb");
    gridTimeline = animatedChild(grid, layoutRoot, "grid", "MakingBurgerGrid.csb");
    burgerPlateTimeline = animatedChild(burgerPlate, layoutRoot, "BurgerPlate", "MakingBurgerItem.csb");
    for (int i = 0; i < 6; ++i) {
        // The pieces are looked up inside the grid, so animatedChild must have filled in grid
        // first.
        ingredients[i] = child(grid, numbered("bu", i));
    }
    for (int i = 0; i < 3; ++i) {
        nuggets[i] = child(layoutRoot, numbered("nagts", i));
        // DragItem copies the node pointer and keeps the addresses of the two flags. The node must
        // therefore be found before this line, and the flags must be the scene's own array
        // elements, which live as long as the drag does.
        nuggetDrags[i] = DragItem(nuggets[i], kNuggets[i].rest, nuggetReady[i], nuggetDragging[i]);
    }
    oil = child(layoutRoot, "oil");
    stoveButton = child(layoutRoot, "stoveButton1");
    fires = {child(layoutRoot, "fire1"), child(layoutRoot, "fire2")};

    auto shake = engine::LayoutLoader::createNode("MakingMilkShake.csb");
    // If the layout gives no node, an empty one takes its place, so there is still a parent to add
    // to the scene and search below.
    if (!shake) {
        shake = Node::create();
    }
    shake->setAnchorPoint({0, 0});
    shake->setPosition(0, 0);
    // Ownership passes to the scene here and shake is empty afterwards, so the rest of the code
    // uses the returned pointer.
    milkShake = addChild(std::move(shake), 1);
    milkShakeTimeline = timelineOn(milkShake, "MakingMilkShake.csb");
    pauseAt(milkShakeTimeline, 0);
    milkBox = child(milkShake, "milkBox");
    blenderOpening = child(milkShake, "grindupperfront");
    blenderButton = child(milkShake, "grindbtn");
    for (int i = 0; i < 3; ++i) {
        fruits[i] = child(milkShake, numbered("fruit", i));
        fruitDrags[i] = DragItem(fruits[i], kFruits[i].rest, fruitReady[i], fruitDragging[i]);
    }
    // Pairs each ready flag with the node its step is played on. This comes last because the nodes
    // must already have been found.
    cue(oilBottleReady, oilBottle);
    for (int i = 0; i < 3; ++i) {
        cue(nuggetReady[i], nuggets[i]);
    }
    cue(stoveOnReady, stoveButton);
    // The stove button is registered under two flags, since the same node serves both the on and
    // the off step. The blender button below is handled the same way.
    cue(stoveOffReady, stoveButton, IdleHint::Hands::BesideScene);
    for (int i = 0; i < 6; ++i) {
        cue(ingredientReady[i], ingredients[i]);
    }
    cue(milkBoxReady, milkBox);
    for (int i = 0; i < 3; ++i) {
        cue(fruitReady[i], fruits[i]);
    }
    cue(blenderOnReady, blenderButton);
    cue(blenderOffReady, blenderButton, IdleHint::Hands::BesideScene);
}

void GamePlayScenceBurgerMaking::introduction() {
    // The waits in the sequence add up: the menu comes in at 1 s, is ticked at 2.5 s and leaves at
    // 5 s, the oil things come at 6 s, and the bottle can be tapped from 8 s. The menu's own moves
    // run beside the sequence and do not lengthen it.
    idleLoop(girl, girlTimeline, kPrincessIdle);
    runAction(seq(after(1, [this] { menu->runAction(elasticMove(kMenuShown)); }),
                  after(1.5, [this] { play(menuTimeline, "TickAnimation", Loop::No); }),
                  after(2.5,
                        [this] {
                            burst();
                            menu->runAction(elasticMove(kMenuAway));
                        }),
                  after(1, [this] { play(layoutTimeline, "OilThingComing", Loop::No); }),
                  after(2, [this] {
                      playEffect("sounds/nugets-makingstr.mp3", false);
                      play(oilBottleTimeline, "BottleAni", Loop::Yes);
                      oilBottleReady = true;
                  })));
}

bool GamePlayScenceBurgerMaking::sceneTouchBegan(Vec2 p) {
    if (oilBottleReady && hit(oilBottle, p)) {
        pourOil();
    }
    // If nuggets overlap under the finger, the lowest index wins. Returning at once keeps one
    // touch from picking up two items or also triggering a tap step.
    for (int i = 0; i < 3; ++i) {
        if (nuggetDrags[i].pick(p)) {
            // pick only stops a return under way, so this also ends the pulse hint, which would
            // otherwise keep running on the nugget while it is dragged.
            nuggets[i]->stopAllActions();
            reSetNode(nuggets[i]);
            hintHand->setVisible(true);
            return true;
        }
    }
    // The switch is tested for on, then off: switching on arms off only after its wait,
    // so one tap never does both.
    if (stoveOnReady && hit(stoveButton, p)) {
        stoveOn();
    }
    if (stoveOffReady && hit(stoveButton, p)) {
        stoveOff();
    }
    tapInOrder(
        ingredientReady,
        [&](int i) { return getChildRect(grid, ingredients[i]).containsPoint(p); },
        [this](int i) { tapIngredient(i); });
    if (milkBoxReady && hit(milkBox, p)) {
        openMilkBox();
    }
    for (int i = 0; i < 3; ++i) {
        if (fruitDrags[i].pick(p)) {
            // Ends the hint loop on the milkshake timeline while the fruit follows the finger. If
            // the fruit is let go, the hint starts again once it is back at rest.
            pauseAt(milkShakeTimeline, kFruits[i].pickFrame);
            hintHand->setVisible(true);
            return true;
        }
    }
    if (blenderOnReady && hit(blenderButton, p)) {
        blenderOn();
    }
    if (blenderOffReady && hit(blenderButton, p)) {
        blenderOff();
    }
    // The touch is claimed even when it hit nothing.
    return true;
}

void GamePlayScenceBurgerMaking::sceneTouchMoved(Vec2 p) {
    for (int i = 0; i < 3; ++i) {
        // Delivery is tested while moving, so a release over the pan is too late.
        if (nuggetDrags[i].follow(p, oil)) {
            // Delivery clears the dragging flag, so the next move no longer counts this nugget as
            // held and it cannot be delivered twice.
            nuggetInOil(i);
        }
    }
    // Becomes true in the same move that delivers the third nugget, in whatever order they were
    // dragged.
    if (std::all_of(nuggetInPan.begin(), nuggetInPan.end(), [](bool in) { return in; })) {
        hintHand->setPosition(kHandAtStove);
        // Cleared at once, otherwise every further finger move would arm the stove again.
        nuggetInPan = {};
        // The last nugget needs 0.5 + 0.3 = 0.8 s to settle in the pan, so a wait of 1 s lets it
        // land before the stove can be used.
        armAfter(1, [this] {
            burst();
            hintHand->setVisible(true);
            stoveOnReady = true;
        });
    }
    for (int i = 0; i < 3; ++i) {
        if (fruitDrags[i].follow(p, blenderOpening)) {
            fruitInBlender(i);
        }
    }
}

void GamePlayScenceBurgerMaking::sceneTouchEnded(Vec2) {
    // An item let go before its target goes back to rest; its step stays armed.
    for (int i = 0; i < 3; ++i) {
        // Does nothing for an item that was not held, so a touch that ends after a delivery leaves
        // the hand and the hint alone.
        if (nuggetDrags[i].release(DragItem::Return::Straight)) {
            hintHand->setVisible(false);
            pulse(nuggets[i]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const char* hint = kFruits[i].hint;
        // The hint plays only on arrival. If the fruit is picked up again on its way back, pick
        // stops the return together with this callback, so the hint does not start under the
        // finger.
        if (fruitDrags[i].release(DragItem::Return::Straight,
                                  [this, hint] { play(milkShakeTimeline, hint, Loop::Yes); })) {
            hintHand->setVisible(false);
        }
    }
}

void GamePlayScenceBurgerMaking::pourOil() {
    // Takes the bottle out of its looping hint before the pouring animation starts.
    pauseAt(oilBottleTimeline, 30);
    play(oilBottleTimeline, "OilDrop", Loop::No);
    runAction(effectFor("sounds/oil-drop.mp3", 2));
    // The oil reaches full scale 1.3 + 1 = 2.3 s after the tap, well before the nuggets are armed
    // at 4 s.
    oil->runAction(after(1.3, scaleTo(1, 1)));
    armAfter(4, [this] {
        burst();
        // All three are armed together and may go in any order, unlike the burger pieces and the
        // fruits, which unlock one by one.
        for (int i = 0; i < 3; ++i) {
            nuggetReady[i] = true;
            pulse(nuggets[i]);
        }
    });
    oilBottleReady = false;
}

void GamePlayScenceBurgerMaking::nuggetInOil(int i) {
    hintHand->setVisible(false);
    playEffect("sounds/nugets-put-in-bowl.mp3", false);
    // Starts from where the finger left the nugget, as follow has just placed it there.
    nuggets[i]->runAction(seq(moveTo(0.5, kNuggets[i].overPan), moveTo(0.3, kNuggets[i].inPan)));
    nuggetDrags[i].deliver();
    nuggetInPan[i] = true;
}

void GamePlayScenceBurgerMaking::stoveOn() {
    hintHand->setVisible(false);
    showPicture(stoveButton, kStoveOn);
    fires[0]->setVisible(true);
    // Loops until stoveOff calls stopAllEffect.
    playEffect("sounds/stove-1.mp3", true);
    playAnimation(oil, 3, "MakingBurger/Oil/", 0.1, static_cast<unsigned>(-1), false);
    runAction(seq(after(2,
                        [this] {
                            for (Node* nugget : nuggets) {
                                showPicture(nugget, kFriedNugget);
                            }
                            fires[1]->setVisible(true);
                        }),
                  after(3, [this] {
                      // Reached 2 + 3 = 5 s after switching on, so the nuggets have already
                      // changed to the fried picture by the time the stove can be turned off.
                      hintHand->setVisible(true);
                      stoveOffReady = true;
                  })));
    stoveOnReady = false;
}

void GamePlayScenceBurgerMaking::stoveOff() {
    stopAllEffect();
    hintHand->setVisible(false);
    showPicture(stoveButton, kStoveOff);
    fires[0]->setVisible(false);
    // Ends the oil animation started in stoveOn.
    oil->stopAllActions();
    stoveOffReady = false;
    runAction(seq(after(1,
                        [this] {
                            for (int i = 0; i < 3; ++i) {
                                // The lift clears the pan before the move to the plate. The
                                // slowest nugget finishes 1 + 0.3 + 2 = 3.3 s after the tap, ahead
                                // of the layout change at 4.5 s.
                                nuggets[i]->runAction(seq(act::moveBy(0.3, kLift),
                                                          moveTo(kNuggets[i].serveTime, kNuggets[i].served)));
                            }
                        }),
                  after(3.5,
                        [this] {
                            fires[1]->setVisible(false);
                            playEffect("sounds/when-nugets-done.mp3", false);
                            play(layoutTimeline, "RemoveOilThing", Loop::No);
                        }),
                  after(2, [this] { play(layoutTimeline, "BurgerMakingComing", Loop::No); }),
                  after(2.5, [this] {
                      // The first piece is armed 1 + 3.5 + 2 + 2.5 = 9 s after the stove is
                      // switched off.
                      armWithBurst(
                          ingredientReady[0], gridTimeline, "burger1", "sounds/burger-making-start.mp3");
                  })));
}

void GamePlayScenceBurgerMaking::tapIngredient(int i) {
    // A true result means another piece follows. Only the last piece, whose next hint is null,
    // falls through to the milkshake, where the milk box is armed 6.5 s later.
    if (tapStep(kIngredients,
                ingredientReady,
                i,
                {.tray = gridTimeline,
                 .shown = burgerPlateTimeline,
                 .effect = "sounds/join-burger-pieces.mp3",
                 .burst = Burst::Yes,
                 .hintLoop = Loop::Yes})) {
        return;
    }
    // The burger is done: it goes, and the milkshake things come.
    runAction(seq(after(2.5,
                        [this] {
                            burst();
                            playEffect("sounds/when-burger-done.mp3", false);
                            play(layoutTimeline, "BurgerMakingRemove", Loop::No);
                        }),
                  after(2, [this] { play(milkShakeTimeline, "ThingComing", Loop::No); }),
                  after(2, [this] {
                      play(milkShakeTimeline, "MilkBoxAni", Loop::Yes);
                      playEffect("sounds/shake-making-start.mp3", false);
                      milkBoxReady = true;
                  })));
}

void GamePlayScenceBurgerMaking::openMilkBox() {
    pauseAt(milkShakeTimeline, 80);
    // The hand waits at the blender from here on, so picking up a fruit shows it at the place
    // where the fruit should be dropped.
    hintHand->setPosition(kHandAtBlender);
    play(milkShakeTimeline, "MilkDrop", Loop::No);
    runAction(effectFor("sounds/milkdrop.mp3", 1));
    armAfter(3, [this] {
        burst();
        play(milkShakeTimeline, "fruitAni1", Loop::Yes);
        fruitReady[0] = true;
    });
    milkBoxReady = false;
}

void GamePlayScenceBurgerMaking::fruitInBlender(int i) {
    // The dragged node disappears and the milkshake timeline plays the fall instead.
    fruits[i]->setVisible(false);
    hintHand->setVisible(false);
    fruitDrags[i].deliver();
    play(milkShakeTimeline, kFruits[i].drop, Loop::No);
    playEffect("sounds/nugets-put-in-bowl.mp3", false);
    if (kFruits[i].nextHint) {
        // The index is captured by value because the callback runs after this call has returned.
        // With i = 0 it arms fruitReady[1] and plays fruitAni2.
        armAfter(1, [this, i] {
            burst();
            play(milkShakeTimeline, kFruits[i].nextHint, Loop::Yes);
            fruitReady[i + 1] = true;
        });
        return;
    }
    hintHand->setPosition(kHandAtBlenderButton);
    armAfter(1, [this] {
        burst();
        blenderOnReady = true;
        hintHand->setVisible(true);
    });
}

void GamePlayScenceBurgerMaking::blenderOn() {
    hintHand->setVisible(false);
    showPicture(blenderButton, kBlenderOn);
    playEffect("sounds/grander.mp3", true);
    // The off step opens only after 4 s of blending. The looping sound started above lasts until
    // blenderOff.
    armAfter(4, [this] {
        blenderOffReady = true;
        hintHand->setVisible(true);
    });
    blenderOnReady = false;
}

void GamePlayScenceBurgerMaking::blenderOff() {
    // Must come before the sequence below, whose own sounds would otherwise be cut off.
    stopAllEffect();
    hintHand->setVisible(false);
    showPicture(blenderButton, kBlenderOff);
    blenderOffReady = false;
    // The shake is poured, the book ticks, then the panel; the finish leaves effects playing.
    runAction(seq(after(1.5,
                        [this] {
                            burst();
                            play(milkShakeTimeline, "DropJuice", Loop::No);
                            runAction(effectFor("sounds/pouring-liquid.mp3", 1));
                        }),
                  after(4,
                        [this] {
                            playEffect("sounds/when-shake-done.mp3", false);
                            burst();
                            play(tickBookTimeline, "TickAni", Loop::No);
                        }),
                  after(6, [this] { finishScene(); })));
}
