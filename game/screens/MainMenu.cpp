/*
 * Runs the main menu: characters whose eyes follow the finger, an animated title, and the play and
 * more-games buttons. init() builds the layout and notes where each eye lens rests, onEnter() sets
 * the music, the banner settings and the promotional panel, and the animations start once the
 * transition has finished. A touch first moves the eyes and is then tested against the two
 * buttons. Play closes the touch lock, removes the listeners and leaves for the selection screen
 * in a fixed order of steps that also brings up the banner.
 */
#include "game/screens/MainMenu.h"

#include "game/base/ChildOnPath.h"
#include "game/base/ScreenFactory.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/promotion/mainAd.h"
#include "game/screens/GamePlaySceneSelection.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"
#include "engine/services/UrlOpener.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

using namespace engine::act;
using engine::Loop;
using engine::Node;
using engine::SettingsStore;
using engine::Timeline;
using engine::Vec2;

namespace {

constexpr double kEyeRange = 3.0;

// The node at the end of a chain of child names, or null with a line naming the first
// missing link.
Node* childAt(Node* from, std::initializer_list<const char*> names) {
    return childOnPath("MainMenu", from, names);
}

// Accepts a null timeline, so a character or title missing from the layout simply does not
// animate.
void play(Timeline* timeline, const char* animation, Loop loop = Loop::No) {
    if (timeline) {
        timeline->play(animation, loop);
    }
}

// A step that plays one animation once, for the characters' chains.
engine::act::Step playStep(Timeline* timeline, const char* animation) {
    // The step runs later and holds just the two pointers: `animation` must be a string that lives
    // on, such as a literal, and the timeline must still exist by then.
    return call([timeline, animation] { play(timeline, animation); });
}

} // namespace

bool MainMenu::init() {
    if (!loadAd::init()) {
        return false;
    }
    engine::TextureCache::getInstance().removeAllTextures();
    // The selection screen reads this setting to decide whether to wait for a banner.
    SettingsStore::getInstance().setBoolForKey("bannerAllowed", true);

    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { onTouchMoved(t); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { onTouchEnded(t); };
    // A cancelled touch ends like a lifted one; otherwise the eyes would stay turned.
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { onTouchEnded(t); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        std::move(listener), this);

    if (auto root = engine::LayoutLoader::createNode("MainMenu.csb")) {
        root->setPosition(480, 320);
        root->setAnchorPoint({0.5, 0.5});
        menuRoot = addChild(std::move(root), 0);
    }
    menuTimeline = Timeline::runOn(menuRoot, "MainMenu.csb");

    moreGamesNode = childAt(menuRoot, {"moregames"});
    if (moreGamesNode) {
        moreGamesNode->setPositionX(250);
    }
    titleNode = childAt(menuRoot, {"title"});
    titleTimeline = Timeline::runOn(titleNode, "MainTitle.csb");
    playNode = childAt(menuRoot, {"play"});
    playTimeline = Timeline::runOn(playNode, "MainPlay.csb");
    play(playTimeline, "Play", Loop::Yes);

    // Matched by position with the children "girl1" to "girl3", so the order of the files matters.
    const char* girlFiles[3] = {"Girl1.csb", "Girl2.csb", "Girl3MainMenu.csb"};
    for (int i = 0; i < 3; ++i) {
        std::string name = "girl" + std::to_string(i + 1);
        girls[i] = childAt(menuRoot, {name.c_str()});
        girlTimelines[i] = Timeline::runOn(girls[i], girlFiles[i]);
    }
    boyNode = childAt(menuRoot, {"boy"});
    boyTimeline = Timeline::runOn(boyNode, "Boy.csb");

    // The three girls come first and the boy last, each with its own chain of names. A broken
    // chain leaves null in its slot, and every loop over the lenses skips it.
    eyeLenses = {childAt(girls[0], {"MainCenterBone", "face", "eyelens", "eyelens"}),
                 childAt(girls[1], {"MainCenterBone", "faceBone", "eyelens", "eyelens"}),
                 childAt(girls[2], {"MainCenterBone", "faceBone", "eyelensBone", "eyelens"}),
                 childAt(boyNode, {"MainBone", "faceBone", "lensBone", "lens"})};
    for (std::size_t i = 0; i < eyeLenses.size(); ++i) {
        if (eyeLenses[i]) {
            // Noted before a touch can move a lens; onTouchEnded() puts the lenses back here.
            eyeRest[i] = eyeLenses[i]->getPosition();
        }
    }

    // lrand48() is not negative, so the remainder picks a file from 0 to 8; a draw of 20, for
    // example, plays "2.mp3".
    playEffect("sounds/expressions/" + std::to_string(lrand48() % 9) + ".mp3", false);

    addBlackBand();
    return true;
}

void MainMenu::onEnter() {
    loadAd::onEnter();
    playbackGroundMusic("sounds/bg.mp3");
    addSoundButton(900, 60, this);

    SettingsStore& store = SettingsStore::getInstance();
    store.setBoolForKey("bannerAllowed", true);
    auto panel = mainAd::createmainAd(nullptr, this);
    // Written after the panel is built, so it ends up false whatever the building did to it.
    store.setBoolForKey("isAdShowing", false);
    store.setBoolForKey("isOnMain", true);
    SendMessageWithParams("hideAd", nullptr);
    setScaleY(1.0);
    if (panel) {
        addChild(std::move(panel), 30);
    }
}

void MainMenu::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    // Starting an animation does not wait for its end, so the waits alone set the rhythm: the
    // first animation comes at 0.5 seconds, the loop and the welcome sound at 3.
    runAction(seq(wait(0.5), playStep(menuTimeline, "MoreFunComing"), wait(2.5), call([this] {
                      play(menuTimeline, "MoreFunAnimate", Loop::Yes);
                      playEffect("sounds/welcome1.mp3", false);
                  })));
    // Runs beside the sequence above: the steps fall at 0.5, 2 and 6 seconds, the last one
    // starting a loop.
    runAction(seq(wait(0.5), playStep(titleTimeline, "TextBackCpming"), wait(1.5),
                  playStep(titleTimeline, "TextComing"), wait(4),
                  call([this] { play(titleTimeline, "AnimateText", Loop::Yes); })));
    startCharacterLoops();
}

// Each loop runs on the character's own node, so stopping this screen's actions does not stop it.
// The waits add up to 10.7 seconds for the boy and to 10.5, 14 and 15 for the girls, so the
// characters drift in and out of step.
void MainMenu::startCharacterLoops() {
    if (boyNode) {
        Timeline* boy = boyTimeline;
        // The sound gets a sequence of its own on the screen, so the boy's chain goes on
        // meanwhile. It starts one second into the spray and is cut after another, inside the
        // three seconds the chain waits before "RightHand". The cut stops the other effects
        // playing then too.
        auto spray = call([this, boy] {
            play(boy, "PerfumAni");
            runAction(seq(wait(1), call([this] { playEffect("sounds/boyspray.mp3", false); }), wait(1),
                          call([this] { stopAllEffect(); })));
        });
        boyNode->runAction(
            forever(seq(wait(0.5), playStep(boy, "Breath"), wait(3.2), playStep(boy, "lipAndEye"), wait(2),
                        std::move(spray), wait(3), playStep(boy, "RightHand"), wait(2))));
    }
    if (Node* girl = girls[0]) {
        Timeline* t = girlTimelines[0];
        girl->runAction(
            forever(seq(wait(0.5), playStep(t, "BreatAnimation"), wait(1), playStep(t, "lipsAndHair"),
                        wait(3), playStep(t, "ParseAnimation"), wait(6))));
    }
    if (Node* girl = girls[1]) {
        Timeline* t = girlTimelines[1];
        girl->runAction(forever(seq(wait(1), playStep(t, "Breath"), wait(4), playStep(t, "lipAndHead"),
                                    wait(3), playStep(t, "MainAnimation"), wait(6))));
    }
    if (Node* girl = girls[2]) {
        Timeline* t = girlTimelines[2];
        girl->runAction(forever(seq(wait(1.5), playStep(t, "Breath"), wait(4), playStep(t, "lipandHair"),
                                    wait(4.5), playStep(t, "CapAni"), wait(5))));
    }
}

// `target` is in this screen's coordinates. Each call passes the noted rest position along with
// the lens, which may already have been moved by an earlier touch.
void MainMenu::moveEyes(Vec2 target) {
    for (std::size_t i = 0; i < eyeLenses.size(); ++i) {
        if (eyeLenses[i]) {
            iMover(kEyeRange, eyeLenses[i], eyeRest[i], target);
        }
    }
}

// Returning true claims the touch, which is what brings the later moves and the end that resets
// the eyes. With the lock closed, or once play is hit, the touch is let go. A tap on more games
// opens the page and still claims the touch.
bool MainMenu::onTouchBegan(engine::Touch* touch) {
    if (!isSceneTouchEnable()) {
        return false;
    }
    Vec2 p = convertToNodeSpace(touch->getLocation());
    moveEyes(p);
    if (moreGamesNode && moreGamesNode->getBoundingBox().containsPoint(p)) {
        stopAllEffect();
        playEffect("sounds/selection.mp3", false);
        engine::UrlOpener::open("market://search?q=pub:quenfy+Studio");
    }
    if (playNode && playNode->getBoundingBox().containsPoint(p)) {
        stopAllEffect();
        playEffect("sounds/selection.mp3", false);
        // The lock is closed before the change begins, so a second tap cannot start it again.
        disableSceneTouch();
        engine::Director::getInstance().getEventDispatcher().removeAllEventListeners();
        leaveForSelection();
        return false;
    }
    return true;
}

// Needs playNode, which the caller has tested. The sequence runs on that node and not on the
// screen, because its first step stops the screen's own actions and would cut off the steps after
// it.
void MainMenu::leaveForSelection() {
    playNode->runAction(seq(call([this] {
                                stopAllActions();
                                unscheduleAllCallbacks();
                                runScene(GamePlaySceneSelection::scene());
                            }),
                            call([this] {
                                // Asked for after the selection screen has been built, whose
                                // init() has by then set up its watch for the banner's height.
                                loadBannerAd(this);
                                SettingsStore::getInstance().setBoolForKey("isOnMain", false);
                            }),
                            call([] { SendMessageWithParams("showAd", nullptr); })));
}

void MainMenu::onTouchMoved(engine::Touch* touch) {
    moveEyes(convertToNodeSpace(touch->getLocation()));
}

void MainMenu::onTouchEnded(engine::Touch*) {
    for (std::size_t i = 0; i < eyeLenses.size(); ++i) {
        if (eyeLenses[i]) {
            eyeLenses[i]->setPosition(eyeRest[i]);
        }
    }
}
