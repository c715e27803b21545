/*
 * Drives the scene selection screen as a player would, with touches, tilt and elapsed time, and
 * checks what it shows, plays and opens next. SetUp builds the screen and routes log lines into
 * the event log, where sound effects land too, so that a test reads both back in order through
 * logsAndEffects(). Touches and tilt readings go through the director's event dispatcher rather
 * than straight to the screen, so its listening is tested as well. The tests read the screen's
 * members through a pointer that holds only while its scene is the running one.
 */
#include "GameFixture.h"

#include "game/screens/GamePlaySceneSelection.h"
#include "game/screens/MainMenu.h"
#include "game/screens/exitMenu.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using engine::Vec2;
using Phase = engine::EventDispatcher::TouchPhase;

namespace {

class SceneSelectionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        useFixtureAssets("menu");
        // The pack's pictures behind the fixture layouts, so that the buttons have a size.
        engine::FileUtils::getInstance().addSearchPath(DAWN_BINARY_DIR "/assets/");
        store().setBoolForKey("effectState", true);
        engine::Log::setSink([](const std::string& text) {
            engine::EventLog::getInstance().emit("log", {{"text", text}});
        });
        engine::Director::getInstance().replaceScene(GamePlaySceneSelection::scene(), 0);
        frames(1);
        selection = runningScreen<GamePlaySceneSelection>();
        ASSERT_NE(selection, nullptr);
    }
    void TearDown() override {
        // The sink outlives the test: left in place, it would go on turning later tests' log lines
        // into events.
        engine::Log::setSink(nullptr);
        GameFixture::TearDown();
    }

    // Takes the screen to be the running scene's first child; null when there is no child or it is
    // of another type, which is how a test tells which screen is up.
    template <class T> T* runningScreen() const {
        const auto& children = engine::Director::getInstance().getRunningScene()->getChildren();
        return children.empty() ? nullptr : dynamic_cast<T*>(children.front().get());
    }
    // Hands the point over twice, first with y flipped in a 640-point height, then as given: {510,
    // 420} goes in as {510, 220} and {510, 420}.
    void touch(Phase phase, Vec2 at) {
        engine::Touch t(0, {at.x, 640 - at.y}, at);
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(phase, t);
    }
    std::vector<std::string> logsAndEffects() const {
        std::vector<std::string> out;
        for (const auto& e : engine::EventLog::getInstance().entries()) {
            if (e.ev == "log" || e.ev == "effect") {
                std::string text = engine::EventLog::toText(*e.find(e.ev == "log" ? "text" : "file"));
                // Only the screen's own lines, not the engine's notes on pictures and requests.
                if (text.find("missing") == std::string::npos && text.rfind("http:", 0) != 0) {
                    out.push_back(text);
                }
            }
        }
        return out;
    }
    // Where the background is after one reading.
    struct Near {
        Vec2 p;
        bool equals(Vec2 q) const { return std::abs(p.x - q.x) < 1e-9 && std::abs(p.y - q.y) < 1e-9; }
    };
    Near tiltTo(double x, double y) {
        // No frame runs between the reading and the result, so the background has to move while
        // the event is being dispatched.
        engine::Director::getInstance().getEventDispatcher().dispatchAcceleration({x, y, 0, 0});
        return Near{selection->tiltBackground->getPosition()};
    }

    // Owned by the scene, so it must not be used once another scene has replaced this one.
    GamePlaySceneSelection* selection = nullptr;
};

TEST_F(SceneSelectionTest, BuildsTheCarriageWithTurningWheelsAndAGallopingHorse) {
    EXPECT_TRUE(engine::Director::getInstance().isAccelerometerEnabled());
    ASSERT_NE(selection->wheels[0], nullptr);
    ASSERT_NE(selection->horseNode, nullptr);
    double turned = selection->wheels[0]->getRotation();
    advance(1);
    EXPECT_NEAR(selection->wheels[0]->getRotation() - turned, -90, 1e-6);
    EXPECT_NEAR(selection->wheels[1]->getRotation() - turned, -90, 1e-6);
    auto* horse = static_cast<engine::Sprite*>(selection->horseNode);
    std::vector<std::string> pictures;
    // Only changes are recorded: fifteen of them, and the picture showing at the start, make the
    // 16 expected below.
    for (int i = 0; i < 90; ++i) {
        if (pictures.empty() || pictures.back() != horse->getPictureName()) {
            pictures.push_back(horse->getPictureName());
        }
        frames(1);
    }
    ASSERT_EQ(pictures.size(), 16u) << "a new picture every 0.2 s over 3 s";
    auto at = std::find(pictures.begin(), pictures.end(), "SelectionHorse/Horse/12.png");
    // Fails both when picture 12 was not found and when it came last, so that at + 1 can be read.
    ASSERT_LT(at, pictures.end() - 1);
    EXPECT_EQ(*(at + 1), "SelectionHorse/Horse/1.png") << "frames 1 to 12, round again";
    ASSERT_NE(selection->exitDialog, nullptr);
    EXPECT_GT(selection->exitDialog->getLocalZOrder(), selection->selectionMenu->getLocalZOrder())
        << "the dialog covers the home button";
}

TEST_F(SceneSelectionTest, ALockedScreenStartsNoSceneAndHomeLeadsToTheMenu) {
    selection->disableSceneTouch();
    // Drops what building the screen logged, so that the list shows only what the touch causes.
    engine::EventLog::getInstance().clear();
    touch(Phase::Began, {510, 420}); // Button5
    EXPECT_EQ(selection->chosenIndex, 4) << "the index is kept even while locked";
    EXPECT_TRUE(logsAndEffects().empty());
    touch(Phase::Ended, {510, 420});
    selection->enableSceneTouch();

    touch(Phase::Began, {780, 60});
    touch(Phase::Ended, {780, 60});
    ASSERT_FALSE(logsAndEffects().empty());
    EXPECT_EQ(logsAndEffects().front(), "sounds/selection.mp3");
    EXPECT_FALSE(selection->homeItem->isEnabled());
    advance(0.6);
    EXPECT_NE(runningScreen<MainMenu>(), nullptr);
    EXPECT_NE(engine::Director::getInstance().getRunningScene()->getPhysicsWorld(), nullptr);
}

TEST_F(SceneSelectionTest, TheBackgroundFollowsTheTiltWithinTenPoints) {
    // One g moves the background 30 points from its rest at (480, 320): 0.2 g gives x = 480 + 6
    // and -0.1 g gives y = 320 - 3. Each reading is measured from the rest position, not from the
    // last one, but an axis that stays keeps its last value, so the order of these calls matters.
    EXPECT_TRUE(tiltTo(0.2, -0.1).equals({486, 317}));
    EXPECT_TRUE(tiltTo(0.5, 0).equals({486, 320})) << "15 points is outside the band: x stays";
    EXPECT_TRUE(tiltTo(-0.3, 0.3).equals({471, 329}));
    // Exactly 10/30 g reaches the edge of the band; the strict bounds then hold it there.
    EXPECT_TRUE(tiltTo(10.0 / 30, -10.0 / 30).equals({490, 310}));
    EXPECT_TRUE(tiltTo(0, 0).equals({490, 310}));
    EXPECT_TRUE(tiltTo(-0.1, 0.1).equals({490, 310}));
}

} // namespace
