/*
 * Runs a party scene as a chain of timed sequences, broken off wherever the player has to act.
 * Each finished step plays its reaction and starts a sequence whose last callback opens the next
 * step: flower, six dishes, three drinks, music box on, music box off. Dishes travel through drag
 * items across touch began, moved and ended, while the other steps are settled on touch began
 * alone. The sequences share the layout timeline, the table timeline and one hint hand, so each
 * step has to leave these ready for the one after it.
 */
#include "game/scenes/GamePlayScenceEating.h"

#include "engine/actions/Actions.h"

#include <string>

using namespace engine::act;
namespace act = engine::act;
using engine::Loop;
using engine::Node;
using engine::Vec2;

namespace {

// Dishes: the table's frame when picked up, the mouth ("dummy", from 0) it goes to, its
// eating animation and effect, its rest place in the table, its hint after a release.
struct Dish {
    // The frames lie 40 apart and run on into the drinks: dish index i stops at 30 + 40 * i, so
    // index 5 gives 230 and the first drink, item index 6, gives 270.
    int pickFrame;
    // Dishes 1 to 3 go to mouth 0, dish 4 to mouth 1, dishes 5 and 6 to mouth 2. dishEaten() moves
    // the hint hand after dishes 3 and 4 to match, so a change here needs one there too.
    int mouth;
    const char* eating;
    const char* effect;
    Vec2 rest;
    // Names the same table loop that was started when the dish was armed, so a dropped dish goes
    // back to beckoning as before.
    const char* hint;
};
const Dish kDishSteps[6] = {
    {30, 0, "eating1", "sounds/eat1.mp3", {333.31, 220.14}, "itemAni1"},
    {70, 0, "eating2", "sounds/eat2.mp3", {354.08, 203.53}, "itemAni2"},
    {110, 0, "eating3", "sounds/eat3.mp3", {284.48, 211.95}, "itemAni3"},
    {150, 1, "eating4", "sounds/eat3.mp3", {479.65, 257.74}, "itemAni4"},
    {190, 2, "eating5", "sounds/eat1.mp3", {634.04, 215.86}, "itemAni5"},
    {230, 2, "eating6", "sounds/eating-1.mp3", {690.28, 215.86}, "itemAni6"},
};
// Drinks 7 to 9: the table's frame when tapped and the drinking animation.
struct Drink {
    int pickFrame;
    const char* drinking;
};
// Row d belongs to items[kDishes + d], so row 0 describes item index 6.
const Drink kDrinkSteps[3] = {{270, "drinkingJucie1"}, {310, "drinkingJucie2"}, {350, "drinkingJucie3"}};

// The idle loops, in the order of `idleLoops`.
const MiniGameScene::IdleLoop kIdle[4] = {
    {.beats = {{0.5, "Breath"}, {3.2, "lipAndEye"}, {3.5, "RightHand"}}, .rest = 2},
    {.beats = {{0.5, "BreatAnimation"}, {1, "lipsAndHair"}, {3, "ParseAnimation"}}, .rest = 6},
    {.beats = {{1, "Breath"}, {4, "lipAndHead"}, {3, "MainAnimation"}}, .rest = 6},
    {.beats = {{1.5, "Breath"}, {4, "lipandHair"}, {4.5, "CapAni"}}, .rest = 5},
};
// The values index idleLoops, where the boy comes first. girlTimelines has no boy, so a girl's
// index there is one less: kGirl3 is 3, but her timeline is girlTimelines[2].
enum Character { kBoy = 0, kGirl1 = 1, kGirl2 = 2, kGirl3 = 3 };

// The eye lenses: the bone path from each character to its lens.
const MiniGameScene::BonePath kLensPaths[4] = {
    {"MainCenterBone", "face", "eyelens", "eyelens"},
    {"MainCenterBone", "faceBone", "eyelens", "eyelens"},
    MiniGameScene::kPrincessLens,
    MiniGameScene::kBoyLens,
};

// An absolute place for moveTo, while the exit below is an offset for moveBy: from x = 100 it ends
// at x = -100. Since each entrance is absolute, repeated visits add up no drift.
const Vec2 kGirlThreeStage{100, 339.14};
const Vec2 kGirlThreeExit{-200, 0};
const Vec2 kHandAtMouth1{324.34, 512.8};
const Vec2 kHandAtMouth2{476, 512.8};
const Vec2 kHandAtMouth3{664, 487};
const Vec2 kHandAtMusicBox{406.17, 231.72};
const char* const kBackgroundMusic = "sounds/bg.mp3";
constexpr int kGirlThreeDanceFrame = 420;

} // namespace

void GamePlayScenceEating::initScene() {
    tableTimeline = animatedChild(table, layoutRoot, "table", "EatingTable.csb");
    for (int i = 0; i < kItems; ++i) {
        items[i] = child(table, numbered("item", i));
    }
    // The drag items are made once, while the ready flags are still false. A dish opens later when
    // a sequence sets its itemReady entry, so the item has to watch the scene's own flag and not a
    // copy.
    for (int i = 0; i < kDishes; ++i) {
        dishDrags[i] = DragItem(items[i], kDishSteps[i].rest, itemReady[i], itemDragging[i]);
    }
    for (int g = 0; g < 3; ++g) {
        girlTimelines[g] =
            animatedChild(girls[g], layoutRoot, numbered("girl", g), numbered("Girl", g) + ".csb");
        mouths[g] = child(layoutRoot, numbered("dummy", g));
    }
    boy = child(layoutRoot, "boy");
    boyTimeline = timelineOn(boy, "Boy.csb");
    // Girls 1 to 3, then the boy, as the lens paths are listed.
    const std::array<Node*, 4> owners{girls[0], girls[1], girls[2], boy};
    for (int c = 0; c < 4; ++c) {
        followingEye(along(owners[c], kLensPaths[c]));
    }
    for (int b = 0; b < 2; ++b) {
        popupTimelines[b] =
            animatedChild(popups[b], layoutRoot, numbered("popup", b), numbered("EatingPop", b) + ".csb");
    }
    musicNotes = child(layoutRoot, "musice");
    musicBox = child(layoutRoot, "musicbox");
    flower = child(layoutRoot, "flower1");
    flower->setVisible(true);
    girlFlower = child(girls[2], "girlflower");
    cue(flowerReady, flower);
    for (int i = 0; i < kItems; ++i) {
        cue(itemReady[i], items[i]);
    }
    // The box gets two cues on one node, one per flag, because the same box is tapped to start the
    // dance and again to end it.
    cue(musicOnReady, musicBox);
    cue(musicOffReady, musicBox, IdleHint::Hands::BesideScene);
}

void GamePlayScenceEating::introduction() {
    // The delays add up, each counting from the callback before it: 3 + 2.3 + 1 + 2 + 1.5 makes
    // the flower ready after 9.8 s.
    runAction(seq(after(3, [this] { play(layoutTimeline, "GrilComing", Loop::No); }),
                  after(2.3, [this] { play(layoutTimeline, "girlpop1", Loop::No); }),
                  after(1,
                        [this] {
                            playEffect("sounds/eatingpop1.mp3", false);
                            play(popupTimelines[0], "lipsAni", Loop::Yes);
                        }),
                  after(2,
                        [this] {
                            pauseAt(popupTimelines[0], 40);
                            play(layoutTimeline, "girlpopout1", Loop::No);
                        }),
                  after(1.5, [this] {
                      burst();
                      hintHand->setVisible(true);
                      play(popupTimelines[0], "ShowText", Loop::No);
                      flowerReady = true;
                  })));
    // The idle loops begin at once and run beside the sequence above, since runAction() only
    // starts it and does not wait.
    startIdleLoops();
}

void GamePlayScenceEating::startIdleLoops() {
    // Gathered in the order of Character, so one index c picks the timeline, its row in kIdle and
    // its slot in idleLoops.
    const std::array<engine::Timeline*, 4> timelines{
        boyTimeline, girlTimelines[0], girlTimelines[1], girlTimelines[2]};
    for (int c = 0; c < 4; ++c) {
        idleLoops[c] = idleLoop(this, timelines[c], kIdle[c]);
    }
}

// Callers follow this by setting the character's timeline themselves, to a still frame or to a
// dance.
void GamePlayScenceEating::stopIdleLoop(int character) {
    stopLoop(idleLoops[character]);
}

void GamePlayScenceEating::girlThreeComes() {
    girls[2]->runAction(moveTo(0.5, kGirlThreeStage));
}

void GamePlayScenceEating::girlThreeGoes() {
    girls[2]->runAction(act::moveBy(1, kGirlThreeExit));
}

// A picked dish ends the call at once, while the tap steps fall through to the next test. One tap
// still cannot complete two steps, because each following flag is set by a delayed callback, for
// instance 10 s after musicOn().
bool GamePlayScenceEating::sceneTouchBegan(Vec2 p) {
    if (flowerReady && hit(flower, p)) {
        // Cleared before the sequence starts, so that a second tap during its 16 s does not start
        // it again.
        flowerReady = false;
        playEffect("sounds/flowereat.mp3", false);
        hintHand->setVisible(false);
        // Moved while hidden, so that it is already in place at the first mouth when the first
        // dish is picked up.
        hintHand->setPosition(kHandAtMouth1);
        flower->setVisible(false);
        flower->setScale(0);
        girlFlower->setVisible(true);
        flowerSequence();
    }
    for (int i = 0; i < kDishes; ++i) {
        if (dishDrags[i].pick(p)) {
            pauseAt(tableTimeline, kDishSteps[i].pickFrame);
            showHintOver(mouths);
            return true;
        }
    }
    for (int d = 0; d < 3; ++d) {
        // Drinks come after the dishes in the shared item arrays: d = 2 gives item index 8.
        const int i = kDishes + d;
        if (itemReady[i] && hit(items[i], p)) {
            itemReady[i] = false;
            drinkTapped(d);
        }
    }
    if (musicOnReady && hit(musicBox, p)) {
        musicOnReady = false;
        musicOn();
    }
    if (musicOffReady && hit(musicBox, p)) {
        musicOffReady = false;
        musicOff();
    }
    return true;
}

void GamePlayScenceEating::flowerSequence() {
    runAction(seq(after(1, [this] { play(layoutTimeline, "BoyPopup1", Loop::No); }),
                  after(1,
                        [this] {
                            playEffect("sounds/eatingpop2.mp3", false);
                            play(popupTimelines[1], "Boylip", Loop::Yes);
                        }),
                  after(3,
                        [this] {
                            stopTimeline(popupTimelines[1]);
                            play(layoutTimeline, "Boypopout", Loop::No);
                        }),
                  after(1, [this] { burst(); }),
                  after(1, [this] { play(layoutTimeline, "girlpop2", Loop::No); }),
                  after(1.5,
                        [this] {
                            playEffect("sounds/eatingpop3.mp3", false);
                            play(popupTimelines[0], "lipsAni1", Loop::Yes);
                        }),
                  after(3,
                        [this] {
                            pauseAt(popupTimelines[0], 120);
                            burst();
                            play(layoutTimeline, "girlpopout2", Loop::No);
                        }),
                  after(1.5,
                        [this] {
                            play(popupTimelines[0], "ShowText2", Loop::No);
                            play(layoutTimeline, "girl3going", Loop::No);
                        }),
                  after(1.5,
                        [this] {
                            girlFlower->setVisible(false);
                            // Only girl 3 idles on while the guests sit at the table.
                            stopIdleLoop(kBoy);
                            stopIdleLoop(kGirl1);
                            stopIdleLoop(kGirl2);
                            // The loops are stopped before their timelines are set to frame 0; in
                            // the other order a later beat could set the figures moving again.
                            pauseAt(boyTimeline, 0);
                            pauseAt(girlTimelines[0], 0);
                            pauseAt(girlTimelines[1], 0);
                            play(layoutTimeline, "TableComing", Loop::No);
                        }),
                  after(1.5, [this] {
                      play(tableTimeline, "itemAni1", Loop::Yes);
                      playEffect("sounds/eatingstr.mp3", false);
                      itemReady[0] = true;
                  })));
}

// The mouth tested comes from the dish's own row, so carrying a dish over another character's
// mouth does not feed anyone.
void GamePlayScenceEating::sceneTouchMoved(Vec2 p) {
    for (int i = 0; i < kDishes; ++i) {
        // Eaten as soon as the dish meets its mouth, before the finger lifts.
        if (dishDrags[i].follow(p, mouths[kDishSteps[i].mouth])) {
            dishEaten(i);
        }
    }
}

// Hides the dish, closes its drag and chooses the follow-up by index. Dishes 1, 2 and 5 just wait
// 1 s, dishes 3 and 6 add a visit from girl 3, and dish 4 moves the hint hand. Index 5 leads on to
// index 6, the first drink.
void GamePlayScenceEating::dishEaten(int i) {
    hintHand->setVisible(false);
    items[i]->setVisible(false);
    play(layoutTimeline, kDishSteps[i].eating, Loop::No);
    dishDrags[i].deliver();
    playEffect(kDishSteps[i].effect, false);

    // Builds an action for a sequence and does nothing yet itself. The index is captured by value
    // because this call has long returned when the action runs.
    auto nextItem = [this](int next) {
        return call([this, next] {
            burst();
            play(tableTimeline, numbered("itemAni", next), Loop::Yes);
            itemReady[next] = true;
        });
    };
    switch (i) {
    case 0:
    case 1:
    case 4:
        runAction(after(1, nextItem(i + 1)));
        break;
    case 2:
        // The next dish, index 3, goes to the second mouth. The hand was hidden above, so the jump
        // is not seen.
        hintHand->setPosition(kHandAtMouth2);
        // Girl 3 enters after 1 s and leaves after 3 s. The next dish is armed at that same
        // moment, while her 1 s walk out is still under way.
        runAction(
            seq(after(1, [this] { girlThreeComes(); }), after(2, [this] { girlThreeGoes(); }), nextItem(3)));
        break;
    case 3:
        runAction(seq(after(1, [this] { hintHand->setPosition(kHandAtMouth3); }), nextItem(4)));
        break;
    case 5:
        runAction(
            seq(after(1, [this] { girlThreeComes(); }), after(2, [this] { girlThreeGoes(); }), nextItem(6)));
        break;
    }
}

// Takes the drink's number from 0, not its item index. The drink is hidden while the layout
// timeline plays the drinking, and each case shows it again after its own delay.
void GamePlayScenceEating::drinkTapped(int d) {
    Node* drink = items[kDishes + d];
    pauseAt(tableTimeline, kDrinkSteps[d].pickFrame);
    drink->setVisible(false);
    play(layoutTimeline, kDrinkSteps[d].drinking, Loop::No);
    // The slurp loops for 1.5 s beside the drink's own steps.
    runAction(after(1, effectFor("sounds/drink.mp3", 1.5)));
    // Has no burst of its own, unlike the helper in dishEaten(), because the cases below place
    // their bursts themselves.
    auto next = [this](int item) {
        return call([this, item] {
            play(tableTimeline, numbered("itemAni", item), Loop::Yes);
            itemReady[item] = true;
        });
    };
    switch (d) {
    case 0:
        runAction(seq(after(2.8666,
                            [this, drink] {
                                drink->setVisible(true);
                                burst();
                            }),
                      after(1, [this] { burst(); }),
                      next(7)));
        break;
    case 1:
        runAction(seq(after(3.1,
                            [this, drink] {
                                drink->setVisible(true);
                                burst();
                            }),
                      next(8)));
        break;
    case 2:
        // No item follows the last drink. Girl 3 visits, the table leaves, the last speech bubble
        // plays, and about 21.7 s after the tap the music box is armed instead.
        runAction(seq(after(2.6666,
                            [this, drink] {
                                drink->setVisible(true);
                                girlThreeComes();
                            }),
                      after(4, [this] { girlThreeGoes(); }),
                      after(1,
                            [this] {
                                burst();
                                play(layoutTimeline, "Removetabel", Loop::No);
                            }),
                      after(5.5, [this] { play(layoutTimeline, "girlPopUpcome", Loop::No); }),
                      after(1.5,
                            [this] {
                                playEffect("sounds/eatingpop4.mp3", false);
                                play(popupTimelines[0], "lipsAni2", Loop::Yes);
                            }),
                      after(4,
                            [this] {
                                stopTimeline(popupTimelines[0]);
                                play(layoutTimeline, "girlpopupout", Loop::No);
                            }),
                      after(1.5, [this] { play(layoutTimeline, "MusiceBoxComing", Loop::No); }),
                      after(1.5, [this] {
                          hintHand->setPosition(kHandAtMusicBox);
                          hintHand->setVisible(true);
                          musicOnReady = true;
                      })));
        break;
    }
}

void GamePlayScenceEating::musicOn() {
    hintHand->setVisible(false);
    musicNotes->setVisible(true);
    // Hers is the one idle loop still running, as flowerSequence() ended the other three. Left on,
    // its beats would break into her dance.
    stopIdleLoop(kGirl3);
    play(boyTimeline, "Dancing", Loop::Yes);
    pauseAt(girlTimelines[2], kGirlThreeDanceFrame);
    play(girlTimelines[2], "girlDancing", Loop::Yes);
    stopbackGroundMusic();
    // Stays true until musicOff(), which tells leaving() that the background track is stopped and
    // has to be brought back.
    musicBoxPlaying = true;
    playEffect("sounds/music-turn-on.mp3", true);
    // The box cannot be switched off at once: the dance gets 10 s before the second tap counts.
    armAfter(10, [this] {
        hintHand->setVisible(true);
        musicOffReady = true;
    });
}

void GamePlayScenceEating::musicOff() {
    hintHand->setVisible(false);
    musicNotes->setVisible(false);
    pauseAt(boyTimeline, 0);
    pauseAt(girlTimelines[2], 0);
    // The box's tune was started as a looping effect and would not end by itself, so it is cut
    // before the background track returns.
    stopAllEffect();
    musicBoxPlaying = false;
    // Also when the player muted the music meanwhile: the track runs on silently, so that
    // the sound button can bring it back.
    resumebackGroundMusic(kBackgroundMusic);
    // The scene finishes 8 s after the tap: 1 s to the box's removal, 1 s to the tick, then 6 s
    // for the book.
    runAction(seq(after(1,
                        [this] {
                            burst();
                            play(layoutTimeline, "RemoveBox", Loop::No);
                        }),
                  after(1, [this] { play(tickBookTimeline, "TickAni", Loop::No); }),
                  after(6, [this] { finishScene(); })));
}

// Covers an exit in the middle of the dance. At other times the background track was not replaced,
// or musicOff() has already resumed it.
void GamePlayScenceEating::leaving() {
    if (musicBoxPlaying) {
        resumebackGroundMusic(kBackgroundMusic);
    }
}

void GamePlayScenceEating::sceneTouchEnded(Vec2) {
    for (int i = 0; i < kDishes; ++i) {
        // Points to a string literal in the table, so the callback can keep the bare pointer
        // however late it runs.
        const char* hint = kDishSteps[i].hint;
        if (dishDrags[i].release(DragItem::Return::Straight,
                                 [this, hint] { play(tableTimeline, hint, Loop::Yes); })) {
            // Reached only for a dish that was really being dragged, so lifting a finger after a
            // plain tap leaves the hint hand as it was.
            hintHand->setVisible(false);
        }
    }
}
