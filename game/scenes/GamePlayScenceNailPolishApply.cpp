/*
 * Turns touches into a chain of steps in which the end of one step sets the ready flag of the
 * next: hand button, remover, two filings, then the two category buttons. Tapped steps run as
 * timed sequences on the scene, while the remover and the brush are drags whose rubbing is judged
 * on each touch move. From there the picker and the brush work together through the nails'
 * opacity: choosing a colour sets unfinished nails back to clear and arms the brush, and rubbing
 * brings them to done. Once stepsOver() holds, the colours close and the stones stay open.
 */
#include "game/scenes/GamePlayScenceNailPolishApply.h"

#include "game/scenes/Rubbing.h"

#include "engine/actions/Actions.h"

#include <algorithm>
#include <string>

using namespace engine::act;
using engine::Loop;
using engine::Node;
using engine::Vec2;

namespace {

const Vec2 kRemoverRest{61.11, 195.21};
const Vec2 kBrushRest{494.9, 127.8};
// One place per slot, in the grid's own coordinates and 108 apart. The four pages share these
// places, so entries of two pages shown together would cover each other.
const Vec2 kSlotPositions[3] = {{61, 337}, {61, 229}, {61, 121}};
// Each category's entry pictures, its entries' names, and what choosing entry n gives.
const char* const kEntryFolder[2] = {"NailPolishApply/gridColour/", "NailPolishApply/gridestone/"};
const char* const kEntryName[2] = {"colour", "stone"};
constexpr int kRepaintBelow = 200; // a new colour takes only nails below this opacity
// The remover's rub sound runs on past a cleaned nail; the brush's stops with each painted one.
const Rubbing kRemoverRub{Rubbing::Goal::Wipe, "sounds/fillerrub.mp3", 40, Rubbing::OnFinish::KeepEffects};
const Rubbing kBrushRub{Rubbing::Goal::Apply, "sounds/paint-brushrub.mp3", 40};

// Main timeline frames the steps pause at: the hand button, the remover and the nail file at rest.
constexpr int kHandButtonFrame = 65;
constexpr int kRemoverFrame = 175;
constexpr int kFileFrame = 280;

// Both numbers count from 1: colour 3 on the tenth nail gives NailPolishApply/Clour3/10.png. A
// caller holding a 0-based nail index has to pass it plus one.
std::string colourPicture(int n, int m) {
    return "NailPolishApply/Clour" + std::to_string(n) + "/" + std::to_string(m) + ".png";
}

} // namespace

// Parents are looked up before their children: handPanel has to be filled before the old polish,
// stones, nails and nailFiller are searched in it, and grid before its arrows and entries. The
// tools come before the two drags, which are built from the node and its ready and dragging flags.
void GamePlayScenceNailPolishApply::initScene() {
    eyeClose = child(layoutRoot, "eyeclose");
    eyeBlink(eyeClose, 0.07);
    handButton = child(layoutRoot, "btn1");
    handTimeline = animatedChild(handPanel, layoutRoot, "handBg", "NailPolishhand.csb");
    for (int j = 0; j < 2; ++j) {
        oldPolish[j] = child(handPanel, numbered("interset", j));
        categoryButtons[j] = child(layoutRoot, numbered("button", j));
        stones[j] = spriteChild(handPanel, numbered("stone", j));
    }
    for (int i = 0; i < 3; ++i) {
        tools[i] = child(layoutRoot, numbered("workingitem", i));
    }
    removerDrag = DragItem(tools[0], kRemoverRest, removerReady, removerDragging);
    brushDrag = DragItem(tools[2], kBrushRest, paintBrushReady, paintBrushDragging);
    grid = child(layoutRoot, "grid");
    for (int k = 0; k < 2; ++k) {
        pageArrows[k] = child(grid, numbered("gridbtn", k));
    }
    for (int m = 0; m < kNails; ++m) {
        nails[m] = spriteChild(handPanel, numbered("NailPolish", m));
    }
    makePickerEntries();
    nailFillerTimeline = animatedChild(nailFiller, handPanel, "NailFiller", "NailFiller.csb");
    cue(handButtonReady, handButton);
    cue(removerReady, tools[0]);
    for (bool& ready : fileReady) {
        cue(ready, tools[1]);
    }
    // A chosen colour is painted with the brush; the colour buttons come first only until then.
    cue(paintBrushReady, tools[2]);
    for (int j = 0; j < kCategories; ++j) {
        cue(categoryReady[j], categoryButtons[j]);
    }
}

// Builds the 24 entries (2 categories, 4 pages, 3 slots) once and hidden, so that paging merely
// changes which of them are visible. The sprites are handed over to the grid; pickerEntries holds
// plain pointers, valid as long as the grid keeps its children.
void GamePlayScenceNailPolishApply::makePickerEntries() {
    for (int c = 0; c < kCategories; ++c) {
        for (int p = 0; p < kPages; ++p) {
            for (int k = 0; k < kSlots; ++k) {
                // Entries count from 1 across the pages: page index 2, slot index 1 gives 2 * 3 +
                // 1 + 1 = 8. sceneTouchBegan() uses the same formula to turn a tapped slot back
                // into its number, so the two have to change together.
                const int n = p * kSlots + k + 1;
                auto entry = engine::Sprite::create(kEntryFolder[c] + std::to_string(n) + ".png");
                entry->setPosition(kSlotPositions[k]);
                entry->setVisible(false);
                entry->setName(kEntryName[c] + std::to_string(n));
                pickerEntries[c][p][k] = grid->addChild(std::move(entry), 2);
            }
        }
    }
}

// The hand button is armed 1 + 1.5 = 2.5 seconds in, as its looping hint starts; an earlier tap
// finds the flag false.
void GamePlayScenceNailPolishApply::introduction() {
    runAction(
        seq(after(1, [this] { play(layoutTimeline, "HandButtonComing", Loop::No); }), after(1.5, [this] {
                play(layoutTimeline, "btn1Ani", Loop::Yes);
                handButtonReady = true;
            })));
}

// Works from currentCategory and currentPage, so both have to be set before the call. It does not
// show the grid node itself; openPicker() does that first.
void GamePlayScenceNailPolishApply::gridFun() {
    showPickerPage(pickerEntries, currentCategory, currentPage);
    pickerShown = true;
}

// Leaves currentCategory and currentPage as they are. One page number serves both categories, so
// if the colours were closed on their second page, the stones open on their second page too.
void GamePlayScenceNailPolishApply::gridFunOut() {
    hidePicker(pickerEntries);
    grid->setVisible(false);
    pickerShown = false;
}

// Tests the steps in the order of the chain. The hand button and the filings do not return early,
// because the flags they lead to are set seconds later by their sequences, so the same touch
// cannot trigger the following step.
bool GamePlayScenceNailPolishApply::sceneTouchBegan(Vec2 p) {
    if (handButtonReady && hit(handButton, p)) {
        openHand();
    }
    if (removerDrag.pick(p)) {
        pauseAt(layoutTimeline, kRemoverFrame);
        return true;
    }
    if (fileReady[0] && hit(tools[1], p)) {
        fileFirstTime();
    }
    if (fileReady[1] && hit(tools[1], p)) {
        fileSecondTime();
    }
    // Taps that open or page the picker are not claimed: no move or end follows them.
    if (openPicker(p) || turnPickerPage(p)) {
        return false;
    }
    for (int pg = 0; pg < kPages; ++pg) {
        for (int k = 0; k < kSlots; ++k) {
            // Entries of each page are tested, but shown() passes over the hidden ones. A choice
            // that closes the picker clears pickerShown, which makes the remaining passes do
            // nothing.
            engine::Sprite* entry = pickerEntries[currentCategory][pg][k];
            if (pickerShown && shown(entry) && getChildRect(grid, entry).containsPoint(p)) {
                chooseEntry(pg * kSlots + k + 1);
            }
        }
    }
    // A brush hidden while the colour picker is open cannot be picked up.
    if (shown(tools[2]) && brushDrag.pick(p)) {
        reSetNode(tools[2]);
    }
    return true;
}

// The flag is cleared first so that a second tap cannot start the sequence again. The remover is
// armed 0.5 + 1 + 1.5 = 3 seconds after the tap.
void GamePlayScenceNailPolishApply::openHand() {
    handButtonReady = false;
    pauseAt(layoutTimeline, kHandButtonFrame);
    handPanel->setVisible(true);
    runAction(seq(after(0.5, [this] { play(layoutTimeline, "Removebtn", Loop::No); }),
                  after(1, [this] { play(layoutTimeline, "RemoverComing", Loop::No); }),
                  after(1.5, [this] {
                      play(layoutTimeline, "workingani1", Loop::Yes);
                      playEffect("sounds/removeNailpolish.mp3", false);
                      removerReady = true;
                  })));
}

// Filing takes one tap and no drag: it runs for 10 seconds by itself, then the hint loops again
// and the same tool is armed for its second pass through fileReady[1].
void GamePlayScenceNailPolishApply::fileFirstTime() {
    fileReady[0] = false;
    startFiling("NailFillerAni1");
    runAction(after(10, [this] {
        endFiling();
        playEffect("sounds/when-filler-use.mp3", false);
        play(layoutTimeline, "workingani2", Loop::Yes);
        fileReady[1] = true;
    }));
}

void GamePlayScenceNailPolishApply::fileSecondTime() {
    fileReady[1] = false;
    startFiling("NailFillerAni2");
    runAction(seq(after(6,
                        [this] {
                            endFiling();
                            burst();
                            playEffect("sounds/when-filler-use.mp3", false);
                        }),
                  after(1, [this] { play(layoutTimeline, "RemoveFiller", Loop::No); }),
                  after(1.5, [this] { play(layoutTimeline, "NailPolishButtonCome", Loop::No); }),
                  after(1.5, [this] {
                      play(layoutTimeline, "ButtonAni", Loop::Yes);
                      categoryReady = {true, true};
                      playEffect("sounds/apply-new-colour.mp3", false);
                  })));
}

bool GamePlayScenceNailPolishApply::openPicker(Vec2 p) {
    for (int i = 0; i < kCategories; ++i) {
        if (categoryReady[i] && hit(categoryButtons[i], p) && shown(categoryButtons[i])) {
            currentCategory = i;
            // Opening the colours takes the brush away until chooseEntry() shows it again with the
            // new colour; opening the stones leaves it where it is.
            if (i == 0) {
                tools[2]->setVisible(false);
                tools[2]->setPosition(kBrushRest);
            }
            grid->setVisible(true);
            gridFun();
            playEffect("selection.mp3", false);
            return true;
        }
    }
    return false;
}

bool GamePlayScenceNailPolishApply::turnPickerPage(Vec2 p) {
    // A closed picker answers no tap, also while a photo has hidden it.
    if (!turnPage(pageArrows, grid, p, currentPage, kPages)) {
        return false;
    }
    gridFun();
    return true;
}

// Takes the entry's number from 1 to 12. A stone picture goes on both stone sprites at once, while
// a colour is only loaded onto the nails here and becomes visible by rubbing in sceneTouchMoved().
void GamePlayScenceNailPolishApply::chooseEntry(int n) {
    playEffect("selection.mp3", false);
    if (currentCategory == 1) {
        for (engine::Sprite* stone : stones) {
            stone->setVisible(true);
            changeTexture(stone, "NailPolishApply/NailStone/" + std::to_string(n) + ".png");
            gridFunOut();
        }
        return;
    }
    tools[2]->setVisible(true);
    pulse(tools[2]);
    paintBrushReady = true;
    // Nails painted this far keep their colour; the rest take the new one from clear.
    for (int m = 0; m < kNails; ++m) {
        // A nail at opacity 150 goes back to 0 with the new picture, while one at 200 or above is
        // left alone. That is how the ten nails can end up in different colours.
        if (nails[m]->getOpacity() < kRepaintBelow) {
            changeTexture(nails[m], colourPicture(n, m + 1));
            nails[m]->setOpacity(0);
            gridFunOut();
        }
    }
}

// The looping sound is kept in fileSound because endFiling() needs it to stop the loop. A second
// start before endFiling() would overwrite it, which is why fileFirstTime() arms the next filing
// after that call.
void GamePlayScenceNailPolishApply::startFiling(const char* animation) {
    pauseAt(layoutTimeline, kFileFrame);
    tools[1]->setVisible(false);
    play(handTimeline, animation, Loop::No);
    play(nailFillerTimeline, "NailFillerAni", Loop::Yes);
    fileSound = toolSound("sounds/fillerrub.mp3");
}

void GamePlayScenceNailPolishApply::endFiling() {
    stopLoop(fileSound);
    stopTimeline(nailFillerTimeline);
    tools[1]->setVisible(true);
}

void GamePlayScenceNailPolishApply::sceneTouchMoved(Vec2 p) {
    removerDrag.follow(p);
    if (removerDrag.held()) {
        for (int j = 0; j < 2; ++j) {
            if (tools[0]->getBoundingBox().intersectsRect(oldPolish[j]->getBoundingBox()) &&
                kRemoverRub.rub(oldPolish[j], removerRubCounter, *this, rubContact)) {
                // Both overlays count on this one counter, so it goes back to 0 when one is clean
                // and the other gets a full count of its own.
                removerRubCounter = 0;
                oldPolishDone[j] = true;
            }
        }
        if (oldPolishDone[0] && oldPolishDone[1]) {
            removerFinished();
        }
    }
    brushDrag.follow(p);
    if (brushDrag.held()) {
        for (int m = 0; m < kNails; ++m) {
            if (tools[2]->getBoundingBox().intersectsRect(nails[m]->getBoundingBox()) &&
                kBrushRub.rub(nails[m], paintBrushRubCounter, *this, rubContact)) {
                nailDone[m] = true;
            }
        }
        if (stepsOver()) {
            // Every nail is painted: the brush goes and the colours close for good; the colour
            // button, which no longer answers, stops pulsing beside the stones'.
            paintBrushRubCounter = 0;
            stopAllEffect();
            brushDrag.deliver();
            tools[2]->setVisible(false);
            categoryReady[0] = false;
            play(layoutTimeline, "StoneButtonAni", Loop::Yes);
        }
    }
}

bool GamePlayScenceNailPolishApply::stepsOver() const {
    return std::all_of(nailDone.begin(), nailDone.end(), [](bool done) { return done; });
}

// Hands over from rubbing to filing: the remover glides home at once, and the nail file is armed 1
// + 1 + 1 = 3 seconds later.
void GamePlayScenceNailPolishApply::removerFinished() {
    stopAllEffect();
    // Clearing one of the two flags is enough to make the test in sceneTouchMoved() false, so
    // later moves do not start this sequence again.
    oldPolishDone[0] = false;
    removerDrag.deliver();
    playEffect("sounds/when-colour-remove.mp3", false);
    tools[0]->runAction(moveTo(0.3, kRemoverRest));
    runAction(seq(after(1,
                        [this] {
                            burst();
                            play(layoutTimeline, "removeNailRemover", Loop::No);
                        }),
                  after(1, [this] { play(layoutTimeline, "FillerComing", Loop::No); }),
                  after(1, [this] {
                      play(layoutTimeline, "workingani2", Loop::Yes);
                      playEffect("sounds/use-fillerstr.mp3", false);
                      fileReady[0] = true;
                  })));
}

// Both drags are released without asking which one was held. The callbacks bring back the hint
// that was put aside at pick-up: the main timeline's loop for the remover, the pulse for the
// brush.
void GamePlayScenceNailPolishApply::sceneTouchEnded(Vec2) {
    removerDrag.release(DragItem::Return::Straight,
                        [this] { play(layoutTimeline, "workingani1", Loop::Yes); });
    brushDrag.release(DragItem::Return::Straight, [this] { pulse(tools[2]); });
}

std::vector<Node*> GamePlayScenceNailPolishApply::hiddenForPhoto() {
    return {nextButton, homeButton, cameraButton, categoryButtons[0], categoryButtons[1], grid};
}

void GamePlayScenceNailPolishApply::afterPhoto() {
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (Node* n : {static_cast<Node*>(nextButton),
                    static_cast<Node*>(homeButton),
                    static_cast<Node*>(cameraButton),
                    categoryButtons[0],
                    categoryButtons[1]}) {
        n->setVisible(true);
    }
    // The grid is the one node from hiddenForPhoto() that is not shown again: a picker open during
    // the photo stays away until a category button opens it.
    grid->setVisible(false);
    photoSaved();
}
