/*
 * Runs one long chain of touches: eight items are dragged to the bag, six burger pieces and four
 * pizza toppings are tapped, then the lunch box, and the scene finishes. Each touch ends up in
 * packItem() or one of the tap methods, which play an animation and queue a timed sequence; its
 * last part sets the ready flag of the next step, so touches in between find nothing new armed.
 * Hints are loops on the timelines, paused at a fixed frame when their target is touched. The hint
 * hand is shared by the drags and the lunch box.
 */
#include "game/scenes/GamePlayScencePacking.h"

#include "engine/actions/Actions.h"

#include <cassert>
#include <iterator>
#include <string>

using namespace engine::act;
namespace act = engine::act;
using engine::Loop;
using engine::Node;
using engine::Vec2;

namespace {

// The things to pack: where a released one glides back to, and the main timeline's frame
// while it is held.
struct PackItem {
    Vec2 home;
    int pickFrame;
};
// Row i belongs to items[i], and the rows are in packing order. The frames lie 35 apart: item 3 is
// held at 30 + 3 * 35 = 135.
const PackItem kItems[8] = {
    {{98.31, 516.47}, 30},
    {{184.98, 520.6}, 65},
    {{78.5, 358.39}, 100},
    {{189.27, 315.35}, 135},
    {{393.01, 376.55}, 170},
    {{51.24, 123.91}, 205},
    {{393.92, 171.11}, 240},
    {{880.69, 255.1}, 275},
};
// Frames the piece grid and the pizza card pause at as each piece or topping is tapped.
const int kPieceFrames[6] = {30, 65, 100, 135, 170, 205};
// Toppings lie 70 frames apart, not 35, and on another timeline than the pieces: frame 170 is
// topping 2 here but piece 4 in the table above.
const int kToppingFrames[4] = {30, 100, 170, 240};

constexpr double kReturnWait = 0.5; // after a release, until the item's hint plays again
// The boy and the girl move by relative steps, out with the step and back with its negative, so
// each visit has to run both halves or the next one starts from a shifted place. The baby's two
// points are absolute.
const Vec2 kBoyStep{-180, 0};
const Vec2 kGirlStep{280, 0};
const Vec2 kBabyIn{79.14, 226.61};
const Vec2 kBabyOut{-100, 226.61};
const Vec2 kHandAtLunchBox{369.09, 375.52};

} // namespace

void GamePlayScencePacking::initScene() {
    // The boy's timeline only runs; everything else waits at frame 0.
    boy = child(layoutRoot, "boy");
    boyTimeline = timelineOn(boy, "Boy.csb");
    girlTimeline = animatedChild(girl, layoutRoot, "girl3", "Girl3.csb");
    calendarTimeline = animatedChild(calendar, layoutRoot, "calendar", "packingCalendar.csb");
    calendar->setVisible(true);
    bagTimeline = animatedChild(bag, layoutRoot, "bag", "PackingBag.csb");
    // makingBurger has to be found first, since burgerMaking and burgerGrid are searched inside
    // it.
    makingBurgerTimeline = animatedChild(makingBurger, layoutRoot, "makingBurger", "PackingMakingBurger.csb");
    burgerMakingTimeline = animatedChild(burgerMaking, makingBurger, "burgerMaking", "MakingBurgerItem.csb");
    burgerGridTimeline = animatedChild(burgerGrid, makingBurger, "burgergrid", "MakingBurgerGrid.csb");
    makingPizzaTimeline = animatedChild(makingPizza, layoutRoot, "makingPizza", "PackingMakingPizza.csb");

    // Nine items but eight drags: the last one, the lunch box, is tapped and so gets no DragItem.
    for (int i = 0; i < 9; ++i) {
        items[i] = child(layoutRoot, numbered("item", i));
    }
    for (int i = 0; i < 8; ++i) {
        itemDrags[i] = DragItem(items[i], kItems[i].home, itemReady[i], itemDragging[i]);
    }
    closedBag = child(layoutRoot, "closebag");
    baby = child(layoutRoot, "baby");
    for (int i = 0; i < 6; ++i) {
        burgerPieces[i] = child(burgerGrid, numbered("bu", i));
    }
    for (int i = 0; i < 4; ++i) {
        pizzaToppings[i] = child(makingPizza, numbered("item", i));
    }
    // The cues are registered in the order in which the steps come: items, burger pieces,
    // toppings, and the lunch box last.
    for (int i = 0; i < 8; ++i) {
        cue(itemReady[i], items[i]);
    }
    for (int i = 0; i < 6; ++i) {
        cue(burgerPieceReady[i], burgerPieces[i]);
    }
    for (int i = 0; i < 4; ++i) {
        cue(pizzaToppingReady[i], pizzaToppings[i]);
    }
    cue(itemReady[8], items[8]);
}

// The first item is armed 3 + 2.5 + 1.5 + 2 + 1.5 = 10.5 seconds in, after the calendar and its
// pop-up have been played.
void GamePlayScencePacking::introduction() {
    runAction(seq(after(3.0,
                        [this] {
                            playEffect("sounds/merged.mp3", false);
                            play(calendarTimeline, "MovingCalendar", Loop::No);
                        }),
                  after(2.5, [this] { play(calendarTimeline, "RemoveCalendar", Loop::No); }),
                  after(1.5,
                        [this] {
                            playEffect("sounds/bagpackingpop.mp3", false);
                            play(calendarTimeline, "PopupComing", Loop::No);
                        }),
                  after(2.0,
                        [this] {
                            play(calendarTimeline, "RemovePop", Loop::No);
                            playEffect("sounds/when-start-packing.mp3", false);
                        }),
                  after(1.5, [this] {
                      burst();
                      play(layoutTimeline, "item1", Loop::Yes);
                      itemReady[0] = true;
                  })));
}

bool GamePlayScencePacking::sceneTouchBegan(Vec2 p) {
    for (int i = 0; i < 8; ++i) {
        if (itemDrags[i].pick(p)) {
            stopAllEffect();
            playEffect("sounds/selection.mp3", false);
            // Freezes the item's looping hint while it is held; sceneTouchEnded() starts the loop
            // again if the item was not packed.
            pauseAt(layoutTimeline, kItems[i].pickFrame);
            hintHand->setVisible(true);
            // A touch that picks an item up makes none of the later steps.
            return true;
        }
    }
    tapInOrder(
        burgerPieceReady,
        [&](int i) { return getChildRect(burgerGrid, burgerPieces[i]).containsPoint(p); },
        [this](int i) { tapBurgerPiece(i); });
    tapInOrder(
        pizzaToppingReady,
        [&](int i) { return hit(pizzaToppings[i], p); },
        [this](int i) { tapPizzaTopping(i); });
    if (itemReady[8] && hit(items[8], p)) {
        tapLunchBox();
    }
    return true;
}

void GamePlayScencePacking::sceneTouchMoved(Vec2 p) {
    for (int i = 0; i < 8; ++i) {
        // Packing is tested while moving, so a release over the bag is too late.
        if (itemDrags[i].follow(p, bag)) {
            packItem(i);
        }
    }
}

void GamePlayScencePacking::sceneTouchEnded(Vec2) {
    for (int i = 0; i < 8; ++i) {
        // The other items are skipped here, so the hand is hidden and a hint queued just for the
        // one that was let go.
        if (!itemDrags[i].release(DragItem::Return::Straight)) {
            continue;
        }
        hintHand->setVisible(false);
        // The item stays armed; its hint comes back unless it is in the finger again.
        armAfter(kReturnWait, [this, i] {
            // Half a second is long enough to grab the item again. Playing the hint then would
            // undo the pause made at pick-up, hence the test of both flags at the time the wait
            // ends.
            if (itemReady[i] && !itemDragging[i]) {
                play(layoutTimeline, numbered("item", i), Loop::Yes);
            }
        });
    }
}

// Puts item i in the bag and queues what leads to the next one. Even items go straight on after
// 1.5 seconds; after items 1 and 5 the boy visits, after 3 and 7 the girl and the baby.
void GamePlayScencePacking::packItem(int i) {
    hintHand->setVisible(false);
    items[i]->setVisible(false);
    itemDrags[i].deliver();
    play(bagTimeline, numbered("drop", i), Loop::No);

    // The helpers below return actions instead of acting at once, so that the sequences can place
    // them between their waits.
    auto packed = [this] {
        return call([this] {
            playEffect("sounds/items-put-in-bag.mp3", false);
            burst();
        });
    };
    // Arms the item and starts its hint in one step. The index is captured by value because the
    // action runs long after packItem() has returned.
    auto nextItem = [this](int next) {
        return call([this, next] {
            itemReady[next] = true;
            play(layoutTimeline, numbered("item", next), Loop::Yes);
        });
    };
    // The moves are wrapped in calls because the sequence runs on the scene, while the boy's own
    // node has to move. Such a call does not wait for the move, so the 1 second before RightHand
    // covers the walk. The next item is armed as he starts back, 1.5 + 1 + 3 = 5.5 seconds after
    // the drop.
    auto boyVisits = [&](int next) {
        runAction(seq(after(1.5, packed()),
                      call([this] { boy->runAction(act::moveBy(1, kBoyStep)); }),
                      after(1, [this] { play(boyTimeline, "RightHand", Loop::No); }),
                      after(3, [this] { boy->runAction(act::moveBy(1, kBoyStep * -1)); }),
                      nextItem(next)));
    };
    auto girlIn = [this] {
        return call([this] {
            girl->runAction(act::moveBy(1, kGirlStep));
            baby->runAction(moveTo(1, kBabyIn));
        });
    };
    auto girlOut = [this] {
        return call([this] {
            girl->runAction(act::moveBy(1, kGirlStep * -1));
            baby->runAction(moveTo(1, kBabyOut));
        });
    };
    auto capAni = [this] { return call([this] { play(girlTimeline, "CapAni", Loop::No); }); };
    switch (i) {
    case 0:
    case 2:
    case 4:
    case 6:
        runAction(seq(after(1.5, packed()), nextItem(i + 1)));
        break;
    case 1:
    case 5:
        boyVisits(i + 1);
        break;
    // Timed like the boy's visit: item 4 is armed 1.5 + 1 + 3 = 5.5 seconds after the drop, as the
    // girl and the baby start to leave.
    case 3:
        runAction(seq(after(1.5, packed()), girlIn(), after(1, capAni()), after(3, girlOut()), nextItem(4)));
        break;
    // The last drag does not arm items[8]; that waits until the pizza is done. Instead the hand is
    // moved to the lunch box ahead of time, and the first burger piece is armed 1.5 + 1 + 3 + 1 +
    // 3 = 9.5 seconds after the drop.
    case 7:
        runAction(seq(after(1.5, packed()),
                      girlIn(),
                      call([this] { hintHand->setPosition(kHandAtLunchBox); }),
                      after(1, capAni()),
                      after(3, girlOut()),
                      after(1,
                            [this] {
                                burst();
                                play(layoutTimeline, "lunchBoxcoming", Loop::No);
                            }),
                      after(3, [this] {
                          burst();
                          burgerPieceReady[0] = true;
                          playEffect("sounds/burger-makingsttt.mp3", false);
                          play(burgerGridTimeline, "burger1", Loop::Yes);
                      })));
        break;
    }
}

// Two timelines take part: the grid's hint is paused at the piece's frame while the piece falls on
// burgerMakingTimeline. For piece 2 that is frame 100 and fall_2.
void GamePlayScencePacking::tapBurgerPiece(int i) {
    assert(i >= 0 && i < int(std::size(kPieceFrames)) && "no such burger piece");
    pauseAt(burgerGridTimeline, kPieceFrames[i]);
    // The fall animations count from 0, unlike the hints, where burger1 belongs to piece 0.
    play(burgerMakingTimeline, "fall_" + std::to_string(i), Loop::No);
    playEffect("sounds/touch-on-pieces.mp3", false);
    // Pieces 0 to 4 arm their successor after 1.5 seconds; piece 5 has none, and i + 1 would name
    // a seventh piece.
    if (i < 5) {
        armAfter(1.5, [this, i] {
            armWithBurst(burgerPieceReady[i + 1], burgerGridTimeline, numbered("burger", i + 1));
        });
        return;
    }
    // The burger is made: into the lunch box, then the pizza card.
    runAction(seq(after(2.5,
                        [this] {
                            burst();
                            play(layoutTimeline, "RemoveburgerBg", Loop::No);
                        }),
                  after(2, [this] { play(layoutTimeline, "MakingPizzaComing", Loop::No); }),
                  after(2, [this] {
                      playEffect("sounds/pizza-making.mp3", false);
                      play(makingPizzaTimeline, "item1", Loop::Yes);
                      // Armed 2.5 + 2 + 2 = 6.5 seconds after the last piece, when the pizza card
                      // has been brought in.
                      pizzaToppingReady[0] = true;
                  })));
}

// Hint and drop share one timeline here, so the drop animation takes over from the paused hint,
// and the next topping's hint takes over from the drop 1.5 seconds later.
void GamePlayScencePacking::tapPizzaTopping(int i) {
    assert(i >= 0 && i < int(std::size(kToppingFrames)) && "no such pizza topping");
    pauseAt(makingPizzaTimeline, kToppingFrames[i]);
    play(makingPizzaTimeline, numbered("dropitem", i), Loop::No);
    playEffect("sounds/touch-on-pieces.mp3", false);
    if (i < 3) {
        armAfter(1.5, [this, i] {
            armWithBurst(pizzaToppingReady[i + 1], makingPizzaTimeline, numbered("item", i + 1));
        });
        return;
    }
    runAction(seq(after(2,
                        [this] {
                            burst();
                            play(layoutTimeline, "RemovePizza", Loop::No);
                        }),
                  after(3, [this] {
                      burst();
                      // The hand is merely shown; its place beside the lunch box was set in
                      // packItem() after the last item.
                      hintHand->setVisible(true);
                      itemReady[8] = true;
                  })));
}

// Ends the chain. Clearing the flag keeps a second tap from queueing the ending twice.
void GamePlayScencePacking::tapLunchBox() {
    items[8]->setVisible(false);
    hintHand->setVisible(false);
    play(bagTimeline, "drop9", Loop::No);
    playEffect("sounds/touch-on-pieces.mp3", false);
    itemReady[8] = false;
    // The bag closes and the book ticks; this scene's finish leaves the effects playing.
    runAction(seq(after(1.5,
                        [this] {
                            playEffect("sounds/when-lunch-box-done.mp3", false);
                            // The closed bag appears in the same step in which the open one goes,
                            // so there is no moment without a bag.
                            closedBag->setVisible(true);
                            bag->setVisible(false);
                            burst();
                            play(tickBookTimeline, "TickAni", Loop::No);
                        }),
                  after(6, [this] { finishScene(); })));
}
