/*
 * Plays the nail polish scene with simulated touches and frames, then reads the scene's own fields
 * to see what each touch did. One test walks the steps in order, from the hand button over the
 * remover and the file to the two picker buttons; the others jump there with freePlay(). A tap on
 * a picker button then opens the grid, and choosing an entry arms the brush or shows the stones.
 * Opacity doubles as progress on overlays and nails, so many checks sit exactly on either side of
 * a threshold.
 */
#include "PackSceneFixture.h"

#include "game/scenes/GamePlayScenceNailPolishApply.h"
#include "game/screens/exitMenu.h"

#include "engine/services/ScreenCapture.h"
#include "engine/services/Texture.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Nail polish on the real asset pack, with the shared finger and log helpers.
class NailPolishTest : public PackSceneFixture<GamePlayScenceNailPolishApply> {
protected:
    // Straight to free play, as the filing-2 sequence leaves it.
    GamePlayScenceNailPolishApply* freePlay() {
        GamePlayScenceNailPolishApply* n = start();
        // Setting the flags by hand spares the waits and the rubbing of the earlier steps, so a
        // test can open a picker at once.
        n->categoryReady = {true, true};
        // A node scaled to 0 has a box that holds no point, so the buttons need their full size
        // before a tap on their centre can land.
        for (engine::Node* b : n->categoryButtons) {
            b->setScale(1);
        }
        return n;
    }
    static Vec2 onGrid(GamePlayScenceNailPolishApply* n, engine::Node* entry) {
        // An entry sits inside the grid, so its own position is no place to touch; the rectangle
        // has to be taken through the grid.
        return n->getChildRect(n->grid, entry).center();
    }
    // The sprite's picture by its name in the pack.
    static std::string picture(engine::Sprite* s) {
        std::string path = s->getTexture() ? s->getTexture()->getPath() : "";
        auto at = path.rfind("/assets/");
        // The 8 skips the marker itself: "x/assets/NailPolishApply/Clour1/1.png" becomes
        // "NailPolishApply/Clour1/1.png". A path without the marker comes back whole, and a sprite
        // without a texture gives an empty string.
        return at == std::string::npos ? path : path.substr(at + 8);
    }
    // Whether a touch down at the point is claimed (so that its moves and end follow).
    bool claims(GamePlayScenceNailPolishApply* n, Vec2 p) {
        // The handlers are called directly because the answer of onTouchBegan is what counts here.
        // The end is sent even after a refusal, so the scene is not left with a touch half done.
        engine::Touch t(++touchId, p, p);
        bool claimed = n->onTouchBegan(&t, nullptr);
        n->onTouchEnded(&t, nullptr);
        return claimed;
    }
};

TEST_F(NailPolishTest, TheStepsArmAfterTheirWaits) {
    GamePlayScenceNailPolishApply* n = start();
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return n->handButtonReady; }), 2.5);
    EXPECT_FALSE(n->hintHand->isVisible());
    tap(centre(n->handButton));
    EXPECT_TRUE(n->handPanel->isVisible());
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return n->removerReady; }), 3.0 - kFrame);

    // Let go halfway: back to rest, the overlay keeps its progress.
    down(centre(n->tools[0]));
    ASSERT_TRUE(n->removerDragging);
    // Each unit of rubbing takes one off the opacity: 255 - 100 leaves 155.
    rubOver(centre(n->oldPolish[0]), 100);
    up();
    EXPECT_EQ(n->oldPolish[0]->getOpacity(), 155);
    advance(0.3);
    EXPECT_NEAR(n->tools[0]->getPosition().distance({61.11, 195.21}), 0, 1e-9);
    EXPECT_TRUE(n->removerReady);

    down(centre(n->tools[0]));
    // The second drag goes on where the first stopped: 155 - 135 = 20, and the counter stands at
    // 100 + 135 = 235, so letting go did not reset it.
    rubOver(centre(n->oldPolish[0]), 135);
    EXPECT_EQ(n->oldPolish[0]->getOpacity(), 20);
    EXPECT_EQ(n->removerRubCounter, 235);
    EXPECT_FALSE(n->oldPolishDone[0]) << "20 is reached, not yet wiped";
    // The next unit would give 19, and below 20 the overlay jumps to 0. A full wipe therefore
    // takes 236 units, the amount used on the second overlay.
    rubOver(centre(n->oldPolish[0]), 1);
    EXPECT_EQ(n->oldPolish[0]->getOpacity(), 0);
    EXPECT_EQ(n->removerRubCounter, 0) << "the counter restarts at a wiped overlay";
    EXPECT_TRUE(n->oldPolishDone[0]);
    rubOver(centre(n->oldPolish[1]), 236);
    // Wiping the last overlay ends the drag and disarms the remover while the finger is still
    // down; the up() that follows must not disturb that.
    EXPECT_FALSE(n->removerDragging);
    EXPECT_FALSE(n->removerReady);
    up();
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return n->fileReady[0]; }), 3.0);

    tap(centre(n->tools[1]));
    EXPECT_FALSE(n->tools[1]->isVisible()) << "the file is in the helper's hand";
    // The file is used twice, ten seconds each time. It must be visible again after the first
    // round, or there would be nothing to tap for the second.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return n->fileReady[1]; }), 10.0 - kFrame);
    EXPECT_TRUE(n->tools[1]->isVisible());
    tap(centre(n->tools[1]));
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return n->categoryReady[0] && n->categoryReady[1]; }), 10.0 - kFrame);
}

TEST_F(NailPolishTest, ANewColourRepaintsOnlyTheNailsBelowTwoHundred) {
    GamePlayScenceNailPolishApply* n = freePlay();
    tap(centre(n->categoryButtons[0]));
    ASSERT_TRUE(n->grid->isVisible());
    tap(onGrid(n, n->pickerEntries[0][0][0]));
    EXPECT_FALSE(n->grid->isVisible());
    EXPECT_TRUE(n->paintBrushReady);
    // Opacities set by hand stand in for rubbing: one nail finished, one exactly at the limit and
    // one just under it.
    n->nails[0]->setOpacity(255);
    n->nails[1]->setOpacity(200);
    n->nails[2]->setOpacity(199);

    tap(centre(n->categoryButtons[0]));
    tap(onGrid(n, n->pickerEntries[0][0][2])); // colour 3
    // The folder tells the colour and the file name the nail, counted from 1. Nails 0 and 1 keep
    // colour 1 and their opacity; nail 2, at 199, takes colour 3 and starts again from 0.
    EXPECT_EQ(picture(n->nails[0]), "NailPolishApply/Clour1/1.png");
    EXPECT_EQ(n->nails[0]->getOpacity(), 255);
    EXPECT_EQ(picture(n->nails[1]), "NailPolishApply/Clour1/2.png");
    EXPECT_EQ(n->nails[1]->getOpacity(), 200);
    EXPECT_EQ(picture(n->nails[2]), "NailPolishApply/Clour3/3.png");
    EXPECT_EQ(n->nails[2]->getOpacity(), 0);
    EXPECT_EQ(picture(n->nails[9]), "NailPolishApply/Clour3/10.png");

    // With every nail at 200 or more nothing changes and the picker stays open.
    for (engine::Sprite* nail : n->nails) {
        nail->setOpacity(210);
    }
    tap(centre(n->categoryButtons[0]));
    tap(onGrid(n, n->pickerEntries[0][0][1]));
    EXPECT_TRUE(n->grid->isVisible());
    EXPECT_TRUE(n->pickerShown);
    EXPECT_EQ(picture(n->nails[2]), "NailPolishApply/Clour3/3.png");
}

TEST_F(NailPolishTest, PickerTapsAreNotClaimedAndPagesWrap) {
    GamePlayScenceNailPolishApply* n = freePlay();
    EXPECT_FALSE(claims(n, centre(n->categoryButtons[0])));
    EXPECT_EQ(n->currentCategory, 0);
    // Both points are taken while the grid is open. Arrow 0 leads on and arrow 1 leads back.
    const Vec2 next = onGrid(n, n->pageArrows[0]), previous = onGrid(n, n->pageArrows[1]);
    EXPECT_FALSE(claims(n, previous));
    EXPECT_EQ(n->currentPage, 3) << "back from page 0 is page 3";
    EXPECT_TRUE(n->pickerEntries[0][3][0]->isVisible());
    EXPECT_FALSE(n->pickerEntries[0][0][0]->isVisible());
    EXPECT_FALSE(claims(n, next));
    EXPECT_EQ(n->currentPage, 0) << "on from page 3 is page 0";
    EXPECT_EQ(n->pickerEntries[0][0][1]->getName(), "colour2");
    // Names count from 1 and indices from 0, hence "colour2" at index 1. Here the claim differs
    // from the picker button and the arrows, which act on the touch but leave it unclaimed.
    EXPECT_TRUE(claims(n, onGrid(n, n->pickerEntries[0][0][1]))) << "an entry's tap is claimed";

    // The stones share the page; both stones take the chosen one's picture.
    tap(centre(n->categoryButtons[1]));
    EXPECT_EQ(n->currentCategory, 1);
    EXPECT_EQ(n->pickerEntries[1][0][2]->getName(), "stone3");
    tap(onGrid(n, n->pickerEntries[1][0][2]));
    for (engine::Sprite* stone : n->stones) {
        EXPECT_TRUE(stone->isVisible());
        EXPECT_EQ(picture(stone), "NailPolishApply/NailStone/3.png");
    }
    EXPECT_FALSE(n->grid->isVisible());
}

TEST_F(NailPolishTest, ABrushHiddenByTheColourPickerCannotBePickedUpOrPaint) {
    GamePlayScenceNailPolishApply* n = freePlay();
    tap(centre(n->categoryButtons[0]));
    tap(onGrid(n, n->pickerEntries[0][0][0]));
    ASSERT_TRUE(n->tools[2]->isVisible());
    tap(centre(n->categoryButtons[0]));
    // Opening the picker again hides the brush and puts it at rest but leaves the step armed. The
    // armed flag alone therefore cannot decide whether a touch picks the brush up; its visibility
    // has to count too.
    EXPECT_FALSE(n->tools[2]->isVisible());
    EXPECT_EQ(n->tools[2]->getPosition(), (Vec2{494.9, 127.8}));
    EXPECT_TRUE(n->paintBrushReady) << "the step stays armed";

    down(centre(n->tools[2]));
    EXPECT_FALSE(n->paintBrushDragging);
    // Without a drag under way, 30 units across an unpainted nail must leave it at 0.
    rubOver(centre(n->nails[2]), 30);
    up();
    EXPECT_EQ(n->nails[2]->getOpacity(), 0);
    EXPECT_EQ(n->tools[2]->getPosition(), (Vec2{494.9, 127.8}));
}

TEST_F(NailPolishTest, APhotoWithThePickerOpenLeavesItClosedAndDeaf) {
    GamePlayScenceNailPolishApply* n = freePlay();
    tap(centre(n->categoryButtons[0]));
    ASSERT_TRUE(n->pickerShown);
    engine::ScreenCapture& capture = engine::ScreenCapture::getInstance();
    // Drops any earlier request, so that hasPending() below speaks for this tap alone.
    capture.clear();
    tap(centre(n->cameraButton));
    EXPECT_FALSE(n->grid->isVisible());
    EXPECT_FALSE(n->categoryButtons[0]->isVisible());
    EXPECT_FALSE(n->homeButton->isVisible());
    ASSERT_TRUE(capture.hasPending());
    // The controls stay hidden until the capture is delivered, which is what keeps them off the
    // photo; delivery then sends the picture on and brings the buttons back.
    fulfilCapture();
    EXPECT_EQ(sentNames().back().substr(0, 10), "savePhoto@");
    EXPECT_FALSE(n->photoFrame->isVisible());
    EXPECT_TRUE(n->categoryButtons[0]->isVisible());
    EXPECT_TRUE(n->nextButton->isVisible());
    EXPECT_FALSE(n->grid->isVisible()) << "the picker stays closed";

    // The mark limits the sound check to what the next two taps log. If the closed picker still
    // listened, the arrow would move to page 1 and the entry would arm the brush.
    std::size_t from = mark();
    const Vec2 entry = onGrid(n, n->pickerEntries[0][0][0]);
    tap(onGrid(n, n->pageArrows[0]));
    tap(entry);
    EXPECT_EQ(n->currentPage, 0);
    EXPECT_FALSE(n->paintBrushReady);
    EXPECT_FALSE(n->tools[2]->isVisible());
    EXPECT_EQ(count(logged("effect", "file", from), "selection.mp3"), 0u);
}

// A photo gives a sign: a white flash over the scene, after the capture and for half a
// second; a second photo during it starts it again.
TEST_F(NailPolishTest, APhotoFlashesOverTheSceneAfterTheCapture) {
    GamePlayScenceNailPolishApply* n = freePlay();
    engine::ScreenCapture& capture = engine::ScreenCapture::getInstance();
    capture.clear();
    engine::Sprite* flash = n->cameraFlash;
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->isVisible());
    // The flash has to cover the photo frame and yet stay beneath the exit dialog.
    EXPECT_GT(flash->getLocalZOrder(), n->photoFrame->getLocalZOrder());
    EXPECT_LT(flash->getLocalZOrder(), n->exitDialog->getLocalZOrder());
    EXPECT_EQ(flash->getBoundingBox(), (engine::Rect{0, 0, 960, 640}));

    tap(centre(n->cameraButton));
    ASSERT_TRUE(capture.hasPending());
    EXPECT_FALSE(flash->isVisible()) << "not on the photo";
    fulfilCapture();
    EXPECT_TRUE(flash->isVisible());
    frames(1);
    EXPECT_GT(flash->getOpacity(), 200);
    advance(0.3);
    EXPECT_TRUE(flash->isVisible());
    EXPECT_LT(flash->getOpacity(), 200) << "fading";
    // This photo comes 0.3 s into the first fade, when the opacity is already under 200. A value
    // above 200 one frame after the capture shows that the fade began again instead of running on.
    tap(centre(n->cameraButton));
    fulfilCapture();
    frames(1);
    EXPECT_GT(flash->getOpacity(), 200) << "the next photo flashes afresh";
    advance(0.5);
    EXPECT_FALSE(flash->isVisible());
}

TEST_F(NailPolishTest, TenPaintedNailsTakeTheBrushAwayAndCloseTheColours) {
    GamePlayScenceNailPolishApply* n = freePlay();
    tap(centre(n->categoryButtons[0]));
    tap(onGrid(n, n->pickerEntries[0][0][0]));
    // Nine nails are finished by hand, with both the opacity and the done flag set, so that the
    // tenth alone decides the outcome.
    for (int m = 0; m < 9; ++m) {
        n->nails[m]->setOpacity(255);
        n->nailDone[m] = true;
    }
    n->nails[9]->setOpacity(239);
    down(centre(n->tools[2]));
    ASSERT_TRUE(n->paintBrushDragging);
    std::size_t from = mark();
    rubOver(centre(n->nails[9]), 1);
    EXPECT_EQ(n->nails[9]->getOpacity(), 240);
    EXPECT_TRUE(n->tools[2]->isVisible());
    // Reaching 240 is not enough: 239 + 1 leaves the brush in use, and the unit after it jumps to
    // 255 and finishes the nail. The drag is still on at that moment, so the brush, its counter
    // and its sound must all be cleared without waiting for the finger to lift.
    rubOver(centre(n->nails[9]), 1);
    EXPECT_EQ(n->nails[9]->getOpacity(), 255);
    EXPECT_FALSE(n->tools[2]->isVisible());
    EXPECT_FALSE(n->paintBrushReady);
    EXPECT_FALSE(n->categoryReady[0]);
    EXPECT_EQ(n->paintBrushRubCounter, 0);
    EXPECT_GE(logged("effects-stop", "ev", from).size(), 1u);
    up();
    // Only the button that still answers goes on pulsing.
    double colourLargest = 0, stoneLargest = 0;
    // A pulse rises and falls, so a single frame could catch it at its low point; the largest
    // scale over 60 frames tells a pulsing button from a resting one.
    for (int f = 0; f < 60; ++f) {
        frames(1);
        colourLargest = std::max(colourLargest, n->categoryButtons[0]->getScaleX());
        stoneLargest = std::max(stoneLargest, n->categoryButtons[1]->getScaleX());
    }
    EXPECT_DOUBLE_EQ(colourLargest, 1.0);
    EXPECT_GT(stoneLargest, 1.05);
    tap(centre(n->categoryButtons[0]));
    EXPECT_FALSE(n->grid->isVisible()) << "no more colours";
    tap(centre(n->categoryButtons[1]));
    EXPECT_TRUE(n->grid->isVisible()) << "the stones stay";
}

} // namespace
