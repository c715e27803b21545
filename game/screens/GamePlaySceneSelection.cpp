/*
 * Builds the screen where a scene is picked and leads from it to the chosen scene or back to the
 * main menu. init() lays out the pictures and hooks up the callbacks; after that, control arrives
 * through a scene button, the home item, the accelerometer or a repeating watch for the banner.
 * That watch depends on the "scaleY" and "bannerAllowed" settings, which are shared with other
 * screens. Both ways out stop the watch and remove the event listeners before they run the next
 * scene, so nothing here answers during the change.
 */
#include "game/screens/GamePlaySceneSelection.h"

#include "game/base/ChildOnPath.h"
#include "game/base/ScreenFactory.h"
#include "game/scenes/SceneTable.h"
#include "game/screens/MainMenu.h"
#include "game/screens/exitMenu.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/AccelerationListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"

#include <cmath>
#include <initializer_list>
#include <string>

using namespace engine::act;
using engine::Log;
using engine::Loop;
using engine::Node;
using engine::Timeline;

namespace {

// How far the background follows the tilt: points per g, and the most it moves.
constexpr double kTiltPerG = 30;
// A reading outside the band is dropped, not cut down to it: 0.5 g gives 15 points, more than 10,
// and the background keeps its last place.
constexpr double kTiltBand = 10;

// The watch is scheduled and stopped by this key, so the callback itself and both ways out can end
// it without keeping a handle.
const char* const kBannerWatch = "bannerRoom";

Node* childAt(Node* from, std::initializer_list<const char*> names) {
    return childOnPath("GamePlaySceneSelection", from, names);
}

} // namespace

bool GamePlaySceneSelection::init() {
    if (!loadAd::init()) {
        return false;
    }
    // Comes before the pictures below are created, so that clearing the cache does not throw out
    // what this screen has just loaded.
    engine::TextureCache::getInstance().removeAllTextures();

    engine::Director& director = engine::Director::getInstance();
    director.setAccelerometerEnabled(true);
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(
        engine::AccelerationListener::create(
            [this](engine::Acceleration* a, engine::Event*) { onAcceleration(*a); }),
        this);

    chosenIndex = 0;
    choiceMade = false;

    auto home =
        engine::MenuItemImage::create("home.png", "home.png", [this](Node* sender) { eventHandler(sender); });
    home->setPosition(780, 60);
    addSoundButton(900, 60, this);
    auto menu = engine::Menu::create();
    homeItem = menu->addItem(std::move(home));
    menu->setPosition(0, 0);
    // The layers stack by these numbers: background 0, layout 1, this menu 4, exit dialog 100. The
    // menu has to exist before the dialog, which is handed it.
    selectionMenu = addChild(std::move(menu), 4);

    auto background = engine::Sprite::create("SelectionHorse/bg.png");
    // onAcceleration() is written around this same point, 480 and 320; moving the background means
    // changing its numbers too.
    background->setPosition(480, 320);
    background->setScale(0.6);
    tiltBackground = addChild(std::move(background), 0);

    if (auto root = engine::LayoutLoader::createNode("SelectionScence.csb")) {
        root->setPosition(480, 320);
        root->setAnchorPoint({0.5, 0.5});
        layoutRoot = addChild(std::move(root), 1);
    }
    layoutTimeline = Timeline::runOn(layoutRoot, "SelectionScence.csb");
    if (layoutTimeline) {
        layoutTimeline->play("SelectionCommon", Loop::Yes);
    }

    Node* bg = childAt(layoutRoot, {"bg"});
    carriage = childAt(bg, {"SelectionHorse"});
    carriageTimeline = Timeline::runOn(carriage, "SelectionHorse.csb");
    for (int i = 0; i < 2; ++i) {
        std::string name = "tyri" + std::to_string(i + 1);
        wheels[i] = childAt(carriage, {name.c_str()});
        if (wheels[i]) {
            // A quarter turn each second, repeated without end, so a wheel comes round in four
            // seconds.
            wheels[i]->runAction(forever(rotateBy(1, -90)));
        }
    }
    horseNode = childAt(carriage, {"horse"});
    if (horseNode) {
        playAnimation(horseNode, 13, "SelectionHorse/Horse/", 0.2, unsigned(-1), false);
    }
    rainbow = childAt(bg, {"RainBoo"});
    rainbowTimeline = Timeline::runOn(rainbow, "SelectionRainBoo.csb");
    if (rainbowTimeline) {
        rainbowTimeline->play("cloudAnimation", Loop::Yes);
    }

    // Names count from 1 and indexes from 0: "Button3" hands over index 2, which onSceneButton()
    // turns back into scene number 3. A missing or wrongly typed button is skipped and the others
    // still work.
    for (int i = 1; i <= kSceneCount; ++i) {
        std::string name = "Button" + std::to_string(i);
        Node* node = bg ? bg->getChildByName(name) : nullptr;
        if (!node) {
            continue; // no button, no way into that scene
        }
        auto* button = dynamic_cast<engine::Button*>(node);
        if (!button) {
            Log::print("GamePlaySceneSelection: \"%s\" is not a button", name.c_str());
            continue;
        }
        int index = i - 1;
        button->setHandler(
            [this, index](engine::Button* b, engine::Button::Event) { onSceneButton(b, index); });
    }

    // The main menu that leads here says it is left only after building this screen; the
    // dialog must not take this screen for the main menu, which shows no banner.
    engine::SettingsStore::getInstance().setBoolForKey("isOnMain", false);
    // Without a dialog exitDialog stays null, which the banner watch tests for.
    if (auto dialog = exitMenu::createExitMenu(selectionMenu, this)) {
        exitDialog = addChild(std::move(dialog), 100);
    }

    makeRoomForBanner();

    addBlackBand();
    return true;
}

// Returns at once if "scaleY" is already set or no banner is allowed; otherwise looks at "scaleY"
// again and again until it turns true, then acts a single time.
void GamePlaySceneSelection::makeRoomForBanner() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (store.getBoolForKey("scaleY", false) || !store.getBoolForKey("bannerAllowed", false)) {
        return; // the dialog has made room already, or no banner was asked for
    }
    // The banner asked for on the way here is hidden when its height comes, until a screen
    // makes room for it: this one does, unless its exit dialog is up and does so on closing.
    schedule(
        [this](double) {
            if (!engine::SettingsStore::getInstance().getBoolForKey("scaleY", false)) {
                return;
            }
            // The watch ends before the dialog is looked at, so with the dialog up there is no
            // second try from here.
            unschedule(kBannerWatch);
            if (!exitDialog || !exitDialog->dialogShown) {
                setSceneScale(this);
            }
        },
        0, kBannerWatch);
}

// A button reports several events for one tap. The first that finds the touch lock open and the
// scene present wins, and choiceMade turns away those that follow.
void GamePlaySceneSelection::onSceneButton(engine::Button* button, int index) {
    chosenIndex = index;
    if (choiceMade || !isSceneTouchEnable()) {
        return;
    }
    int number = chosenIndex + 1;
    if (!hasSceneForNumber(number)) {
        // Everything stays as it was, so another button or home still works.
        Log::print("scene %d is not built yet; staying on the selection", number);
        return;
    }
    Log::print("touch is working");
    // Set only once the scene is known to exist. Nothing in this file clears it after init(), so
    // from here on the screen is committed to leaving.
    choiceMade = true;
    unschedule(kBannerWatch);
    selectionMenu->setEnabled(false);
    playEffect("sounds/selection.mp3", false);
    Log::print("position x = %f, y = %f", button->getPosition().x, button->getPosition().y);
    engine::Director::getInstance().getEventDispatcher().removeAllEventListeners();
    runScene(sceneForNumber(number));
}

// Going home needs no scene check, unlike a scene button. Disabling the item keeps a second tap
// from starting the change again.
void GamePlaySceneSelection::eventHandler(Node*) {
    stopAllActions();
    unschedule(kBannerWatch);
    stopAllEffect();
    homeItem->setEnabled(false);
    playEffect("sounds/selection.mp3", false);
    engine::Director::getInstance().getEventDispatcher().removeAllEventListeners();
    runScene(MainMenu::scene());
}

// Each axis is handled on its own, and the new place is counted from the rest point, not added to
// the current one, so readings do not pile up. For example, a.x = 0.2 gives dx = 6 and puts the
// background at x = 486.
void GamePlaySceneSelection::onAcceleration(const engine::Acceleration& a) {
    if (!tiltBackground) {
        return;
    }
    engine::Vec2 at = tiltBackground->getPosition();
    double dx = a.x * kTiltPerG;
    if (std::fabs(dx) <= kTiltBand && at.x > 470 && at.x < 490) {
        tiltBackground->setPositionX(480 + dx);
    }
    double dy = a.y * kTiltPerG;
    if (std::fabs(dy) <= kTiltBand && at.y > 310 && at.y < 330) {
        tiltBackground->setPositionY(320 + dy);
    }
}
