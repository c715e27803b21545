/*
 * Puts the level-up panel on a scene layer and drives it with simulated touches, keys and time,
 * then reads the outcome from the panel's nodes, the event log and the director. Some tests open
 * the panel alone through the class helper; others start the room scene and either add a panel to
 * it or let finishing the room bring one up. The panel ignores touches until touchReady is set, so
 * a press meant to work needs a frame to pass after the panel is shown.
 */
#include "RoomSceneFixture.h"

#include "game/scenes/SceneTable.h"
#include "game/screens/LevelUp.h"
#include "game/screens/exitMenu.h"

#include "engine/input/KeyboardListener.h"

using engine::Vec2;

namespace {

class LevelUpTest : public RoomSceneFixture {
protected:
    // The layer owns the panel; the pointer returned here lasts only as long as that layer does.
    // Showing it starts the entry, so callers take a log mark first when they need its first
    // animation.
    LevelUp* open(int number) {
        panel = layer->addChild(LevelUp::createLevelUp(nullptr, layer, number), 20);
        panel->showLevel();
        return panel;
    }
    Vec2 at(engine::Node* button) const { return centre(button); }
    std::string running() const { return engine::Director::getInstance().getRunningScene()->getScreenName(); }
    LevelUp* panel = nullptr;
};

TEST_F(LevelUpTest, BuildsFromItsLayoutWithTheSceneNumberAndStoppedStars) {
    open(2);
    EXPECT_EQ(panel->panelRoot->getBoundingBox().center(), (Vec2{480, 320})) << "in the middle of the screen";
    EXPECT_GT(panel->panelRoot->getGlobalZOrder(), layer->getGlobalZOrder()) << "over all of the scene";
    auto* level = dynamic_cast<engine::Sprite*>(panel->panelBg->getChildByName("level"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getPictureName(), "levelupNumebrs/lev-2.png");
    EXPECT_EQ(panel->panelNext->getScale(), 1.0);
    for (engine::ParticleSystem* s : {panel->starBurst1, panel->starBurst2, panel->starBurst3}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->isActive());
    }
}

TEST_F(LevelUpTest, TheEntryIgnoresItsFirstFrameThenStartsOneStarAFrameAndIdlesAfterASecond) {
    std::size_t from = mark();
    open(1);
    EXPECT_EQ(logged("anim", "name", from), (std::vector<std::string>{"enter"}));
    // This tap lets one frame pass by itself: the touch is refused, yet afterwards touchReady is
    // set and star3 has begun.
    tap(at(panel->panelHome));
    EXPECT_FALSE(engine::Director::getInstance().isInTransition()) << "a touch in the first frame is ignored";
    EXPECT_TRUE(panel->touchReady);
    EXPECT_EQ(logged("anim", "name", from).back(), "star3");
    EXPECT_FALSE(panel->starBurst1->isActive());
    for (engine::ParticleSystem* star : {panel->starBurst1, panel->starBurst2, panel->starBurst3}) {
        frames(1);
        EXPECT_TRUE(star->isActive());
    }
    // One frame went by in the tap and three in the loop, so this brings the total to exactly one
    // second. star3 began one frame in and lasts a second, so idle is still one frame away.
    advance(1 - 4 * kFrame);
    EXPECT_EQ(logged("anim", "name", from).back(), "star3");
    frames(1);
    EXPECT_EQ(logged("anim", "name", from).back(), "idle");
    EXPECT_EQ(logged("anim", "loop", from).back(), "true");
    // From here on the name hides the at() helper; it now holds the log time of each animation.
    std::vector<double> at;
    const auto& entries = engine::EventLog::getInstance().entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (entries[i].ev == "anim") {
            at.push_back(entries[i].t);
        }
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[1] - at[0], kFrame, 1e-6) << "star3 a frame after enter";
    EXPECT_NEAR(at[2] - at[1], 1, 1e-6) << "idle a second after star3";
}

TEST_F(LevelUpTest, HomeReplayAndNextLeaveAndNothingElseHearsTheTouchOrTheKeys) {
    struct Case {
        int number;
        const char* button;
        std::string screen;
    };
    // Next goes to the panel's number plus one, so a panel numbered 0 leads to scene 1, the same
    // room that replay reaches from number 1.
    for (const Case& c :
         {Case{1, "home", "GamePlaySceneSelection"}, Case{1, "refresh", "GamePlayScenceRoomCleaning"},
          Case{0, "next", "GamePlayScenceRoomCleaning"}}) {
        SCOPED_TRACE(c.button);
        int heard = 0;
        auto keys = engine::KeyboardListener::create();
        keys->onKeyReleased = [&heard](engine::KeyCode, engine::Event*) { ++heard; };
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        // The listener is attached to the layer under the panel. It would count the Back key if
        // the panel let it through, so heard must remain 0.
        events.addEventListenerWithSceneGraphPriority(std::move(keys), layer);
        open(c.number);
        frames(1);
        down(at(panel->panelBg->getChildByName(c.button)));
        events.dispatchKey(engine::KeyCode::Back, false);
        EXPECT_EQ(heard, 0);
        EXPECT_TRUE(engine::Director::getInstance().isInTransition());
        advance(0.5);
        EXPECT_EQ(running(), c.screen);
        // Back to a plain layer for the next case.
        auto s = engine::Scene::create();
        // The old layer goes away with its scene, so the pointer is renewed before s is moved into
        // the director. Without that the next open() would add its panel to a dead layer.
        layer = s->addChild(engine::Layer::create());
        engine::Director::getInstance().replaceScene(std::move(s), 0);
    }
}

// Replay and next to a scene this build lacks: the panel and the scene below stay live.
TEST_F(LevelUpTest, ReplayOrNextToAMissingSceneStaysOnAPlayingScreen) {
    struct Case {
        const char* button;
        int number;
        int missing;
    };
    // Every scene of the day is built, so the hole is a number past it, as the frame's own
    // test of a missing next scene makes one.
    constexpr int kHole = 42;
    ASSERT_FALSE(hasSceneForNumber(kHole));
    for (const Case& c : {Case{"refresh", kHole, kHole}, Case{"next", kHole - 1, kHole}}) {
        SCOPED_TRACE(c.button);
        GamePlayScenceRoomCleaning* r = startRoom();
        panel = r->addChild(LevelUp::createLevelUp(nullptr, r, 2), 20);
        // The buttons read the number when pressed, so changing it after creation is enough.
        // Replay asks for 42 itself; next starts at 41 and asks for 42.
        panel->sceneNumber = c.number;
        panel->showLevel();
        frames(2);
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        // An equal count after the tap shows that the refused jump neither dropped listeners nor
        // left extra ones behind.
        std::size_t listeners = events.getListenerCount();
        std::size_t from = mark();
        tap(at(panel->panelBg->getChildByName(c.button)));
        EXPECT_EQ(events.getListenerCount(), listeners);
        EXPECT_FALSE(engine::Director::getInstance().isInTransition());
        EXPECT_EQ(logged("log", "text", from),
                  (std::vector<std::string>{"levelUp: scene " + std::to_string(c.missing) +
                                            " is not in this build; staying on the panel"}));
        // Both still answer: the scene below sparkles, and the panel's home leaves.
        down({40, 40});
        EXPECT_TRUE(r->touchSparkle->isActive());
        up();
        tap(at(panel->panelHome));
        EXPECT_TRUE(engine::Director::getInstance().isInTransition());
        advance(0.5);
        EXPECT_EQ(running(), "GamePlaySceneSelection");
    }
}

TEST_F(LevelUpTest, SceneTenHasNoNextAndNumbersOutsideTheDayDoNothing) {
    open(10);
    EXPECT_EQ(panel->panelNext->getScale(), 0);
    frames(1);
    // Shrunk to a point, the button takes no finger, not even at its centre.
    tap(at(panel->panelNext));
    EXPECT_FALSE(engine::Director::getInstance().isInTransition());
    for (int n : {0, 11, -3}) {
        panel->runSceneNumber(n);
        EXPECT_FALSE(engine::Director::getInstance().isInTransition());
    }
}

TEST_F(LevelUpTest, TheScenesHomeAndNextShrunkByTheFinishTakeNoFinger) {
    GamePlayScenceRoomCleaning* r = startRoom();
    // Finishing the room shrinks its own two buttons to scale 0. The frames that follow let the
    // panel on top become ready, so a tap is not refused merely for coming too early.
    r->finishScene();
    frames(2);
    for (engine::Node* button : {r->homeButton, r->nextButton}) {
        EXPECT_EQ(button->getScale(), 0);
        tap(button->getPosition());
        EXPECT_FALSE(engine::Director::getInstance().isInTransition());
    }
    EXPECT_EQ(running(), "GamePlayScenceRoomCleaning");
}

TEST_F(LevelUpTest, ATouchAwayFromTheButtonsReachesTheSceneBelow) {
    GamePlayScenceRoomCleaning* r = startRoom();
    r->finishScene();
    LevelUp* p = nullptr;
    for (const auto& c : r->getChildren()) {
        p = p ? p : dynamic_cast<LevelUp*>(c.get());
    }
    ASSERT_NE(p, nullptr);
    frames(2);
    ASSERT_TRUE(p->touchReady);
    down({40, 40});
    EXPECT_TRUE(r->touchSparkle->isActive()) << "the scene heard it";
    EXPECT_EQ(r->touchSparkle->getPosition(), (Vec2{40, 40}));
    up();
    EXPECT_TRUE(store().getBoolForKey("touchState", false)) << "building the panel opened the lock";
}

TEST_F(LevelUpTest, WhileTheExitDialogIsUpThePanelsButtonsDoNothing) {
    auto back = [] {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    };
    GamePlayScenceRoomCleaning* r = startRoom();
    ASSERT_NE(r->exitDialog, nullptr);
    back();
    r->finishScene(); // the last step runs on under the dialog; the panel opens the lock
    // Qualified because this class's panel field hides the fixture's function of the same name.
    LevelUp* p = MiniGameFixture::panel(r);
    ASSERT_NE(p, nullptr);
    frames(2);
    for (engine::Node* button : {p->panelHome, p->panelReplay, p->panelNext}) {
        tap(at(button));
        ASSERT_FALSE(engine::Director::getInstance().isInTransition());
    }
    back();
    // Back starts the dialog closing, and the lock opens half a second later. Stopping one frame
    // short shows the panel's next button still refused; one more frame lets the same tap through.
    advance(0.5 - kFrame);
    tap(at(p->panelNext));
    ASSERT_FALSE(engine::Director::getInstance().isInTransition()) << "the lock is closed as the dialog goes";
    frames(1);
    tap(at(p->panelNext));
    EXPECT_TRUE(engine::Director::getInstance().isInTransition());
}

} // namespace
