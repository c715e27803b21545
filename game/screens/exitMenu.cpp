/*
 * Runs the exit dialog: picks its layout, slides it in and out on the back key and acts on its
 * buttons. The default layout is loaded at once when the exit image is not ready; otherwise the
 * answer to the exit list request decides between the promotional and the default one. The key
 * handler handed to the panel then opens or closes the dialog according to dialogShown. Opening
 * hides the banner and locks scene touches, and closing reverses both, with the unlock half a
 * second late, so a step added to one side needs its counterpart in the other.
 */
#include "game/screens/exitMenu.h"

#include "game/base/ScreenFactory.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/promotion/Promotion.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/UrlOpener.h"

using namespace engine::act;
using engine::SettingsStore;

namespace {
// The delayed reopening of the touch lock after a close, cancelled when the dialog opens again.
const int kReopenTag = 0x0e71;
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
    // Both are plain pointers that this class does not own, so they must stay valid while the
    // dialog uses them. A null menu just skips the enabling and disabling.
    parentMenu = menu;
    parentLayer = layer;
    // These flags are read when the dialog is built, so they must be stored before that. Only
    // onLoading is read again, in close.
    onMainMenu = store.getBoolForKey("isOnMain", false);
    onLoading = store.getBoolForKey("isOnLoading", false);
    exitImageReady = store.getBoolForKey("downloadExitImageComplete", false);

    auto touch = engine::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener =
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            std::move(touch), this);

    Promotion::instance()->callForLinks();

    showBanner();

    // Set before the branch because loadDefault clears it. Set afterwards, it would stay true on
    // the default path and onTouchBegan would turn touches away.
    dialogPending = true;
    if (!exitImageReady) {
        loadDefault();
    } else {
        ExitPanel::requestExitList(this, [this](engine::HttpClient* c, const engine::HttpResponse* r) {
            onHttpRequestCompleted(c, r);
        });
    }
    return true;
}

void exitMenu::loadDefault() {
    dialogPending = false;
    dialogShown = false;
    panel.loadDefault(this, [this](engine::KeyCode key) { onKeyReleased(key, nullptr); });
}

void exitMenu::onHttpRequestCompleted(engine::HttpClient*, const engine::HttpResponse* response) {
    // An answer the panel does not accept still gives a dialog, the default one, and dialogPending
    // is cleared on either path.
    if (!ExitPanel::answered(response) || !exitImageReady) {
        loadDefault();
        return;
    }
    dialogPending = false;
    dialogShown = false;
    panel.loadPromotional(this, [this](engine::KeyCode key) { onKeyReleased(key, nullptr); });
}

void exitMenu::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!ExitPanel::isBackKey(key)) {
        return;
    }
    if (dialogShown) {
        close();
    } else {
        open();
    }
}

void exitMenu::open() {
    panel.pickTilePair();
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
    panel.playIn();
    if (parentMenu) {
        parentMenu->setEnabled(false);
    }
}

void exitMenu::showBanner() {
    SendMessageWithParams("showAd", nullptr);
    setSceneScale(parentLayer);
    // The main menu and the loading screen show no banner.
    if (onMainMenu || onLoading) {
        // On these screens hideAd follows the showAd just sent, and the parent layer's vertical
        // scale goes back to 1.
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
    // Read again because showBanner, called next, decides by it, and loading may have ended since
    // init.
    onLoading = SettingsStore::getInstance().getBoolForKey("isOnLoading", false);
    showBanner();
    if (beforeUnlock) {
        beforeUnlock();
    }
    // The tag lets open find this action. Closed at 0 seconds and reopened at 0.3, the dialog
    // would otherwise have the scene unlocked under it at 0.5.
    runAction(seq(wait(0.5), call([] { enableSceneTouch(); })))->setTag(kReopenTag);
    panel.playOut();
    if (parentMenu) {
        parentMenu->setEnabled(true);
    }
}

bool exitMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Until a layout is loaded there are no buttons to test, so the touch is left to others.
    if (dialogPending || !panel.loaded()) {
        return false;
    }
    // While the dialog is in view it takes the touch, so nothing under it answers: a
    // level-complete panel, built meanwhile, opens the touch lock again.
    const bool shown = dialogShown;
    panel.forEachButtonAt(touch->getLocation(), [this](ExitPanel::Button button) {
        switch (button) {
        case ExitPanel::Button::No:
            close();
            break;
        case ExitPanel::Button::RateUs:
            close([] { engine::UrlOpener::open(ExitPanel::ownStoreLink()); });
            break;
        case ExitPanel::Button::LeftTile:
        case ExitPanel::Button::RightTile:
            close([this, button] {
                dialogShown = false;
                engine::UrlOpener::open(panel.tileLink(button));
            });
            break;
        case ExitPanel::Button::Yes:
            ExitPanel::leaveGame();
            break;
        }
    });
    // This is the state from before the buttons ran. A tap on No has already set dialogShown to
    // false through close, yet the touch must still count as taken by the dialog.
    return shown;
}
