#include "game/promotion/mainAd.h"

#include "game/base/ChildOnPath.h"
#include "game/base/ScreenFactory.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionText.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/WeakNode.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/UrlOpener.h"

#include <cstdlib>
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
const char* const kExitListPath = "/quenfy_extra/universal/back_exit.xml";
const char* const kStoreLink = "market://details?id=";
const char* const kOwnAppId = "com.quenfy.Dawnmeadow";
// Runs that only reopen the touch lock; opening the exit panel cancels them.
const int kReopenTag = 0x0e72;

Node* childAt(Node* from, std::initializer_list<const char*> names) {
    return childOnPath("mainAd", from, names);
}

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
    touchListener = static_cast<engine::TouchListener*>(
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            std::move(touch), this));

    store.setBoolForKey("isAdShowing", false);
    rulesSwitch1 = false;
    rulesSwitch2 = true;
    privacyShown = false;
    privacyClosedOnce = false;
    extraPrivacyBack = true;
    exitShown = false;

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
        sendGet(kRulesPath, &mainAd::onHttpRequestCompleted);
    }

    adPair = 0;
    if (!exitImageReady) {
        loadDefault2();
    } else {
        sendGet(kExitListPath, &mainAd::onHttpRequestCompleted2);
    }
    return true;
}

void mainAd::sendGet(const char* path,
                     void (mainAd::*completion)(engine::HttpClient*, const engine::HttpResponse*)) {
    // The panel may be gone by the time the answer comes.
    engine::WeakNode<mainAd> self(this);
    Promotion::requestText(path, [self, completion](engine::HttpClient* c, const engine::HttpResponse* r) {
        if (mainAd* panel = self.get()) {
            (panel->*completion)(c, r);
        }
    });
}

std::string mainAd::privacyPolicyUrl() {
    std::string base = engine::HttpClient::getInstance().getBaseUrl();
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
    privacyShown = true;
    runAction(seq(wait(0.1), call([this] { play(adPanelTimeline, "policyInComing"); })));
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
    if (!promotion) {
        return;
    }
    const char* incoming = "adIncoming";
    if (!rulesSwitch1 && rulesSwitch2) {
        privacyShown = true;
        incoming = "policyInComing";
    }
    runAction(seq(wait(0.1), call([this, incoming] { play(adPanelTimeline, incoming); })));
}

void mainAd::animateNewApps() {
    runAction(
        forever(seq(wait(0.7), call([this] {
                        thumbFrame = (thumbFrame + 1) % 4;
                        double t = thumbTile;
                        // Top left, top right, bottom left, bottom right of the sheet.
                        if (thumbNode) {
                            thumbNode->setTextureRect({(thumbFrame % 2) * t, (thumbFrame / 2) * t, t, t});
                        }
                    }))));
}

void mainAd::loadExitLayout(const char* file) {
    auto root = engine::LayoutLoader::createNode(file);
    if (!root) {
        return;
    }
    root->setPosition(480, 320);
    root->setAnchorPoint({0.5, 0.5});
    root->setGlobalZOrder(20);
    exitRoot = addChild(std::move(root), 0);
    exitTimeline = engine::Timeline::runOn(exitRoot, file);
    if (exitTimeline) {
        exitTimeline->gotoFrameAndPause(0);
    }
    textNode = childAt(exitRoot, {"text"});
    yesButton = childAt(textNode, {"yes"});
    noButton = childAt(textNode, {"no"});
}

void mainAd::registerKeys() {
    auto keys = engine::KeyboardListener::create();
    // A fixed-priority listener outlives the panel unless every listener is removed.
    keys->onKeyReleased = [self = engine::WeakNode<mainAd>(this)](engine::KeyCode key, engine::Event*) {
        if (mainAd* panel = self.get()) {
            panel->onKeyReleased(key);
        }
    };
    keyListener = static_cast<engine::KeyboardListener*>(
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
            std::move(keys), 3));
}

void mainAd::loadDefault2() {
    extraPrivacyBack = false;
    exitShown = false;
    registerKeys();
    loadExitLayout("exitMenu.csb");
}

void mainAd::onHttpRequestCompleted2(engine::HttpClient*, const engine::HttpResponse* response) {
    if (!response || response->responseCode != 200 || !exitImageReady) {
        loadDefault2();
        return;
    }
    loadExitLayout("exitMenuLand.csb");
    rateButton = childAt(textNode, {"rateus"});
    exitAd = {spriteAt(textNode, {"exitAd_0"}), spriteAt(textNode, {"exitAd_1"})};
    exitAppIds = PromotionText::exitAppIds(store.getStringForKey("rulesExitMetaResponce", ""));
    exitShown = false;
    registerKeys();

    std::string picture = store.getStringForKey("exitImagePath", "NULL");
    if (picture == "NULL") {
        // The promotional layout stays out of view; its tiles are still the ones tested.
        loadExitLayout("exitMenu.csb");
        return;
    }
    for (Sprite* tile : exitAd) {
        if (tile) {
            tile->setTexture(picture);
        }
    }
}

bool mainAd::privacyButtonHidden() const {
    return !privacyButton || !privacyButton->isVisible();
}

bool mainAd::adInView() const {
    return adNode && adNode->getOpacity() > 250;
}

void mainAd::applyPrivacyButtonRule() {
    if (privacyButton) {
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
    runAction(seq(wait(seconds), call([this] { reopen(); })))->setTag(kReopenTag);
}

void mainAd::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back && key != engine::KeyCode::Backspace) {
        return;
    }
    bool buttonHidden = privacyButtonHidden();
    bool noPictures = !adImageReady && !thumbImageReady;
    if (adInView() && (adImageReady || thumbImageReady)) {
        closePromotion();
    } else if (buttonHidden && noPictures && !privacyClosedOnce) {
        privacyClosedOnce = true;
        disableSceneTouch();
        closePrivacyPanel();
    } else if (buttonHidden && noPictures && extraPrivacyBack) {
        extraPrivacyBack = false;
        disableSceneTouch();
        closePrivacyPanel();
    } else if (exitShown) {
        closeExitPanelFromKey();
    } else {
        openExitPanel();
    }
}

void mainAd::closePromotion() {
    disableSceneTouch();
    play(adPanelTimeline, "adOutGoing");
    runAction(seq(wait(0.5), call([this] {
                      openTouchLock();
                      store.setBoolForKey("isAdShowing", false);
                      enableParentMenu();
                  })));
}

void mainAd::closePrivacyPanel() {
    applyPrivacyButtonRule();
    if (privacyLink) {
        privacyLink->setVisible(false);
    }
    privacyShown = false;
    play(adPanelTimeline, "policyOutGoing");
    runAction(seq(wait(0.5), call([this] {
                      openTouchLock();
                      store.setBoolForKey("isAdShowing", false);
                      enableParentMenu();
                  })));
}

void mainAd::openExitPanel() {
    if (exitAd[0]) {
        adPair = int(lrand48() % 2);
        double y = adPair * 200;
        exitAd[0]->setTextureRect({0, y, 200, 200});
        if (exitAd[1]) {
            exitAd[1]->setTextureRect({200, y, 200, 200});
        }
    }
    bool comesIn = !privacyShown;
    if (comesIn) {
        // A close just before may still have its reopening pending.
        while (getActionByTag(kReopenTag)) {
            stopActionByTag(kReopenTag);
        }
        play(exitTimeline, "exitIn");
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
    play(exitTimeline, "exitOut");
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
    play(exitTimeline, "exitOut");
}

void mainAd::exitTests(Vec2 p) {
    if (!textNode) {
        return;
    }
    Vec2 q = textNode->convertToNodeSpace(p);
    if (contains(noButton, q)) {
        closeExitPanelFromTouch({}, {});
    }
    if (contains(rateButton, q)) {
        closeExitPanelFromTouch(std::string(kStoreLink) + kOwnAppId, {});
    }
    if (contains(exitAd[0], q)) {
        closeExitPanelFromTouch({}, kStoreLink + exitAppIds[2 * adPair]);
    }
    if (contains(exitAd[1], q)) {
        closeExitPanelFromTouch({}, kStoreLink + exitAppIds[2 * adPair + 1]);
    }
    if (contains(yesButton, q)) {
        // The runner (or the platform) ends the process once the loop has stopped.
        Log::print("exit: the player left the game");
        engine::Director::getInstance().end();
    }
}

bool mainAd::onTouchBegan(engine::Touch* touch) {
    // While the privacy panel is in view it takes the touch, so the dimmed menu under it
    // (its play button) does not answer; its own controls still do.
    const bool privacyInView = privacyShown;
    Vec2 p = touch->getLocation();
    if (adInView() && adClose && adClose->getBoundingBox().containsPoint(adNode->convertToNodeSpace(p))) {
        closePromotion();
    } else if (adInView() && contains(adNode, p)) {
        disableSceneTouch();
        play(adPanelTimeline, "adOutGoing");
        runAction(seq(wait(0.5), call([this] {
                          openTouchLock();
                          engine::UrlOpener::open(kStoreLink + promoAppId);
                          store.setBoolForKey("isAdShowing", false);
                          enableParentMenu();
                      })));
    } else if (exitShown) {
        exitTests(p);
    } else if (contains(thumbNode, p) && thumbNode->isVisible() && !privacyShown) {
        disableSceneTouch();
        // The tile in view now, even if the cycle turns before the link opens.
        std::string id = newAppIds[thumbFrame];
        runAction(seq(call([id] {
                          // Start rules with fewer than four ids leave some tiles without an app.
                          if (id.empty()) {
                              engine::Log::print("mainAd: no store id for this tile");
                          } else {
                              engine::UrlOpener::open(kStoreLink + id);
                          }
                      }),
                      wait(0.5), call([this] { reopen(); })));
    } else if (contains(privacyButton, p) && privacyButton->isVisible()) {
        disableSceneTouch();
        privacyButton->setVisible(false);
        if (privacyLink) {
            privacyLink->setVisible(true);
        }
        play(adPanelTimeline, "policyInComing");
        store.setBoolForKey("isAdShowing", true);
        privacyShown = true;
        reopenAfter(0.5);
    } else if ((contains(privacyClose, p) || contains(privacyOk, p)) && privacyButtonHidden()) {
        disableSceneTouch();
        closePrivacyPanel();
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
        exitTests(p);
    }
    return privacyInView;
}
