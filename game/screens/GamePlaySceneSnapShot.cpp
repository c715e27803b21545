/*
 * Shows the captured photo stretched over the window, with a home and a save button on top. Save
 * hides the buttons, captures the screen into the same file that init() reads, and on success
 * sends "savePhoto" over the bridge; home leaves for the main menu. The capture answers later
 * through onScreenShot(), which must run for the buttons to come back. The exit dialog is added
 * only after the transition into this screen has finished.
 */
#include "game/screens/GamePlaySceneSnapShot.h"

#include "game/base/ScreenFactory.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/screens/MainMenu.h"
#include "game/screens/exitMenu.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

using namespace engine::act;
using engine::Director;

namespace {
// init() looks for this name in the writable path and the save button passes it to the capture, so
// both must go on using the same one.
const char* const kPhotoFile = "GalleryImageName.png";
}

bool GamePlaySceneSnapShot::init() {
    if (!loadAd::init()) {
        return false;
    }
    // Both items share one handler, which tells them apart by comparing the sender with homeItem
    // and saveItem.
    auto item = [this](const char* picture, engine::Vec2 at, const char* name) {
        auto i = engine::MenuItemImage::create(picture, picture,
                                               [this](engine::Node* sender) { eventHandler(sender); });
        i->setPosition(at);
        i->setName(name);
        return i;
    };
    auto menu = engine::Menu::create();
    homeItem = menu->addItem(item("home.png", {84, 220}, "homeItem"));
    saveItem = menu->addItem(item("save.png", {84, 80}, "saveItem"));
    scaleUpDown(homeItem, 0.3, 1.1, 1.0);
    scaleUpDown(saveItem, 0.3, 1.1, 1.0);
    menu->setPosition(0, 0);
    photoMenu = addChild(std::move(menu), 5);

    // Each capture overwrites this one file; the scene before this screen has emptied
    // the texture cache, so the picture is read afresh.
    std::string path = engine::FileUtils::getInstance().getWritablePath() + kPhotoFile;
    // No photo, or one that cannot be read, leaves only the buttons: nothing to stretch.
    if (engine::FileUtils::getInstance().isFileExist(path)) {
        auto photo = engine::Sprite::create(path);
        engine::Size size = photo->getContentSize();
        // The sizes are divisors below, so an empty picture must not get that far. Width and
        // height are scaled separately: a 1920 by 960 photo in a 960 by 640 window gets 0.5 and
        // about 0.67, filling the window without keeping its proportions.
        if (size.width > 0 && size.height > 0) {
            engine::Size win = Director::getInstance().getWinSize();
            photo->setAnchorPoint({0, 0});
            photo->setPosition(0, 0);
            photo->setScale(win.width / size.width, win.height / size.height);
            photoSprite = addChild(std::move(photo), 0);
        }
    }
    // Comes after the photo has become a child, so its texture counts as used and stays.
    engine::TextureCache::getInstance().removeUnusedTextures();

    addBlackBand();
    return true;
}

void GamePlaySceneSnapShot::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    if (auto dialog = exitMenu::createExitMenu(photoMenu, this)) {
        exitDialog = addChild(std::move(dialog), 100);
        exitDialog->setVisible(false);
        exitDialog->runAction(seq(wait(1), show()));
    }
}

void GamePlaySceneSnapShot::eventHandler(engine::Node* sender) {
    stopAllEffect();
    playEffect("sounds/selection.mp3", false);
    if (sender == homeItem) {
        homeItem->setEnabled(false);
        Director::getInstance().getEventDispatcher().removeAllEventListeners();
        runScene(MainMenu::scene());
    } else if (sender == saveItem) {
        saveItem->setEnabled(false);
        // Hidden before the capture so that the buttons do not end up in the photo.
        photoMenu->setVisible(false);
        playEffect("sounds/camera.mp3", false);
        captureFullHeight(kPhotoFile, [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
    }
}

// Runs for either outcome, and shows the menu before anything else. After a success the save item
// stays disabled, so one visit to this screen saves one photo.
void GamePlaySceneSnapShot::onScreenShot(bool succeeded, const std::string&) {
    photoMenu->setVisible(true);
    if (!succeeded) {
        // Nothing was saved, so save may be tried again; a hidden menu would leave only quitting.
        engine::Log::print("photo: the photo was not saved; home and save answer again");
        saveItem->setEnabled(true);
        return;
    }
    SendMessageWithParams("savePhoto", nullptr);
}
