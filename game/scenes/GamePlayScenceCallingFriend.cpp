/*
 * Plays a phone call and then the writing and decorating of an invitation card. Timed sequences
 * bring in one button after another and raise its ready flag, and the touch handler accepts a tap
 * only once that flag is up. The path is phone button, three taps to dial, the call, the card
 * button, the write button, and then the picker. The picker keeps a current set and a current
 * page, and a chosen picture goes into that set's slot on the card. A photo can be taken once at
 * least one picture has been chosen, and the camera then stays locked until afterPhoto runs.
 */
#include "game/scenes/GamePlayScenceCallingFriend.h"

#include "engine/actions/Actions.h"

#include <string>

using namespace engine::act;
using engine::Loop;
using engine::Node;
using engine::Vec2;

namespace {

// The five lines of the card: where each bar sits, the pencil's animation and the seconds
// it takes to fill. Each line waits for the one before it to be written.
struct Line {
    Vec2 at;
    const char* pencil;
    // Has to be no longer than the next line's waitBefore, or two strokes would overlap on the one
    // pencil timeline.
    double fill;
    double waitBefore;
};
const Line kLines[5] = {
    {{290.85, 331.55}, "penontext1", 1, 0.5},
    {{547.05, 289.98}, "penontext2", 3, 1},
    {{528.17, 264.08}, "penontext3", 3, 3},
    {{310.62, 224.53}, "penontext4", 1, 3},
    {{715.1, 221.4}, "penontext5", 1, 1},
};
// Longer than the last line's 1 s fill, so the card is fully written before the sounds stop.
constexpr double kAfterLastLine = 2;

// Picker pictures sit in one column whatever the page.
const Vec2 kItemAt[GamePlayScenceCallingFriend::kItems] = {{61, 337}, {61, 229}, {61, 121}};
// Indexed by set. The folder itself holds the pictures put on the card, and its Small subfolder
// holds the ones offered in the picker.
const char* const kSetFolder[GamePlayScenceCallingFriend::kSets] = {
    "CallingFriend/cardflower1/", "CallingFriend/cardflower2/", "CallingFriend/cardflower3/"};

const Vec2 kPencilAt{146.71, 45.85};
const Vec2 kPop1On{204, 355.99};
// Differs from the shown place in y only, while the second popup leaves along x.
const Vec2 kPop1Off{204, 1200.99};
const Vec2 kPop2On{702, 177.59};
const Vec2 kPop2Off{1200, 177.59};
constexpr double kElasticPeriod = 0.3;

// The picture number within a set: pages of three.
int pictureNumber(int page, int item) {
    // Files are numbered from 1: page 0 gives 1 to 3, and page 1 with item 2 gives 3 * 1 + 2 + 1 =
    // 6. The 3 must agree with the number of items per page, or pages would share or skip
    // pictures.
    return 3 * page + item + 1;
}

Step elasticMove(Vec2 to) {
    return elasticInOut(moveTo(1, to), kElasticPeriod);
}

} // namespace

void GamePlayScenceCallingFriend::initScene() {
    // Must run first: the letters are added to the layout, the pictures are added to the grid, and
    // the cues below need the buttons and the phone.
    findNodes();
    makeLetters();
    makePictures();
    idleLoop(girl, girlTimeline, kPrincessIdle);
    cue(phoneButtonReady, buttons[0]);
    // Taken by reference so that cue receives the scene's own flags and not copies. All three
    // dialling steps are taps on the same phone.
    for (bool& ready : dialReady) {
        cue(ready, mobile);
    }
    cue(cardButtonReady, buttons[1]);
    cue(writeButtonReady, buttons[2]);
}

void GamePlayScenceCallingFriend::findNodes() {
    backlight = child(layoutRoot, "backlight");
    girl = child(layoutRoot, "girl");
    backlightTimeline = timelineOn(backlight, "CallingLight.csb");
    play(backlightTimeline, "lightAni", Loop::Yes);
    cardTimeline = animatedChild(card, layoutRoot, "card", "CallingCard.csb");

    penc = child(card, "penc");
    penc->setLocalZOrder(10);
    grid = child(layoutRoot, "grid");
    // The pencil writes over the whole card, so it leaves the card for the layer.
    pencil = child(card, "pencil");
    // Only a direct child can be taken out of the card. If the pencil has some other parent, it
    // stays where it is.
    if (pencil->getParent() == card) {
        std::unique_ptr<Node> owned = card->removeChild(pencil, engine::Cleanup::No);
        // The old position was relative to the card, so the pencil gets a new one in the layer's
        // coordinates.
        owned->setPosition(kPencilAt);
        // The layer now owns the pencil, and showing or hiding the card no longer affects it.
        pencil = addChild(std::move(owned), 7);
    }
    pencilTimeline = timelineOn(pencil, "callingPencil.csb");
    pauseAt(pencilTimeline, 0);
    penc->setLocalZOrder(7);

    // By index: 0 is the phone, 1 the card, 2 writing, and 3 to 5 open the picker for sets 0 to 2.
    for (int i = 0; i < 6; ++i) {
        buttons[i] = child(layoutRoot, numbered("Button", i));
    }
    mobile = child(layoutRoot, "Moble1");
    for (int i = 0; i < 3; ++i) {
        digits[i] = child(layoutRoot, numbered("MobiNo", i));
        // These sit on the card and receive the chosen pictures, one slot per set.
        slots[i] = child(card, numbered("cardflower", i));
    }
    girlpop1 = child(layoutRoot, "girlpop1");
    girlpop2 = child(layoutRoot, "girlpop2");
    for (int i = 0; i < 2; ++i) {
        pageButtons[i] = child(grid, numbered("gridbtn", i));
    }
    girlpop1Timeline = timelineOn(girlpop1, "CallingPop1.csb");
    pauseAt(girlpop1Timeline, 0);
    girlpop2Timeline = timelineOn(girlpop2, "CallingPop2.csb");
    pauseAt(girlpop2Timeline, 0);
    girlTimeline = timelineOn(girl, "Girl3MainMenu.csb");

    eyelens = followingEye(along(girl, kPrincessLens));
}

void GamePlayScenceCallingFriend::makeLetters() {
    for (int i = 0; i < 5; ++i) {
        auto bar = engine::ProgressBar::create(engine::Sprite::create(numbered("letter/", i) + ".png"));
        // With the midpoint at the left edge and change along x only, the text is uncovered from
        // left to right, like handwriting.
        bar->setMidpoint({0, 0.5});
        bar->setBarChangeRate({1, 0});
        // At zero nothing of the line is drawn. The bars hang on the layout and not on the card,
        // so this is what keeps them unseen until they are written.
        bar->setPercentage(0);
        bar->setPosition(kLines[i].at);
        bar->setName(numbered("letter", i));
        letters[i] = layoutRoot->addChild(std::move(bar), 6);
    }
}

void GamePlayScenceCallingFriend::makePictures() {
    for (int s = 0; s < kSets; ++s) {
        for (int page = 0; page < kPages; ++page) {
            for (int item = 0; item < kItems; ++item) {
                int n = pictureNumber(page, item);
                // The folder is a plain character pointer, so it is turned into a string before
                // the literal can be appended.
                auto pic = engine::Sprite::create(std::string(kSetFolder[s]) + "Small/" + std::to_string(n) +
                                                  ".png");
                pic->setPosition(kItemAt[item]);
                pic->setName("pick" + std::to_string(s + 1) + "_" + std::to_string(n));
                // Nothing is offered until a slot opens the picker.
                pic->setVisible(false);
                // The grid takes ownership and the table keeps plain pointers by set, page and
                // item, which the picker uses for showing and hit testing.
                pictures[s][page][item] = grid->addChild(std::move(pic), 2);
            }
        }
    }
}

void GamePlayScenceCallingFriend::introduction() {
    // The waits add up: the popup comes at 3 s, speaks at 4.5 s and leaves at 9.5 s, the phone
    // button appears at 11.5 s, and it can be tapped from 13 s.
    runAction(seq(after(3, [this] { play(layoutTimeline, "GirlPopUpComing", Loop::No); }),
                  after(1.5,
                        [this] {
                            play(girlpop1Timeline, "lipsAni", Loop::Yes);
                            playEffect("sounds/popup1.mp3", false);
                        }),
                  after(5,
                        [this] {
                            burst();
                            // Ends the looping lip movement before the popup leaves.
                            pauseAt(girlpop1Timeline, 50);
                            play(layoutTimeline, "GirlPopUpout", Loop::No);
                        }),
                  after(2,
                        [this] {
                            play(girlpop1Timeline, "ShowText", Loop::No);
                            play(layoutTimeline, "PhoneButtonComing", Loop::No);
                        }),
                  after(1.5, [this] {
                      play(layoutTimeline, "PhoneButtonAni", Loop::Yes);
                      playEffect("sounds/cell-phone-touch.mp3", false);
                      phoneButtonReady = true;
                  })));
}

bool GamePlayScenceCallingFriend::sceneTouchBegan(Vec2 p) {
    if (phoneButtonReady && hit(buttons[0], p)) {
        pickUpPhone();
    }
    tapInOrder(
        dialReady, [&](int) { return hit(mobile, p); }, [this](int i) { dial(i); });
    if (cardButtonReady && hit(buttons[1], p)) {
        showCard();
    }
    if (writeButtonReady && hit(buttons[2], p)) {
        stopTimeline(layoutTimeline);
        buttons[2]->setVisible(false);
        // Cleared before the sequence starts, so a second tap cannot write the card twice.
        writeButtonReady = false;
        writingSequence();
    }
    // The slot and page buttons leave the touch unclaimed.
    if (openPicker(p) || turnPickerPage(p)) {
        return false;
    }
    if (decorationEnabled) {
        decorate(p);
    }
    return true;
}

void GamePlayScenceCallingFriend::pickUpPhone() {
    // Cuts off the spoken prompt if the player taps before it has ended.
    stopAllEffect();
    // The button's looping animation runs on the same timeline as its removal, so it is stopped
    // first.
    stopTimeline(layoutTimeline);
    play(layoutTimeline, "RemovePhoneButton", Loop::No);
    mobile->setVisible(true);
    phoneButtonReady = false;
    armAfter(1, [this] {
        burst();
        hintHand->setVisible(true);
        playEffect("sounds/dial-numbers.mp3", false);
        dialReady[0] = true;
    });
}

void GamePlayScenceCallingFriend::showCard() {
    stopTimeline(layoutTimeline);
    playEffect("sounds/click-on-card.mp3", false);
    buttons[1]->setVisible(false);
    card->setVisible(true);
    cardButtonReady = false;
    runAction(seq(after(1,
                        [this] {
                            burst();
                            play(layoutTimeline, "buttoncome3", Loop::No);
                        }),
                  after(1.5, [this] {
                      play(layoutTimeline, "buttonani3", Loop::Yes);
                      // The write button can be tapped 1 + 1.5 = 2.5 s after the card is shown.
                      writeButtonReady = true;
                  })));
}

bool GamePlayScenceCallingFriend::openPicker(Vec2 p) {
    for (int s = 0; s < kSets; ++s) {
        if (shown(buttons[3 + s]) && hit(buttons[3 + s], p)) {
            // Set before gridFun, which reads it to decide which pictures to show. The page is
            // left as it was, so the picker opens on the page last turned to, even for another
            // set.
            pickerSet = s;
            grid->setVisible(true);
            gridFun();
            playEffect("selection.mp3", false);
            return true;
        }
    }
    return false;
}

bool GamePlayScenceCallingFriend::turnPickerPage(Vec2 p) {
    // A closed picker answers no tap, whatever its buttons' own flags say.
    if (!turnPage(pageButtons, grid, p, pickerPage, kPages)) {
        return false;
    }
    gridFun();
    return true;
}

void GamePlayScenceCallingFriend::decorate(Vec2 p) {
    for (int page = 0; page < kPages; ++page) {
        for (int item = 0; item < kItems; ++item) {
            // Walks through all pages, but pictures that are not shown never match, so only the
            // page in view can be hit.
            if (!pictureHit(page, item, p)) {
                continue;
            }
            playEffect("decoration-apply.mp3", false);
            int s = pickerSet;
            slots[s]->setVisible(true);
            // Swaps the small picture for the full one: in set 0, page 1 and item 1 were offered
            // as Small/5.png and appear on the card as 5.png. Choosing again from the same set
            // replaces the picture in that slot.
            showPicture(slots[s], kSetFolder[s] + std::to_string(pictureNumber(page, item)) + ".png");
            gridFunOut();
            // Stays set from the first choice on, and is what lets cameraTapped go ahead.
            decorated = true;
            return;
        }
    }
}

bool GamePlayScenceCallingFriend::pictureHit(int page, int item, Vec2 p) {
    // Looks only in the set whose slot button was tapped last.
    engine::Sprite* pic = pictures[pickerSet][page][item];
    return shown(pic) && getChildRect(grid, pic).containsPoint(p);
}

void GamePlayScenceCallingFriend::dial(int i) {
    hintHand->setVisible(false);
    digits[i]->setVisible(true);
    // Digits 0 and 1 arm the next tap, so i + 1 is at most 2. The third digit starts the call
    // instead.
    if (i < 2) {
        armAfter(1, [this, i] {
            burst();
            hintHand->setVisible(true);
            dialReady[i + 1] = true;
        });
        return;
    }
    playEffect("sounds/call-going.mp3", false);
    callSequence();
}

void GamePlayScenceCallingFriend::callSequence() {
    // Counted from the third digit, the first girl speaks at 2.5 s, the second at 9.5 s, both
    // leave at 12.5 s, and the card button can be tapped from 15 s.
    runAction(seq(after(1,
                        [this] {
                            burst();
                            girlpop1->runAction(elasticMove(kPop1On));
                        }),
                  after(1.5,
                        [this] {
                            playEffect("sounds/invitioncard1.mp3", false);
                            play(girlpop1Timeline, "lipsAni1", Loop::Yes);
                        }),
                  after(6,
                        [this] {
                            stopTimeline(girlpop1Timeline);
                            girlpop2->runAction(elasticMove(kPop2On));
                        }),
                  after(1,
                        [this] {
                            playEffect("sounds/invitioncard2.mp3", false);
                            play(girlpop2Timeline, "lipAni", Loop::Yes);
                        }),
                  after(3,
                        [this] {
                            // The phone and its digits are cleared away while the popups move out,
                            // leaving the scene free for the card button.
                            for (Node* d : digits) {
                                d->setVisible(false);
                            }
                            mobile->setVisible(false);
                            stopTimeline(girlpop2Timeline);
                            girlpop1->runAction(elasticMove(kPop1Off));
                            girlpop2->runAction(elasticMove(kPop2Off));
                        }),
                  after(1,
                        [this] {
                            burst();
                            play(layoutTimeline, "buttoncome2", Loop::No);
                        }),
                  after(1.5, [this] {
                      play(layoutTimeline, "buttonani2", Loop::Yes);
                      cardButtonReady = true;
                  })));
}

void GamePlayScenceCallingFriend::writingSequence() {
    // Each line: its wait, then the pencil's stroke over it while its bar fills.
    auto write = [this](int i) {
        // Captures the index by value, because the step runs long after this function and its
        // local lambda are gone.
        return call([this, i] {
            if (i == 0) {
                playEffect("sounds/card-written-text.mp3", false);
                // Loops under all five lines until stopAllEffect runs 2 s after the last line has
                // started.
                playEffect("sounds/PencilSounds.mp3", true);
            }
            play(pencilTimeline, kLines[i].pencil, Loop::No);
            letters[i]->runAction(progressTo(kLines[i].fill, 100));
        });
    };
    runAction(seq(after(kLines[0].waitBefore, write(0)),
                  after(kLines[1].waitBefore, write(1)),
                  after(kLines[2].waitBefore, write(2)),
                  after(kLines[3].waitBefore, write(3)),
                  after(kLines[4].waitBefore, write(4)),
                  after(kAfterLastLine,
                        [this] {
                            stopAllEffect();
                            burst();
                            play(layoutTimeline, "gridButtonCome", Loop::No);
                        }),
                  after(1.5, [this] {
                      play(layoutTimeline, "AniGridButton", Loop::Yes);
                      // Raised 12 s after the write button is tapped: 8.5 s until the last line
                      // starts, then 2 s and 1.5 s. Until then decorate is not reached.
                      decorationEnabled = true;
                  })));
}

void GamePlayScenceCallingFriend::gridFun() {
    showPickerPage(pictures, pickerSet, pickerPage);
}

void GamePlayScenceCallingFriend::gridFunOut() {
    // Hides the pictures themselves as well as the grid, so none is still marked visible when the
    // picker next opens.
    hidePicker(pictures);
    grid->setVisible(false);
}

void GamePlayScenceCallingFriend::cameraTapped() {
    // Ignores the tap until something has been placed on the card, and while an earlier photo is
    // still being handled.
    if (!decorated || !cameraReady) {
        return;
    }
    // Locks out repeated taps. afterPhoto opens the camera again.
    cameraReady = false;
    forwardButtonTapped();
}

void GamePlayScenceCallingFriend::setSlotButtonsVisible(bool visible) {
    for (int s = 0; s < kSets; ++s) {
        buttons[3 + s]->setVisible(visible);
    }
}

std::vector<Node*> GamePlayScenceCallingFriend::hiddenForPhoto() {
    // Whatever is added here must also be shown again in afterPhoto, except the grid, which stays
    // closed after a photo.
    return {nextButton, homeButton, cameraButton, buttons[3], buttons[4], buttons[5], grid};
}

void GamePlayScenceCallingFriend::afterPhoto() {
    for (Node* b : {nextButton, homeButton, cameraButton}) {
        b->setVisible(true);
    }
    setSlotButtonsVisible(true);
    // A picker left open when the photo was taken does not come back, so the player reopens it
    // with a slot button.
    grid->setVisible(false);
    cameraReady = true;
    photoSaved();
}
