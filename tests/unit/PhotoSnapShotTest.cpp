/*
 * Opens the screen that shows the latest captured photo and checks its layout, its delayed exit
 * dialog, saving and the way home. The fixture points the writable path at the test's own folder,
 * where writePhoto() puts the capture, and open() then builds the screen from that file. Saving
 * runs in two steps: the button handler hides the buttons and requests a capture, and the test
 * then fulfils it with a frame or with nothing.
 */
#include "GameFixture.h"

#include "game/screens/GamePlaySceneSnapShot.h"
#include "game/screens/exitMenu.h"

#include "engine/services/FileUtils.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/TextureCache.h"

#include <SDL.h>

#include <fstream>

using engine::Director;

namespace {

class PhotoSnapShotTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        // The file service is shared by the whole process, so the old path is kept and TearDown()
        // puts it back for later tests.
        savedWritable = files.getWritablePath();
        files.setWritablePath(dir.string());
        store().setBoolForKey("effectState", true);
        // A capture request left over from an earlier test would otherwise make hasPending() true
        // without a save.
        engine::ScreenCapture::getInstance().clear();
    }
    void TearDown() override {
        engine::ScreenCapture::getInstance().clear();
        GameFixture::TearDown();
        engine::FileUtils::getInstance().setWritablePath(savedWritable);
    }
    // A capture of the given size, as the playing scene leaves it.
    void writePhoto(int w, int h) {
        // Just the size matters to these tests, so the pixels are left as SDL creates them.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(engine::ScreenCapture::savePng(s, (dir / "GalleryImageName.png").string()));
        SDL_FreeSurface(s);
    }
    // Builds the screen anew. Photos share one file name, so without the emptied cache a texture
    // from an earlier photo could be shown in place of the new file.
    GamePlaySceneSnapShot* open() {
        // The scene before it (playing) empties the texture cache as it is built.
        engine::TextureCache::getInstance().removeAllTextures();
        Director::getInstance().replaceScene(GamePlaySceneSnapShot::scene(), 0);
        // The screen is the scene's first child. The cast gives null if that is some other class.
        return dynamic_cast<GamePlaySceneSnapShot*>(
            Director::getInstance().getRunningScene()->getChildren().front().get());
    }
    // The messages sent whose name begins with savePhoto; rfind with position 0 matches at the
    // start of the string and nowhere else.
    std::vector<std::string> sentSavePhotos() const {
        std::vector<std::string> out;
        for (const std::string& s : sentNames()) {
            if (s.rfind("savePhoto", 0) == 0) {
                out.push_back(s);
            }
        }
        return out;
    }
    std::string savedWritable;
};

TEST_F(PhotoSnapShotTest, ShowsTheLatestCaptureStretchedOverTheScreen) {
    writePhoto(480, 320);
    GamePlaySceneSnapShot* shot = open();
    ASSERT_NE(shot->photoSprite, nullptr);
    // 960 / 480 and 640 / 320 both give 2, so this small photo fills the 960 x 640 screen.
    EXPECT_EQ(shot->photoSprite->getScaleX(), 2.0);
    EXPECT_EQ(shot->photoSprite->getScaleY(), 2.0);
    // The buttons over the photo, one above the other at the left, apart.
    EXPECT_GT(shot->photoMenu->getLocalZOrder(), shot->photoSprite->getLocalZOrder());
    const engine::Rect home = shot->homeItem->getBoundingBox(), save = shot->saveItem->getBoundingBox();
    // y grows upwards, so home is above save when its lower edge is higher than the upper edge of
    // save.
    EXPECT_GT(home.minY(), save.maxY()) << "home above save";
    for (const engine::Rect& box : {home, save}) {
        EXPECT_GE(box.minX(), 0);
        EXPECT_LT(box.maxX(), 480) << "on the left half";
        EXPECT_GE(box.minY(), 0);
        EXPECT_LE(box.maxY(), 640);
    }

    writePhoto(960, 640);
    shot = open();
    EXPECT_EQ(shot->photoSprite->getScaleX(), 1.0) << "every capture overwrites the one file";

    // A missing file is an ordinary case: the screen still has to open, with a null photoSprite
    // that other code must allow for.
    std::filesystem::remove(dir / "GalleryImageName.png");
    shot = open();
    EXPECT_EQ(shot->photoSprite, nullptr) << "no photo, only the buttons";

    // A file that is no picture (a capture cut short) is no photo either.
    std::ofstream(dir / "GalleryImageName.png") << "not a picture";
    shot = open();
    EXPECT_EQ(shot->photoSprite, nullptr);
    EXPECT_TRUE(shot->photoMenu->isVisible());
}

TEST_F(PhotoSnapShotTest, TheExitDialogWaitsASecondAfterTheScreenHasAppeared) {
    writePhoto(960, 640);
    GamePlaySceneSnapShot* shot = open();
    ASSERT_NE(shot->exitDialog, nullptr);
    EXPECT_GT(shot->exitDialog->getLocalZOrder(), shot->photoMenu->getLocalZOrder()) << "over the buttons";
    // One frame short of the second; the single frame after it completes the wait, which pins the
    // delay to the exact frame.
    advance(1 - kFrame);
    EXPECT_FALSE(shot->exitDialog->isVisible());
    frames(1);
    EXPECT_TRUE(shot->exitDialog->isVisible());
}

// Under a banner the screen is squeezed, but the photo saved is the whole screen.
TEST_F(PhotoSnapShotTest, SaveHidesTheButtonsForTheCaptureSendsSavePhotoOnlyOnSuccessAndComesBackEitherWay) {
    writePhoto(960, 640);
    // These two settings are what makes setSceneScale() squeeze the screen; they have to be stored
    // before it is called.
    store().setBoolForKey("scaleY", true);
    store().setIntegerForKey("adData", 90);
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        GamePlaySceneSnapShot* shot = open();
        shot->setSceneScale(shot);
        const double squeezed = shot->getScaleY();
        // Without a real squeeze the checks that it is lifted and put back would pass without
        // testing anything.
        ASSERT_LT(squeezed, 1.0);
        // Emptied in each round, so a savePhoto sent by the successful one is not counted in the
        // failed one.
        toJava.clear();
        shot->eventHandler(shot->saveItem);
        EXPECT_FALSE(shot->saveItem->isEnabled());
        EXPECT_FALSE(shot->photoMenu->isVisible()) << "before the capture";
        EXPECT_EQ(shot->getScaleY(), 1.0) << "the capture draws the screen unsqueezed";
        // The handler has only asked for the capture. What follows depends on fulfil(), so the
        // buttons stay hidden until it is called.
        ASSERT_TRUE(engine::ScreenCapture::getInstance().hasPending());
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
        // Null stands for a capture that failed. The frame remains the test's own and is freed
        // here, and freeing null does nothing.
        engine::ScreenCapture::getInstance().fulfil(succeeds ? frame : nullptr);
        SDL_FreeSurface(frame);
        EXPECT_EQ(shot->getScaleY(), squeezed);
        EXPECT_EQ(sentSavePhotos().size(), succeeds ? 1u : 0u);
        EXPECT_TRUE(shot->photoMenu->isVisible()) << "a failed save leaves the buttons usable";
        // After a success the button stays disabled; after a failure it is enabled again so that
        // the user can retry.
        EXPECT_EQ(shot->saveItem->isEnabled(), !succeeds) << "each photo is saved at most once";
    }
}

TEST_F(PhotoSnapShotTest, HomeLeadsToTheMainMenu) {
    writePhoto(960, 640);
    GamePlaySceneSnapShot* shot = open();
    shot->eventHandler(shot->homeItem);
    EXPECT_FALSE(shot->homeItem->isEnabled());
    // Leaves time for the change of scene before the running one is asked for its name.
    advance(0.5);
    EXPECT_EQ(Director::getInstance().getRunningScene()->getScreenName(), "MainMenu");
}

} // namespace
