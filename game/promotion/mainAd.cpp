#include "game/promotion/mainAd.h"

#include "game/base/ChildOnPath.h"
#include "game/base/ScreenFactory.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionText.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/WeakNode.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/UrlOpener.h"

#include <algorithm>
#include <initializer_list>

using namespace engine::act;
using engine::Log;
using engine::Loop;
using engine::Node;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kRulesPath = "/quenfy_extra/universal/start_universal_landscape.txt";
// Runs that only reopen the touch lock; opening the exit panel cancels them.
const int kReopenTag = 0x0e72;

Node* childAt(Node* from, std::initializer_list<const char*> names) {
    return childOnPath("mainAd", from, names);
}

// Null both for a missing node and for one of another type, but only the second is logged here.
// Callers test the result, so a changed layout loses a picture and does not crash.
Sprite* spriteAt(Node* from, std::initializer_list<const char*> names) {
    Node* node = childAt(from, names);
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (node && !sprite) {
        Log::print("mainAd: \"%s\" is not a picture", node->getName().c_str());
    }
    return sprite;
}

void play(engine::Timeline* timeline, const char* animation) {
    if (timeline) {
        timeline->play(animation, Loop::No);
    }
}

// The point must be in the space of the node's parent, where its bounding box is measured. A null
// node contains nothing, so missing layout parts simply fail their touch tests.
bool contains(const Node* node, Vec2 p) {
    return node && node->getBoundingBox().containsPoint(p);
}

} // namespace

std::unique_ptr<mainAd> mainAd::createmainAd(engine::Menu* menu, engine::Layer* layer) {
    return createScreen<mainAd>(menu, layer);
}

bool mainAd::init(engine::Menu* menu, engine::Layer* layer) {
    if (!engine::Layer::init()) {
        return false;
    }
    parentMenu = menu;
    parentLayer = layer;
    thumbTile = 150;
    onMainMenu = store.getBoolForKey("isOnMain", false);
    exitImageReady = store.getBoolForKey("downloadExitImageComplete", false);
    adImageReady = store.getBoolForKey("downloadAdImageComplete", false);
    thumbImageReady = store.getBoolForKey("downloadThumbImageComplete", false);

    auto touch = engine::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onTouchBegan(t); };
    touchListener =
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            std::move(touch), this);

    store.setBoolForKey("isAdShowing", false);
    rulesSwitch1 = false;
    rulesSwitch2 = true;
    privacyShown = false;
    exitShown = false;
    privacyBacksLeft = 2;

    if (auto root = engine::LayoutLoader::createNode("mainAd.csb")) {
        root->setPosition(480, 320);
        root->setAnchorPoint({0.5, 0.5});
        root->setGlobalZOrder(20);
        adPanelRoot = addChild(std::move(root), 0);
        adPanelTimeline = engine::Timeline::runOn(adPanelRoot, "mainAd.csb");
        if (adPanelTimeline) {
            adPanelTimeline->gotoFrameAndPause(0);
        }
    }
    adNode = spriteAt(adPanelRoot, {"ad"});
    adClose = childAt(adNode, {"cross"});
    thumbNode = spriteAt(adPanelRoot, {"newImg"});
    newAppsOverlay = childAt(thumbNode, {"newAppImages"});
    privacyButton = childAt(adPanelRoot, {"privacyBtn"});
    Node* modal = childAt(adPanelRoot, {"modal"});
    privacyClose = childAt(modal, {"cross"});
    privacyLink = childAt(modal, {"link"});
    privacyOk = childAt(modal, {"btnOk"});

    if (!adImageReady && adNode) {
        adNode->setVisible(false);
        adNode->setOpacity(0);
    }
    if (!thumbImageReady) {
        hideThumbnail();
    }
    runAction(seq(wait(1), call([this] { openTouchLock(); })));

    if (store.getStringForKey("rulesMetaResponce", "NULL") == "NULL") {
        loadDefault();
    } else {
        // The panel may be gone by the time the answer comes.
        Promotion::requestText(kRulesPath, [self = engine::WeakNode<mainAd>(this)](
                                               engine::HttpClient* c, const engine::HttpResponse* r) {
            if (mainAd* panel = self.get()) {
                panel->onHttpRequestCompleted(c, r);
            }
        });
    }

    if (!exitImageReady) {
        loadDefaultExit();
    } else {
        ExitPanel::requestExitList(
            this, [this](engine::HttpClient* c, const engine::HttpResponse* r) { onExitListAnswered(c, r); });
    }
    return true;
}

std::string mainAd::privacyPolicyUrl() {
    std::string base = engine::HttpClient::getInstance().getBaseUrl();
    // Trailing slashes are removed so that the joined address has exactly one before the page
    // name. An empty base leaves a bare path, which openPrivacyPolicy refuses.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/PrivacyPolicy.php";
}

void mainAd::openPrivacyPolicy() {
    std::string url = privacyPolicyUrl();
    // Without a server address the page has no home: a bare path is no link to open.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::print("mainAd: no promotion server, so no privacy-policy page to open");
        return;
    }
    engine::UrlOpener::open(url);
}

void mainAd::hideThumbnail() {
    if (thumbNode) {
        thumbNode->setVisible(false);
        thumbNode->setOpacity(0);
    }
}

void mainAd::loadDefault() {
    // Without start rules no tile has its app: a sheet that arrived stays out of sight.
    hideThumbnail();
    if (privacyButton) {
        privacyButton->setVisible(false);
    }
    openTouchLock();
    setScaleY(1.0);
    store.setBoolForKey("isAdShowing", true);
    comeIn(Panel::Privacy);
}

void mainAd::comeIn(Panel panel) {
    const char* incoming = panel == Panel::Privacy ? "policyInComing" : "adIncoming";
    if (panel == Panel::Privacy) {
        privacyShown = true;
    }
    runAction(seq(wait(0.1), call([this, incoming] { play(adPanelTimeline, incoming); })));
}

void mainAd::onHttpRequestCompleted(engine::HttpClient*, const engine::HttpResponse* response) {
    if (!response || response->responseCode != 200) {
        loadDefault();
        return;
    }
    std::string rules = store.getStringForKey("rulesMetaResponce", "NULL");
    if (rules.empty() || rules == "NULL") {
        if (thumbNode) {
            thumbNode->setOpacity(0);
        }
        loadDefault();
        return;
    }

    PromotionText::Parts values = PromotionText::ruleValues(rules);
    rulesSwitch1 = values[0] == "on";
    rulesSwitch2 = values[1] == "on";
    const char* intKeys[3] = {"useCase", "load", "show"};
    for (int i = 0; i < 3; ++i) {
        if (auto number = PromotionText::ruleInteger(values[2 + i])) {
            store.setIntegerForKey(intKeys[i], *number);
        } else {
            Log::print("mainAd: start rule %s \"%s\" is not a whole number from 0 to 3600, kept as it was",
                       intKeys[i], values[2 + i].c_str());
        }
    }
    newAppIds = PromotionText::newAppIds(values[5]);
    promoAppId = values[7];

    std::string thumbPath = store.getStringForKey("newImagePath", "NULL");
    if (thumbImageReady && thumbPath != "NULL" && thumbNode) {
        thumbNode->setTexture(thumbPath);
        thumbNode->setTextureRect({0, 0, double(thumbTile), double(thumbTile)});
        thumbFrame = 0;
        thumbNode->setVisible(true);
        thumbNode->setOpacity(255);
        if (newAppsOverlay) {
            newAppsOverlay->setPosition(75.9, 85.76);
            newAppsOverlay->setVisible(true);
            newAppsOverlay->setOpacity(255);
        }
        animateNewApps();
    }

    std::string adPath = store.getStringForKey("adImagePath", "NULL");
    bool promotion = adImageReady && adPath != "NULL" && adNode;
    if (promotion) {
        adNode->setTexture(adPath);
        openTouchLock();
    }
    if (rulesSwitch1 && rulesSwitch2) {
        return; // the privacy button as the layout has it, and nothing comes in
    }
    if (privacyButton) {
        privacyButton->setVisible(rulesSwitch1);
    }
    store.setBoolForKey("isAdShowing", true);
    if (promotion) {
        comeIn(!rulesSwitch1 && rulesSwitch2 ? Panel::Privacy : Panel::Promotion);
    }
}

void mainAd::animateNewApps() {
    runAction(
        forever(seq(wait(0.7), call([this] {
                        // Stays within 0 to 3 because onTouchBegan also uses it as the index into
                        // newAppIds. Frame 3 gives the rectangle at 150, 150; frame 2 the one at
                        // 0, 150.
                        thumbFrame = (thumbFrame + 1) % 4;
                        double t = thumbTile;
                        // Top left, top right, bottom left, bottom right of the sheet.
                        if (thumbNode) {
                            thumbNode->setTextureRect({(thumbFrame % 2) * t, (thumbFrame / 2) * t, t, t});
                        }
                    }))));
}

void mainAd::loadDefaultExit() {
    privacyBacksLeft = std::min(privacyBacksLeft, 1);
    exitShown = false;
    exitPanel.loadDefault(this, [this](engine::KeyCode key) { onKeyReleased(key); });
}

void mainAd::onExitListAnswered(engine::HttpClient*, const engine::HttpResponse* response) {
    if (!ExitPanel::answered(response) || !exitImageReady) {
        loadDefaultExit();
        return;
    }
    exitShown = false;
    exitPanel.loadPromotional(this, [this](engine::KeyCode key) { onKeyReleased(key); });
}

// A button missing from the layout counts as hidden, so the branches that depend on a hidden
// button still work without it.
bool mainAd::privacyButtonHidden() const {
    return !privacyButton || !privacyButton->isVisible();
}

// The threshold sits just under full opacity (255), so an ad still fading in or out is not treated
// as in view.
bool mainAd::adInView() const {
    return adNode && adNode->getOpacity() > 250;
}

void mainAd::applyPrivacyButtonRule() {
    if (privacyButton) {
        // Hidden only for off and on; the other three combinations show the button once the panel
        // has closed.
        privacyButton->setVisible(rulesSwitch1 || !rulesSwitch2);
    }
}

void mainAd::openTouchLock() {
    // Whatever else finishes moving, the screen under the exit panel stays locked.
    if (!exitShown) {
        enableSceneTouch();
    }
}

void mainAd::enableParentMenu() {
    if (!exitShown && parentMenu) {
        parentMenu->setEnabled(true);
    }
}

void mainAd::reopen() {
    openTouchLock();
    enableParentMenu();
}

void mainAd::reopenAfter(double seconds) {
    // The tag lets openExitPanel cancel this run. Otherwise an unlock left from an earlier close
    // could fire during the next opening.
    runAction(seq(wait(seconds), call([this] { reopen(); })))->setTag(kReopenTag);
}

mainAd::Panel mainAd::top() const {
    bool noPictures = !adImageReady && !thumbImageReady;
    if (adInView() && !noPictures) {
        return Panel::Promotion;
    }
    if (privacyButtonHidden() && noPictures && privacyBacksLeft > 0) {
        return Panel::Privacy;
    }
    return exitShown ? Panel::Exit : Panel::None;
}

bool mainAd::shown(Panel panel) const {
    switch (panel) {
    case Panel::Promotion:
        return adInView();
    case Panel::Privacy:
        return privacyShown;
    case Panel::Exit:
        return exitShown;
    case Panel::None:
        break;
    }
    return false;
}

void mainAd::onKeyReleased(engine::KeyCode key) {
    if (!ExitPanel::isBackKey(key)) {
        return;
    }
    switch (top()) {
    case Panel::Promotion:
        close(Panel::Promotion);
        break;
    case Panel::Privacy:
        --privacyBacksLeft;
        close(Panel::Privacy);
        break;
    case Panel::Exit:
        close(Panel::Exit);
        break;
    case Panel::None:
        open(Panel::Exit);
        break;
    }
}

void mainAd::open(Panel panel) {
    switch (panel) {
    case Panel::Privacy:
        openPrivacyPanel();
        break;
    case Panel::Exit:
        openExitPanel();
        break;
    case Panel::Promotion:
    case Panel::None:
        break;
    }
}

void mainAd::close(Panel panel) {
    switch (panel) {
    case Panel::Promotion:
        closePromotion();
        break;
    case Panel::Privacy:
        closePrivacyPanel();
        break;
    case Panel::Exit:
        closeExitPanelFromKey();
        break;
    case Panel::None:
        break;
    }
}

void mainAd::closeAfterMoving() {
    runAction(seq(wait(0.5), call([this] {
                      openTouchLock();
                      store.setBoolForKey("isAdShowing", false);
                      enableParentMenu();
                  })));
}

void mainAd::closePromotion() {
    disableSceneTouch();
    play(adPanelTimeline, "adOutGoing");
    closeAfterMoving();
}

void mainAd::openPrivacyPanel() {
    disableSceneTouch();
    if (privacyButton) {
        privacyButton->setVisible(false);
    }
    if (privacyLink) {
        privacyLink->setVisible(true);
    }
    play(adPanelTimeline, "policyInComing");
    store.setBoolForKey("isAdShowing", true);
    privacyShown = true;
    reopenAfter(0.5);
}

void mainAd::closePrivacyPanel() {
    disableSceneTouch();
    applyPrivacyButtonRule();
    if (privacyLink) {
        privacyLink->setVisible(false);
    }
    privacyShown = false;
    play(adPanelTimeline, "policyOutGoing");
    closeAfterMoving();
}

void mainAd::openExitPanel() {
    exitPanel.pickTilePair();
    bool comesIn = !privacyShown;
    if (comesIn) {
        // A close just before may still have its reopening pending.
        while (getActionByTag(kReopenTag)) {
            stopActionByTag(kReopenTag);
        }
        exitPanel.playIn();
        exitShown = true;
        SendMessageWithParams("hideAd", nullptr);
        if (parentLayer) {
            parentLayer->setScaleY(1.0);
        }
    }
    applyPrivacyButtonRule();
    privacyShown = false;
    play(adPanelTimeline, "policyOutGoing");
    disableSceneTouch();
    if (parentMenu) {
        parentMenu->setEnabled(false);
    }
    if (!comesIn) {
        // The press only took the privacy panel away.
        reopenAfter(0.5);
    }
}

void mainAd::closeExitPanelFromKey() {
    exitShown = false;
    onLoading = store.getBoolForKey("isOnLoading", false);
    if (onMainMenu || onLoading) {
        SendMessageWithParams("hideAd", nullptr);
        if (parentLayer) {
            parentLayer->setScaleY(1.0);
        }
    }
    reopenAfter(0.5);
    exitPanel.playOut();
}

void mainAd::closeExitPanelFromTouch(const std::string& linkAfterScale, const std::string& linkInRun) {
    exitShown = false;
    onLoading = store.getBoolForKey("isOnLoading", false);
    SendMessageWithParams("hideAd", nullptr);
    if (parentLayer) {
        parentLayer->setScaleY(1.0);
    }
    if (!linkAfterScale.empty()) {
        engine::UrlOpener::open(linkAfterScale);
    }
    if (linkInRun.empty()) {
        reopenAfter(0.5);
    } else {
        runAction(seq(call([linkInRun] { engine::UrlOpener::open(linkInRun); }), wait(0.5),
                      call([this] { reopen(); })))
            ->setTag(kReopenTag);
    }
    exitPanel.playOut();
}

void mainAd::exitTests(Vec2 p) {
    exitPanel.forEachButtonAt(p, [this](ExitPanel::Button button) {
        switch (button) {
        case ExitPanel::Button::No:
            closeExitPanelFromTouch({}, {});
            break;
        case ExitPanel::Button::RateUs:
            closeExitPanelFromTouch(ExitPanel::ownStoreLink(), {});
            break;
        case ExitPanel::Button::LeftTile:
        case ExitPanel::Button::RightTile:
            closeExitPanelFromTouch({}, exitPanel.tileLink(button));
            break;
        case ExitPanel::Button::Yes:
            ExitPanel::leaveGame();
            break;
        }
    });
}

bool mainAd::promotionTouched(Vec2 p) {
    if (!adInView()) {
        return false;
    }
    if (adClose && adClose->getBoundingBox().containsPoint(adNode->convertToNodeSpace(p))) {
        close(Panel::Promotion);
        return true;
    }
    if (!contains(adNode, p)) {
        return false;
    }
    disableSceneTouch();
    play(adPanelTimeline, "adOutGoing");
    runAction(seq(wait(0.5), call([this] {
                      openTouchLock();
                      engine::UrlOpener::open(PromotionText::storeLink(promoAppId));
                      store.setBoolForKey("isAdShowing", false);
                      enableParentMenu();
                  })));
    return true;
}

bool mainAd::thumbnailTouched(Vec2 p) {
    if (!contains(thumbNode, p) || !thumbNode->isVisible() || privacyShown) {
        return false;
    }
    disableSceneTouch();
    // The tile in view now, even if the cycle turns before the link opens.
    std::string id = newAppIds[thumbFrame];
    runAction(seq(call([id] {
                      // Start rules with fewer than four ids leave some tiles without an app.
                      if (id.empty()) {
                          engine::Log::print("mainAd: no store id for this tile");
                      } else {
                          engine::UrlOpener::open(PromotionText::storeLink(id));
                      }
                  }),
                  wait(0.5), call([this] { reopen(); })));
    return true;
}

bool mainAd::privacyTouched(Vec2 p) {
    if (contains(privacyButton, p) && privacyButton->isVisible()) {
        open(Panel::Privacy);
    } else if ((contains(privacyClose, p) || contains(privacyOk, p)) && privacyButtonHidden()) {
        close(Panel::Privacy);
    } else if (contains(privacyLink, p) && privacyButtonHidden() && privacyLink->isVisible()) {
        privacyLink->setVisible(false);
        Log::print("current opacity = %d", int(privacyLink->getOpacity()));
        disableSceneTouch();
        Log::print("me clicked");
        openPrivacyPolicy();
        reopenAfter(0.2);
        privacyShown = false;
        play(adPanelTimeline, "policyOutGoing");
        applyPrivacyButtonRule();
    } else {
        return false;
    }
    return true;
}

bool mainAd::onTouchBegan(engine::Touch* touch) {
    // While the promotion or the privacy panel is in view it takes the touch, so the menu it
    // dims (its play button) does not answer; the panel's own controls still do.
    const bool panelInView = shown(Panel::Promotion) || shown(Panel::Privacy);
    Vec2 p = touch->getLocation();
    if (promotionTouched(p)) {
        return panelInView;
    }
    if (exitShown || (!thumbnailTouched(p) && !privacyTouched(p))) {
        exitTests(p);
    }
    return panelInView;
}
