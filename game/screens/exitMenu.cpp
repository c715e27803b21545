#include "game/screens/exitMenu.h"

#include "game/base/ScreenFactory.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionText.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/UrlOpener.h"

#include <cstdlib>

using namespace engine::act;
using engine::SettingsStore;

namespace {
const char* const kExitListPath = "/quenfy_extra/universal/back_exit.xml";
const char* const kOwnStoreId = "com.quenfy.Dawnmeadow";
// The delayed reopening of the touch lock after a close, cancelled when the dialog opens again.
const int kReopenTag = 0x0e71;

bool hit(engine::Node* node, engine::Vec2 p) {
    return node && node->getBoundingBox().containsPoint(p);
}
} // namespace

std::unique_ptr<exitMenu> exitMenu::createExitMenu(engine::Menu* menu, engine::Layer* layer) {
    return create(menu, layer);
}

std::unique_ptr<exitMenu> exitMenu::create(engine::Menu* menu, engine::Layer* layer) {
    return createScreen<exitMenu>(menu, layer);
}

bool exitMenu::init(engine::Menu* menu, engine::Layer* layer) {
    if (!loadAd::init()) {
        return false;
    }
    SettingsStore& store = SettingsStore::getInstance();
    parentMenu = menu;
    parentLayer = layer;
    onMainMenu = store.getBoolForKey("isOnMain", false);
    onLoading = store.getBoolForKey("isOnLoading", false);
    exitImageReady = store.getBoolForKey("downloadExitImageComplete", false);

    auto touch = engine::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener = static_cast<engine::TouchListener*>(
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            std::move(touch), this));

    Promotion::instance()->callForLinks();

    showBanner();

    dialogPending = true;
    adPair = 0;
    if (!exitImageReady) {
        loadDefault();
    } else {
        Promotion::requestText(kExitListPath, [weak = engine::WeakNode<exitMenu>(this)](
                                                  engine::HttpClient* c, const engine::HttpResponse* r) {
            // The dialog may be gone with its screen before the answer comes.
            if (exitMenu* self = weak.get()) {
                self->onHttpRequestCompleted(c, r);
            }
        });
    }
    return true;
}

void exitMenu::loadLayout(const char* file) {
    auto root = engine::LayoutLoader::createNode(file);
    if (!root) {
        root = engine::Node::create();
    }
    root->setPosition(480, 320);
    root->setAnchorPoint({0.5, 0.5});
    root->setGlobalZOrder(20);
    dialogRoot = addChild(std::move(root), 0);
    dialogTimeline = engine::Timeline::runOn(dialogRoot, file);
    if (dialogTimeline) {
        dialogTimeline->gotoFrameAndPause(0);
    }
    textNode = dialogRoot->getChildByName("text");
    yesButton = textNode ? textNode->getChildByName("yes") : nullptr;
    noButton = textNode ? textNode->getChildByName("no") : nullptr;
}

void exitMenu::addKeyListener() {
    auto keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode k, engine::Event* e) { onKeyReleased(k, e); };
    keyListener = static_cast<engine::KeyboardListener*>(
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
            std::move(keys), 3));
}

void exitMenu::loadDefault() {
    dialogPending = false;
    dialogShown = false;
    addKeyListener();
    loadLayout("exitMenu.csb");
}

void exitMenu::onHttpRequestCompleted(engine::HttpClient*, const engine::HttpResponse* response) {
    if (!response || response->responseCode != 200 || !exitImageReady) {
        loadDefault();
        return;
    }
    loadLayout("exitMenuLand.csb");
    dialogPending = false;
    rateButton = textNode ? textNode->getChildByName("rateus") : nullptr;
    for (int i = 0; i < 2; ++i) {
        exitAd[i] =
            textNode ? dynamic_cast<engine::Sprite*>(textNode->getChildByName("exitAd_" + std::to_string(i)))
                     : nullptr;
    }
    std::string list = SettingsStore::getInstance().getStringForKey("rulesExitMetaResponce");
    exitListParts = PromotionText::split(list, ',');
    exitAppIds = PromotionText::exitAppIds(list);

    dialogShown = false;
    addKeyListener();
    std::string picture = SettingsStore::getInstance().getStringForKey("exitImagePath", "NULL");
    if (picture == "NULL") {
        // The promotional layout stays loaded out of view; the default one takes the keys.
        loadLayout("exitMenu.csb");
    } else {
        for (engine::Sprite* tile : exitAd) {
            if (tile) {
                tile->setTexture(picture);
            }
        }
    }
}

void exitMenu::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back && key != engine::KeyCode::Backspace) {
        return;
    }
    if (dialogShown) {
        close();
    } else {
        open();
    }
}

void exitMenu::open() {
    if (exitAd[0]) {
        adPair = int(lrand48() % 2);
        double y = adPair == 0 ? 0 : 200;
        exitAd[0]->setTextureRect({0, y, 200, 200});
        if (exitAd[1]) {
            exitAd[1]->setTextureRect({200, y, 200, 200});
        }
    }
    // A close just before may still have its reopening pending; it must not unlock the
    // screen under the dialog.
    while (getActionByTag(kReopenTag)) {
        stopActionByTag(kReopenTag);
    }
    dialogShown = true;
    hideBanner();
    disableSceneTouch();
    // A drag under way goes back to rest rather than delivering under the dialog.
    engine::Director::getInstance().getEventDispatcher().cancelClaimedTouches();
    if (dialogTimeline) {
        dialogTimeline->play("exitIn", engine::Loop::No);
    }
    if (parentMenu) {
        parentMenu->setEnabled(false);
    }
}

void exitMenu::showBanner() {
    SendMessageWithParams("showAd", nullptr);
    setSceneScale(parentLayer);
    // The main menu and the loading screen show no banner.
    if (onMainMenu || onLoading) {
        hideBanner();
    }
}

void exitMenu::hideBanner() {
    SendMessageWithParams("hideAd", nullptr);
    if (parentLayer) {
        parentLayer->setScaleY(1);
    }
}

void exitMenu::close(const std::function<void()>& beforeUnlock) {
    dialogShown = false;
    onLoading = SettingsStore::getInstance().getBoolForKey("isOnLoading", false);
    showBanner();
    if (beforeUnlock) {
        beforeUnlock();
    }
    runAction(seq(wait(0.5), call([this] { enableSceneTouch(); })))->setTag(kReopenTag);
    if (dialogTimeline) {
        dialogTimeline->play("exitOut", engine::Loop::No);
    }
    if (parentMenu) {
        parentMenu->setEnabled(true);
    }
}

void exitMenu::openStore(const std::string& id) {
    engine::UrlOpener::open("market://details?id=" + id);
}

bool exitMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (dialogPending || !textNode) {
        return false;
    }
    // While the dialog is in view it takes the touch, so nothing under it answers: a
    // level-complete panel, built meanwhile, opens the touch lock again.
    const bool shown = dialogShown;
    engine::Vec2 p = textNode->convertToNodeSpace(touch->getLocation());
    if (hit(noButton, p)) {
        close();
    }
    if (hit(rateButton, p)) {
        close([this] { openStore(kOwnStoreId); });
    }
    for (int i = 0; i < 2; ++i) {
        if (hit(exitAd[i], p)) {
            close([this, i] {
                dialogShown = false;
                openStore(exitAppIds[2 * adPair + i]);
            });
        }
    }
    if (hit(yesButton, p)) {
        // The runner's loop ends with the director and the process exits with status 0.
        engine::Log::print("exit: the player left the game");
        engine::Director::getInstance().end();
    }
    return shown;
}
