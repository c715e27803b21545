/*
 * Exercises the base screen: its geometry and animation helpers, the sound button, the banner
 * scaling and the timed overlay shown around an interstitial. Tests add a screen to the fixture's
 * layer, move simulated time with frames and advance, and read the results from the node tree, the
 * key store and the messages sent to Java. Those messages are compared as name@seconds, so both
 * their order and their time matter. Closing messages from Java take the way back through
 * CPPNativeCallHandler and need frames to run before they show an effect.
 */
#include "GameFixture.h"

#include "game/base/loadAd.h"
#include "game/bridge/CPPNativeCallHandler.h"

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/input/TouchListener.h"
#include "engine/services/EventLog.h"
#include "engine/services/Log.h"

#include <cmath>
#include <optional>

using engine::Vec2;

namespace {

// Adds nothing to loadAd, so what the tests see is that class's own behaviour.
class TestScreen : public loadAd {};

class BaseLayerTest : public GameFixture {
protected:
    // The layer owns the screen; the returned pointer is valid until the screen is removed.
    TestScreen* addScreen() { return layer->addChild(std::make_unique<TestScreen>()); }
};

TEST_F(BaseLayerTest, QuadrantsAreStrictAndEyesMoveByOneFormula) {
    TestScreen* s = addScreen();
    const Vec2 p{100, 100};
    struct Case {
        Vec2 t;
        int q;
    };
    // Quadrants are numbered counterclockwise from the upper right of p. A target that shares x or
    // y with p, or equals it, belongs to none and gives 0.
    for (const Case& c : {Case{{200, 200}, 1}, Case{{50, 200}, 2}, Case{{50, 50}, 3}, Case{{200, 50}, 4},
                          Case{{100, 200}, 0}, Case{{200, 100}, 0}, Case{{100, 100}, 0}}) {
        EXPECT_EQ(s->getQuardent(p, c.t), c.q) << c.t.x << "," << c.t.y;
    }
    engine::Node* head = s->addChild(engine::Node::create());
    head->setPosition(200, 100);
    engine::Node* eye = head->addChild(engine::Node::create());
    const Vec2 rest{10, 20};
    eye->setPosition(rest);
    // The eye's own position through its own transform: (200 + 10 + 10, 100 + 20 + 20).
    s->iMover(3, eye, rest, {0, 0});
    // The eye stands at x 220 in the world, so the shift is 3 * -220 / 740, about -0.892, and x
    // ends near 9.108.
    EXPECT_NEAR(eye->getPosition().x, 10 + 3 * (0 - 220.0) / (960 - 220), 1e-9)
        << "left still divides by the right edge";
    // The same for y: 3 * -140 / 500 is -0.84, so y ends at 19.16.
    EXPECT_NEAR(eye->getPosition().y, 20 + 3 * (0 - 140.0) / (640 - 140), 1e-9);
    // The call above moved the eye, and the formula starts from where it stands. Without this
    // reset the world position would no longer be (220, 140).
    eye->setPosition(rest);
    // Sharing x alone is enough for quadrant 0, though the target is well above the eye.
    s->iMover(3, eye, rest, {220, 500});
    EXPECT_EQ(eye->getPosition(), (Vec2{220, 140})) << "level with the eye: the world position itself";
}

TEST_F(BaseLayerTest, PlayAnimationAddsCountMinusOneFramesOrCountFramesReversed) {
    TestScreen* s = addScreen();
    // Runs one animation on a fresh sprite and returns its pictures in order. A picture that stays
    // for several frames is noted once, on the frame where it first differs from the last one
    // noted.
    auto collect = [&](bool reverse) {
        engine::Sprite* sprite = s->addChild(engine::Sprite::create());
        s->playAnimation(sprite, 13, "horse/", 0.1, 1, reverse);
        std::vector<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            if (seen.empty() || seen.back() != sprite->getPictureName()) {
                seen.push_back(sprite->getPictureName());
            }
        }
        return seen;
    };
    // With a count of 13, forward shows 1 to 12, which is 12 pictures, and reversed shows 12 down
    // to 0, which is 13.
    std::vector<std::string> forward = collect(false);
    ASSERT_EQ(forward.size(), 12u);
    EXPECT_EQ(forward.front(), "horse/1.png");
    EXPECT_EQ(forward.back(), "horse/12.png");
    std::vector<std::string> backward = collect(true);
    ASSERT_EQ(backward.size(), 13u);
    EXPECT_EQ(backward.front(), "horse/12.png");
    EXPECT_EQ(backward.back(), "horse/0.png");
}

TEST_F(BaseLayerTest, TheSoundButtonDoesNothingWhileTouchIsLocked) {
    store().setBoolForKey("soundState", true);
    TestScreen* s = addScreen();
    s->addSoundButton(850, 580, s);
    ASSERT_NE(s->soundButton, nullptr);
    s->disableSceneTouch();
    // The callback is called directly, not through a touch, so the lock has to be checked inside
    // the callback itself.
    s->menuSoundCallback(s->soundButton);
    EXPECT_TRUE(s->soundOn);
    EXPECT_TRUE(store().getBoolForKey("soundState"));
    EXPECT_EQ(s->soundButton->getNormalImage()->getPictureName(), "soundOn.png");
    s->enableSceneTouch();
    s->menuSoundCallback(s->soundButton);
    EXPECT_FALSE(s->soundOn);
    EXPECT_EQ(s->soundButton->getNormalImage()->getPictureName(), "soundOff.png");
    s->menuSoundCallback(s->soundButton);
    EXPECT_TRUE(store().getBoolForKey("soundState")) << "two taps bring it back";
}

TEST_F(BaseLayerTest, BannerScalingSqueezesTheLayerFromItsBottomEdge) {
    // The view's height of 1080 is what the banner height is divided by further down.
    engine::Director::getInstance().setView(std::make_unique<engine::View>("test", engine::Size{1620, 1080}));
    TestScreen* s = addScreen();
    s->setSceneScale(s);
    EXPECT_TRUE(toJava.empty()) << "no banner height and no banner allowed: nothing";
    EXPECT_EQ(s->getScaleY(), 1.0);
    // Banners are allowed but no height is known yet, so the screen asks Java to load one and
    // keeps its scale.
    store().setBoolForKey("bannerAllowed", true);
    s->setSceneScale(s);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"loadAdMobBanner@0"}));
    // "scaleY" says that a height is known and "adData" holds it in pixels. A banner of 90 leaves
    // 1 - 90 / 1080, about 0.917 of the height, and the anchor at (0, 0) keeps the bottom edge in
    // place.
    store().setBoolForKey("scaleY", true);
    store().setIntegerForKey("adData", 90);
    s->setSceneScale(s);
    EXPECT_NEAR(s->getScaleY(), 1 - 90.0 / 1080, 1e-12);
    EXPECT_EQ(s->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(sentNames().back(), "showAd@0");
    // The director is shared, so the view must not stay behind for the next test.
    engine::Director::getInstance().setView(nullptr);
}

// Starts the overlay on a new screen with its own menu. `screen` and `menu` point to the latest
// start; the node tree owns both.
class OverlayTest : public GameFixture {
protected:
    // With no "useCase", the store has none and the reader's default holds.
    TestScreen* start(std::optional<int> useCase = std::nullopt) {
        if (useCase) {
            store().setIntegerForKey("useCase", *useCase);
        }
        screen = layer->addChild(std::make_unique<TestScreen>());
        menu = screen->addChild(engine::Menu::create());
        screen->loadInterAd(screen, menu);
        return screen;
    }
    // Relies on the screen setting loadingOverlay back to null when the overlay comes down.
    bool overlayUp() const { return screen->loadingOverlay != nullptr; }
    TestScreen* screen = nullptr;
    engine::Menu* menu = nullptr;
};

TEST_F(OverlayTest, DefaultScheduleRequestsAtOnceLoadsAtTwoAndComesDownAtSixPointTwo) {
    start();
    EXPECT_TRUE(store().getBoolForKey("isOnLoading"));
    EXPECT_FALSE(menu->isEnabled());
    advance(5.9);
    EXPECT_NEAR(screen->loadingBar->getPercentage(), 98, 1e-6);
    // Time adds up over the calls: 5.9 + 0.2 is 6.1 s, after the closing step at 6 s but before
    // the removal at 6.2 s.
    advance(0.2);
    EXPECT_FALSE(store().getBoolForKey("isOnLoading")) << "closing step at 6 s";
    EXPECT_TRUE(overlayUp());
    advance(0.1);
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd@0", "requestAdMobInterstitial@0",
                                                     "loadAdMobInterstitial@2", "showAd@6"}));
}

TEST_F(OverlayTest, UseCaseThreeLeavesTheBarAndIsGoneAfterPointFour) {
    start(3);
    advance(0.4);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd@0", "requestAdMobInterstitial@0",
                                                     "loadAdMobInterstitial@0.2", "showAd@0.4"}));
}

TEST_F(OverlayTest, AnyOtherUseCaseIsLoggedAndTheCardComesDownAsWithTwo) {
    // Turns log lines into events so that they can be counted by position in the event log.
    engine::Log::setSink([](const std::string& text) {
        engine::EventLog::getInstance().emit("log", {{"text", text}});
    });
    // 0 and 4 stand just outside 1 to 3.
    for (int useCase : {0, 4, -1, 7}) {
        // Events pile up over the four rounds, so counting starts at this round's first entry.
        const std::size_t from = engine::EventLog::getInstance().entries().size();
        toJava.clear();
        start(useCase);
        advance(6.1);
        EXPECT_TRUE(overlayUp()) << useCase << ": up until 6.2 s, as with 2";
        advance(0.2);
        EXPECT_FALSE(overlayUp()) << useCase << ": a card that stays takes every touch for good";
        EXPECT_FALSE(store().getBoolForKey("isOnLoading"));
        EXPECT_TRUE(menu->isEnabled());
        EXPECT_EQ(toJava.size(), 4u);
        int lines = 0;
        const auto& all = engine::EventLog::getInstance().entries();
        for (std::size_t i = from; i < all.size(); ++i) {
            const auto* text = all[i].find("text");
            // Adds 1 for a log event whose text mentions useCase. The test for null has to come
            // before the dereference, as an entry may have no "text" field.
            lines += all[i].ev == "log" && text &&
                     engine::EventLog::toText(*text).find("useCase") != std::string::npos;
        }
        EXPECT_EQ(lines, 1) << useCase;
        screen->removeFromParent();
    }
    engine::Log::setSink(nullptr);
}

TEST_F(OverlayTest, TheCardTakesEveryTouchWhileItIsUp) {
    start();
    int heard = 0;
    auto below = engine::TouchListener::create();
    // Counts the touch and returns true to claim it.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heard, true; };
    // The listener is tied to the screen itself, so the overlay above it gets the touch first.
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        std::move(below), screen);
    engine::Touch touch{1, {480, 320}, {480, 320}};
    auto tap = [&] {
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(
            engine::EventDispatcher::TouchPhase::Began, touch);
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(
            engine::EventDispatcher::TouchPhase::Ended, touch);
    };
    tap();
    advance(6.1);
    tap();
    EXPECT_EQ(heard, 0) << "the card is up until 6.2 s";
    advance(0.2);
    tap();
    EXPECT_EQ(heard, 1);
}

TEST_F(OverlayTest, ClosingTheInterstitialEarlyCancelsTheRestOfTheSchedule) {
    start();
    // At 3 s the load at 2 s has been sent, but the closing step at 6 s has not run.
    advance(3);
    CPPNativeCallHandler(R"({"calling_method_name":"onCloseReturn"})");
    frames(2);
    EXPECT_FALSE(overlayUp());
    EXPECT_FALSE(store().getBoolForKey("isOnLoading"));
    EXPECT_TRUE(menu->isEnabled());
    // Runs to about 8 s, past the point where an uncancelled schedule would have sent showAd.
    advance(5);
    EXPECT_EQ(sentNames().back(), "loadAdMobInterstitial@2") << "no showAd from the cancelled bar";
}

TEST_F(OverlayTest, ALateCloseOnlyScalesAndResetsTheFlags) {
    start();
    advance(7);
    // The overlay is gone by 7 s. Both states are set wrong by hand so that the late message has
    // something to put right.
    store().setBoolForKey("isOnLoading", true);
    menu->setEnabled(false);
    CPPNativeCallHandler(R"({"calling_method_name":"onCloseReturn"})");
    frames(2);
    EXPECT_FALSE(store().getBoolForKey("isOnLoading"));
    EXPECT_TRUE(menu->isEnabled());
}

} // namespace
