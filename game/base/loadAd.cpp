/*
 * Covers a screen with a loading card while an interstitial is requested from the Java side, then
 * takes the card down again. showImage builds the card, disables the menu, sends the request and
 * starts timed actions chosen by the stored "useCase". The card comes down either through those
 * actions, by closingStep and then removeOverlay, or earlier through onCloseReturn when Java sends
 * that message. Both ways set "isOnLoading" back to false and bring back the banner squeeze.
 */
#include "game/base/loadAd.h"

#include "game/bridge/NDKHelper.h"
#include "game/bridge/SendMessageWithParams.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/ParticleSystem.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

using namespace engine::act;
namespace act = engine::act;
using engine::Log;
using engine::SettingsStore;
using engine::Sprite;
using engine::Vec2;

namespace {
const engine::Value kBundle{engine::Value::Dictionary{{"bundleid", "loadADMob"}}};
}

// Layer and menu are kept because the timed steps and the Java callbacks use them later. The menu
// may be null; without a layer no card is shown.
void loadAd::loadInterAd(engine::Layer* layer, engine::Menu* menu) {
    adLayer = layer;
    adMenu = menu;
    showImage();
}

void loadAd::showImage() {
    if (!adLayer) {
        return;
    }
    engine::Size v = engine::Director::getInstance().getVisibleSize();

    auto overlay = Sprite::create("Adloading/bg.png");
    overlay->setPosition(0, 0);
    overlay->setAnchorPoint({0, 0});
    // Above the to-do book (10), which would otherwise show through the card; still under the
    // photo frame, the panels and the exit dialog.
    loadingOverlay = adLayer->addChild(std::move(overlay), kLoadingCardZ);
    // The card hides the whole screen while it is up, so it takes every touch: a tap meant
    // for the advertisement about to show must not reach a button of the hidden scene.
    auto shield = engine::TouchListener::create();
    shield->setSwallowTouches(true);
    shield->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        std::move(shield), loadingOverlay);
    if (adMenu) {
        adMenu->setEnabled(false);
    }

    // Offsets are percentages of the visible height from the centre: with a height of 1000 the
    // strip stands at 500 - 340 = 160 and the text background at 500 + 130 = 630.
    stripPos = {v.width * 0.5, v.height * 0.5 - v.height * 34 / 100};
    textBgPos = {v.width * 0.5, v.height * 0.5 + v.height * 13 / 100};

    SettingsStore::getInstance().setBoolForKey("isOnLoading", true);
    SendMessageWithParams("hideAd", nullptr);
    // Any banner squeeze is lifted so that the card, a child of this layer, is drawn at full
    // height. closingStep or onCloseReturn applies it again through setSceneScale.
    adLayer->setScaleY(1.0);

    auto inner = Sprite::create("Adloading/bg.png");
    inner->setPosition(v.width / 2, v.height / 2);
    if (v.height > v.width) {
        inner->setRotation(90);
    }
    loadingOverlay->addChild(std::move(inner), 1);

    auto textBg = Sprite::create("Adloading/textBg.png");
    textBg->setPosition(textBgPos);
    loadingTextBg = loadingOverlay->addChild(std::move(textBg), 2);
    engine::Size t = loadingTextBg->getContentSize();
    // These two positions are measured inside the text background, the parent of both pictures,
    // not on the screen: for a background 100 high they are 75.7 and 46.3.
    pubPos = {t.width * 0.5, t.height * 0.5 + t.height * 25.7 / 100};
    titlePos = {t.width * 0.5, t.height * 0.5 - t.height * 3.7 / 100};

    auto pub = Sprite::create("Adloading/pub.png");
    pub->setPosition(pubPos);
    loadingPub = loadingTextBg->addChild(std::move(pub), 2);
    auto title = Sprite::create("Adloading/title.png");
    title->setPosition(titlePos);
    loadingTitle = loadingTextBg->addChild(std::move(title), 2);

    auto strip = Sprite::create("Adloading/strip.png");
    strip->setPosition(stripPos);
    loadingStrip = loadingOverlay->addChild(std::move(strip), 3);

    auto bar = engine::ProgressBar::create(Sprite::create("Adloading/bar.png"));
    bar->setPosition(stripPos);
    bar->setMidpoint({0, 0.5});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    loadingBar = loadingOverlay->addChild(std::move(bar), 2);

    auto particles = engine::ParticleSystem::create("Adloading/title.plist");
    particles->setPosition(textBgPos);
    titleParticles = loadingOverlay->addChild(std::move(particles), 2);
    titleParticles->resetSystem();

    // Two endless motions run side by side, up and down in 2 seconds and sideways in 4.2. Each
    // pair of moves cancels out, so the title does not wander off.
    loadingTitle->runAction(forever(seq(act::moveBy(1, {0, 10}), act::moveBy(1, {0, -10}))));
    loadingTitle->runAction(forever(seq(act::moveBy(2.1, {5, 0}), act::moveBy(2.1, {-5, 0}))));

    // The group is emptied first, since HandleMessage takes the first entry with a matching name
    // and one left by an earlier request would get the answer instead.
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    NDKHelper::AddSelector("AdSelectors", "returnFromAD", makeSelector(&loadAd::returnFromAD), adLayer);
    SendMessageWithParams("requestAdMobInterstitial", &kBundle);

    SettingsStore& store = SettingsStore::getInstance();
    int useCase = store.getIntegerForKey("useCase", 2);
    if (useCase < 1 || useCase > 3) {
        // A card that never came down would leave a screen that takes no touch.
        Log::print("loading: useCase %d is not 1, 2 or 3; the card comes down as with 2", useCase);
        useCase = 2;
    }
    int load = store.getIntegerForKey("load", 5);
    int show = store.getIntegerForKey("show", 1);
    if (useCase == 1 || useCase == 2) {
        // With the defaults, load 5 and show 1, the bar fills from second 1 to second 6 and the
        // card goes at 6.2, while the interstitial is asked for at second 2. The closing steps run
        // on the bar, so onCloseReturn can cancel them by stopping its actions.
        loadingBar->runAction(seq(wait(1), progressTo(load, 100),
                                  call([this] { closingStep("i am back form hell"); }), wait(0.2),
                                  call([this] { removeOverlay(); })));
        adLayer->runAction(seq(wait(show + 1), call([this] { interstitialStep(); })));
    } else {
        // Here the bar stays at 0: the interstitial is asked for after 0.2 seconds and the card
        // goes after 0.4, all on the layer's own actions.
        adLayer->runAction(seq(wait(0.2), call([this] { interstitialStep(); }), wait(0.2),
                               call([this] { closingStep("i am back form another hell"); }),
                               call([this] { removeOverlay(); })));
    }
}

// Swaps the group's callback, so from here on "returnFromAD" finds no entry and "onCloseReturn"
// does. The entry is in place before the message is sent, so an answer can find it.
void loadAd::interstitialStep() {
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    NDKHelper::AddSelector("AdSelectors", "onCloseReturn", makeSelector(&loadAd::onCloseReturn), adLayer);
    SendMessageWithParams("loadAdMobInterstitial", &kBundle);
}

void loadAd::closingStep(const char* logLine) {
    SettingsStore::getInstance().setBoolForKey("isOnLoading", false);
    SendMessageWithParams("showAd", nullptr);
    setSceneScale(adLayer);
    Log::print("%s", logLine);
}

void loadAd::removeOverlay() {
    // Done once: a later request finds the overlay gone and only re-enables the menu.
    if (loadingOverlay) {
        loadingOverlay->removeFromParent();
        loadingOverlay = nullptr;
        loadingStrip = nullptr;
        loadingTextBg = nullptr;
        loadingPub = nullptr;
        loadingTitle = nullptr;
        titleParticles = nullptr;
        loadingBar = nullptr;
    }
    if (adMenu) {
        adMenu->setEnabled(true);
    }
}

// Only logs; the card's timing does not depend on this answer.
void loadAd::returnFromAD(engine::Node*, const engine::Value*) {
    Log::print("i am called returnFromAD");
}

void loadAd::onCloseReturn(engine::Node*, const engine::Value*) {
    Log::print("i am called onCloseReturn");
    // Stops the pending closing steps, which would otherwise repeat the work done below. The bar
    // is null once the card is gone.
    if (loadingBar) {
        loadingBar->stopAllActions();
    }
    setSceneScale(adLayer);
    SettingsStore::getInstance().setBoolForKey("isOnLoading", false);
    removeOverlay();
    if (adLayer) {
        // An earlier quiet spell is dropped first, so a second close starts the full half second
        // anew and one action at a time carries the tag.
        adLayer->stopActionByTag(kQuietTag);
        adLayer->runAction(wait(kQuietAfterAd))->setTag(kQuietTag);
    }
}

// The running wait action is itself the state: when it ends, the tag is no longer found and the
// spell is over.
bool loadAd::adJustClosed() const {
    return adLayer && adLayer->getActionByTag(kQuietTag);
}

void loadAd::addBlackBand() {
    auto band = Sprite::create("black.png");
    band->setAnchorPoint({0, 0});
    band->setScale(9.8, 10);
    band->setPosition(0, 640);
    addChild(std::move(band), 20);
}
