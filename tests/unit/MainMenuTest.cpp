#include "GameFixture.h"

#include "game/bridge/CPPNativeCallHandler.h"
#include "game/promotion/mainAd.h"
#include "game/screens/GamePlaySceneSelection.h"
#include "game/screens/MainMenu.h"
#include "game/screens/exitMenu.h"

#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpResponse.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using engine::Vec2;
using Phase = engine::EventDispatcher::TouchPhase;

namespace {

// The main menu on the small layouts of tests/fixtures/menu, with sound switched on.
class MainMenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        useFixtureAssets("menu");
        store().setBoolForKey("soundState", true);
        store().setBoolForKey("effectState", true);
        engine::Director::getInstance().replaceScene(MainMenu::scene(), 0);
        frames(1);
        menu = dynamic_cast<MainMenu*>(
            engine::Director::getInstance().getRunningScene()->getChildren().at(0).get());
        ASSERT_NE(menu, nullptr);
        start = now();
    }
    void TearDown() override { GameFixture::TearDown(); }

    void touch(Phase phase, Vec2 at) {
        engine::Touch t(0, {at.x, 640 - at.y}, at);
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(phase, t);
    }
    // Where iMover puts a lens for a finger at t, from where the lens is now.
    Vec2 expectedLens(int i, Vec2 t) const {
        engine::Node* lens = menu->eyeLenses[i];
        Vec2 w = lens->getNodeToWorldTransform().apply(lens->getPosition());
        Vec2 rest = menu->eyeRest[i];
        return {rest.x + 3 * (t.x - w.x) / (960 - w.x), rest.y + 3 * (t.y - w.y) / (640 - w.y)};
    }
    void expectLensesFollow(Phase phase, Vec2 t) {
        std::vector<Vec2> expected;
        for (int i = 0; i < 4; ++i) {
            expected.push_back(expectedLens(i, t));
        }
        touch(phase, t);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(menu->eyeLenses[i]->getPosition().x, expected[i].x, 1e-9) << "lens " << i;
            EXPECT_NEAR(menu->eyeLenses[i]->getPosition().y, expected[i].y, 1e-9) << "lens " << i;
        }
    }
    void back() {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    }
    // The privacy panel that comes in on an offline start taken away by the back key, and
    // the clock's start moved to when the touch lock has reopened.
    void closePrivacyPanel() {
        back();
        advance(0.5);
        toJava.clear();
        start = now();
    }
    // Play tapped once the privacy panel has gone, and the fade to the selection over.
    GamePlaySceneSelection* toSelection() {
        closePrivacyPanel();
        touch(Phase::Began, {480, 120});
        touch(Phase::Ended, {480, 120});
        advance(0.6);
        return dynamic_cast<GamePlaySceneSelection*>(
            engine::Director::getInstance().getRunningScene()->getChildren().at(0).get());
    }
    // "name@seconds" of each message to the Java side, from the start.
    std::vector<std::string> sentSinceStart() const {
        std::vector<std::string> out;
        for (const auto& [t, json] : toJava) {
            std::string name = json.substr(24, json.find('"', 24) - 24);
            char at[32];
            std::snprintf(at, sizeof at, "@%.4g", since(t));
            out.push_back(name + at);
        }
        return out;
    }
    // Seconds from the start, in whole frames.
    double since(double t) const {
        double d = std::round((t - start) * 30) / 30;
        return d == 0 ? 0 : d;
    }
    std::vector<std::string> events(const std::string& ev, const char* field) const {
        std::vector<std::string> out;
        for (const auto& e : engine::EventLog::getInstance().entries()) {
            if (e.ev == ev) {
                const auto* v = e.find(field);
                char at[32];
                std::snprintf(at, sizeof at, "@%.4g", since(e.t));
                out.push_back((v ? engine::EventLog::toText(*v) : std::string("?")) + at);
            }
        }
        return out;
    }

    // The advertisement panel the menu laid over itself.
    mainAd* panelOf() const {
        for (const auto& child : menu->getChildren()) {
            if (auto* p = dynamic_cast<mainAd*>(child.get())) {
                return p;
            }
        }
        return nullptr;
    }
    // A tap on the play button; whether it started the move to the selection, which first
    // removes every listener.
    bool playStarts(Vec2 at = {480, 120}) {
        touch(Phase::Began, at);
        touch(Phase::Ended, at);
        return engine::Director::getInstance().getEventDispatcher().getListenerCount() == 0;
    }

    // The running scene owns the menu, so this pointer must not be used once another scene has
    // taken its place.
    MainMenu* menu = nullptr;
    double start = 0;
};

TEST_F(MainMenuTest, BuildsTheStageWithThePanelAboveAndTheLensesAtRest) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(menu->eyeLenses[i], nullptr) << "lens " << i;
        EXPECT_EQ(menu->eyeLenses[i]->getPosition(), (Vec2{4, 2}));
    }
    EXPECT_EQ(menu->moreGamesNode->getPosition().x, 250);
    EXPECT_NE(engine::Director::getInstance().getRunningScene()->getPhysicsWorld(), nullptr);
    mainAd* panel = nullptr;
    for (const auto& child : menu->getChildren()) {
        if (auto* p = dynamic_cast<mainAd*>(child.get())) {
            panel = p;
            EXPECT_EQ(child->getLocalZOrder(), 30);
        }
    }
    EXPECT_NE(panel, nullptr);
    EXPECT_TRUE(store().getBoolForKey("bannerAllowed"));
    EXPECT_TRUE(store().getBoolForKey("isOnMain"));
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd@0"}));
    EXPECT_EQ(events("music", "file"), (std::vector<std::string>{"sounds/bg.mp3@-0.03333"}));
}

TEST_F(MainMenuTest, TheTimedChainsStartWhenTheMenuIsOnStage) {
    // Ten seconds outlast the last expected step at 5.967. Counted from the menu's entry, one
    // frame before zero, the delays are round: 0.4667 is 0.5 s, 1.967 is 2 s, 2.967 is 3 s and
    // 5.967 is 6 s.
    advance(10);
    std::vector<std::string> menuAnims, titleAnims;
    for (const auto& e : engine::EventLog::getInstance().entries()) {
        if (e.ev != "anim") {
            continue;
        }
        std::string file = engine::EventLog::toText(*e.find("file"));
        char entry[96];
        std::snprintf(entry, sizeof entry, "%s@%.4g", engine::EventLog::toText(*e.find("name")).c_str(),
                      since(e.t));
        if (file == "MainMenu.csb") {
            menuAnims.push_back(entry);
        } else if (file == "MainTitle.csb") {
            titleAnims.push_back(entry);
        }
    }
    // The chains begin in the frame the menu came on stage, one frame before `start`.
    EXPECT_EQ(menuAnims, (std::vector<std::string>{"MoreFunComing@0.4667", "MoreFunAnimate@2.967"}));
    EXPECT_EQ(titleAnims,
              (std::vector<std::string>{"TextBackCpming@0.4667", "TextComing@1.967", "AnimateText@5.967"}));
    std::vector<std::string> effects = events("effect", "file");
    // Searched for rather than compared as a whole list, so other effects in these ten seconds do
    // not matter.
    EXPECT_NE(std::find(effects.begin(), effects.end(), "sounds/welcome1.mp3@2.967"), effects.end());
}

TEST_F(MainMenuTest, EyesFollowTheFingerAndSnapBackOnRelease) {
    closePrivacyPanel();
    expectLensesFollow(Phase::Began, {700, 600});
    EXPECT_NE(menu->eyeLenses[0]->getPosition(), menu->eyeRest[0]);
    expectLensesFollow(Phase::Moved, {20, 30});
    touch(Phase::Ended, {20, 30});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->eyeLenses[i]->getPosition(), menu->eyeRest[i]) << "lens " << i;
    }
    menu->disableSceneTouch();
    touch(Phase::Began, {700, 600});
    EXPECT_EQ(menu->eyeLenses[0]->getPosition(), menu->eyeRest[0]) << "a locked screen refuses the touch";
}

// The panel covers the dimmed menu: a tap on the play button under it starts nothing, while
// the panel's own controls still answer; once it has gone, play answers again.
TEST_F(MainMenuTest, ThePrivacyPanelTakesTheTouchesWhileInView) {
    advance(0.5);
    mainAd* panel = panelOf();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->shown(mainAd::Panel::Privacy));
    touch(Phase::Began, {480, 120});
    touch(Phase::Ended, {480, 120});
    EXPECT_TRUE(store().getBoolForKey("touchState", false));
    EXPECT_GT(engine::Director::getInstance().getEventDispatcher().getListenerCount(), 0u);
    for (const std::string& effect : events("effect", "file")) {
        EXPECT_EQ(effect.rfind("sounds/selection.mp3", 0), std::string::npos) << "no play sound";
    }
    touch(Phase::Began, {700, 600});
    EXPECT_EQ(menu->eyeLenses[0]->getPosition(), menu->eyeRest[0]) << "the eyes do not follow either";
    touch(Phase::Ended, {700, 600});
    advance(0.6);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getChildren().at(0).get(), menu);

    back();
    EXPECT_FALSE(panel->shown(mainAd::Panel::Privacy));
    advance(0.5);
    EXPECT_TRUE(playStarts()) << "play answers";
}

// The promotion picture dims the menu as the privacy panel does: while it is in view a tap
// on the play button beside it starts nothing; once the back key has taken it away, play
// answers again.
TEST_F(MainMenuTest, ThePromotionTakesTheTouchesWhileInView) {
    store().setStringForKey("rulesMetaResponce",
                            "promoSwitch=on|policySwitch=off|useCase=2|load=3|show=1|newApps=a,b,c,d|"
                            "newAppsImage=/t.png|promoApp=com.a.promo|promoImage=/ad.png");
    store().setBoolForKey("downloadAdImageComplete", true);
    store().setStringForKey("adImagePath", DAWN_SOURCE_DIR "/tests/fixtures/promo/promo/ad.png");
    engine::Director::getInstance().replaceScene(MainMenu::scene(), 0);
    // The start rules as if the server had answered; the request itself is dropped.
    engine::HttpClient::getInstance().shutdown();
    frames(1);
    menu =
        dynamic_cast<MainMenu*>(engine::Director::getInstance().getRunningScene()->getChildren().at(0).get());
    mainAd* panel = panelOf();
    ASSERT_NE(panel, nullptr);
    engine::HttpResponse ok;
    ok.responseCode = 200;
    panel->onHttpRequestCompleted(nullptr, &ok);
    advance(1.2);
    ASSERT_TRUE(panel->shown(mainAd::Panel::Promotion));
    ASSERT_FALSE(panel->shown(mainAd::Panel::Privacy));
    ASSERT_TRUE(store().getBoolForKey("touchState", false));

    // The bottom of the play button, below the picture.
    const Vec2 play{480, 90};
    ASSERT_FALSE(playStarts(play));
    EXPECT_TRUE(panel->shown(mainAd::Panel::Promotion)) << "a tap beside the picture leaves it";
    advance(0.6);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getChildren().at(0).get(), menu);

    back();
    advance(0.5);
    EXPECT_FALSE(panel->shown(mainAd::Panel::Promotion));
    EXPECT_TRUE(playStarts(play)) << "play answers";
}

TEST_F(MainMenuTest, PlayLeadsToTheSelectionWithTheBannerRequest) {
    closePrivacyPanel();
    touch(Phase::Began, {480, 120});
    touch(Phase::Ended, {480, 120});
    EXPECT_FALSE(store().getBoolForKey("touchState", true)) << "locked for the fade";
    EXPECT_EQ(engine::Director::getInstance().getEventDispatcher().getListenerCount(), 0u);
    EXPECT_EQ(events("effect", "file").back(), "sounds/selection.mp3@0");
    frames(2);
    EXPECT_FALSE(store().getBoolForKey("isOnMain"));
    std::vector<std::string> sent = sentSinceStart();
    // The selection is built in the first step, so its exit dialog's messages come between.
    auto banner = std::find(sent.begin(), sent.end(), "loadAdMobBanner@0.03333");
    ASSERT_NE(banner, sent.end()) << ::testing::PrintToString(sent);
    EXPECT_EQ(sent.back(), "showAd@0.03333");
    advance(0.6);
    auto* selection = dynamic_cast<GamePlaySceneSelection*>(
        engine::Director::getInstance().getRunningScene()->getChildren().at(0).get());
    EXPECT_NE(selection, nullptr);
    EXPECT_TRUE(store().getBoolForKey("touchState", false)) << "the new screen opens the lock";
}

// The first way to the selection asks for a banner, and its height's answer hides it until
// a screen makes room: the selection does so, and its exit dialog, which must not take it for
// the main menu, hides the banner only while it is open.
TEST_F(MainMenuTest, TheSelectionShowsTheBannerOnceItsHeightIsKnown) {
    GamePlaySceneSelection* selection = toSelection();
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(selection->exitDialog, nullptr);
    EXPECT_FALSE(selection->exitDialog->onMainMenu);
    toJava.clear();
    CPPNativeCallHandler(
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})");
    frames(1);
    const double squeezed = 1 - 90.0 / 640;
    EXPECT_EQ(sentNames().back().substr(0, 7), "showAd@") << ::testing::PrintToString(sentNames());
    EXPECT_NEAR(selection->getScaleY(), squeezed, 1e-9);

    for (const char* step : {"opened", "closed"}) {
        SCOPED_TRACE(step);
        toJava.clear();
        back();
        frames(1);
        std::vector<std::string> sent = sentNames();
        const bool open = std::string(step) == "opened";
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                                [](const std::string& s) { return s.rfind("hideAd@", 0) == 0; }),
                  open ? 1 : 0);
        EXPECT_NEAR(selection->getScaleY(), open ? 1 : squeezed, 1e-9);
    }
}

// A height that comes while the selection's exit dialog is open leaves the banner hidden
// under it; the dialog makes room when it closes.
TEST_F(MainMenuTest, ABannerHeightUnderTheSelectionsExitDialogWaitsForItToClose) {
    GamePlaySceneSelection* selection = toSelection();
    ASSERT_NE(selection, nullptr);
    back();
    frames(1);
    toJava.clear();
    CPPNativeCallHandler(
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})");
    frames(3);
    ASSERT_EQ(sentNames().size(), 1u) << "only the answer's own hideAd";
    EXPECT_EQ(sentNames()[0].substr(0, 7), "hideAd@");
    EXPECT_EQ(selection->getScaleY(), 1);
    back();
    frames(1);
    EXPECT_NEAR(selection->getScaleY(), 1 - 90.0 / 640, 1e-9);
}

TEST_F(MainMenuTest, MoreGamesOpensTheMakersPageAndTheMenuStays) {
    closePrivacyPanel();
    touch(Phase::Began, {250, 560});
    touch(Phase::Ended, {250, 560});
    EXPECT_EQ(events("open-url", "url"), (std::vector<std::string>{"market://search?q=pub:quenfy+Studio@0"}));
    EXPECT_TRUE(store().getBoolForKey("touchState", false));
    EXPECT_GT(engine::Director::getInstance().getEventDispatcher().getListenerCount(), 0u);
}

} // namespace
