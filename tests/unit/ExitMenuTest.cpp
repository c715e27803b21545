/*
 * Runs the exit dialog on a bare host screen against a local HTTP server, from the back key to
 * what reaches the Java side, the store and the opened addresses. What the dialog becomes is
 * settled by stored values read when it is built: without the downloaded picture it is ready at
 * once, otherwise it stays pending until the list request ends. Tests therefore fill the store
 * before build and then pump frames until the pending flag clears. Opening locks touch through a
 * stored flag, and closing gives it back half a second later.
 */
#include "GameFixture.h"
#include "TestHttpServer.h"

#include "game/promotion/Promotion.h"
#include "game/screens/exitMenu.h"

#include "engine/services/CurlMulti.h"
#include "engine/services/HttpClient.h"

#include <chrono>

using Phase = engine::EventDispatcher::TouchPhase;

namespace {

class HostScreen : public loadAd {};

class ExitMenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The promotion, the HTTP client and the transfer engine are shared by the whole program,
        // so each test resets them here and again in TearDown.
        Promotion::shared().reset();
        engine::HttpClient::getInstance().shutdown();
        engine::HttpClient::getInstance().setBaseUrl(server.url());
        engine::CurlMulti::getInstance().setWaitForTransfers(true);
        server.serve("/quenfy_extra/universal/back_exit.xml", kList);
    }
    void TearDown() override {
        engine::HttpClient::getInstance().shutdown();
        engine::HttpClient::getInstance().setBaseUrl("");
        engine::CurlMulti::getInstance().setWaitForTransfers(false);
        Promotion::shared().reset();
        GameFixture::TearDown();
    }
    // The host owns the menu and the dialog, and the fixture keeps plain pointers. The menu is
    // made first because the dialog takes it, to disable it while open.
    exitMenu* build() {
        host = layer->addChild(std::make_unique<HostScreen>());
        menu = host->addChild(engine::Menu::create());
        dialog = host->addChild(exitMenu::createExitMenu(menu, host), 100);
        return dialog;
    }
    void back() {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    }
    // A tap at the centre of a node of the dialog's text panel.
    void tap(engine::Node* node) {
        engine::Rect box = node->getBoundingBox();
        // The bounding box is in the coordinates of the node's parent, the text panel, so its
        // centre has to go through that panel to become a point on screen.
        engine::Vec2 at = dialog->panel.textNode->convertToWorldSpace(box.center());
        engine::Touch t(0, {}, at);
        auto& d = engine::Director::getInstance().getEventDispatcher();
        d.dispatchTouch(Phase::Began, t);
        d.dispatchTouch(Phase::Ended, t);
    }
    std::vector<std::string> urlsOpened() const {
        std::vector<std::string> out;
        for (const auto& e : engine::EventLog::getInstance().entries()) {
            if (e.ev == "open-url") {
                out.push_back(engine::EventLog::toText(*e.find("url")));
            }
        }
        return out;
    }
    // Limited by the real clock, as the transfer is real network traffic. The condition is asked
    // once more at the end, so running out of time returns false.
    bool until(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            frames(1);
        }
        return done();
    }

    static inline const std::string kList = "<ids>id0,id1,id2,id3</ids><img>/exit.png</img>";
    TestHttpServer server;
    HostScreen* host = nullptr;
    engine::Menu* menu = nullptr;
    exitMenu* dialog = nullptr;
};

TEST_F(ExitMenuTest, WithoutTheExitPictureTheDefaultDialogIsReadyAtOnce) {
    build();
    EXPECT_FALSE(dialog->dialogPending);
    EXPECT_NE(dialog->panel.yesButton, nullptr);
    EXPECT_NE(dialog->panel.noButton, nullptr);
    EXPECT_EQ(dialog->panel.rateButton, nullptr);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"showAd@0"}))
        << "no banner height: no scaling, no hideAd";
    frames(2);
    EXPECT_EQ(server.hits("/quenfy_extra/universal/back_exit.xml"), 1) << "the promotion's own request";
}

TEST_F(ExitMenuTest, BackOpensAndClosesAndTouchComesBackHalfASecondLater) {
    build();
    toJava.clear();
    back();
    EXPECT_TRUE(dialog->dialogShown);
    EXPECT_FALSE(store().getBoolForKey("touchState"));
    EXPECT_FALSE(menu->isEnabled());
    advance(1);
    back();
    EXPECT_FALSE(dialog->dialogShown);
    EXPECT_TRUE(menu->isEnabled());
    // 0.4 s is still inside the half second and the next 0.1 s completes it, which brackets the
    // moment of unlocking.
    advance(0.4);
    EXPECT_FALSE(store().getBoolForKey("touchState"));
    advance(0.1);
    EXPECT_TRUE(store().getBoolForKey("touchState"));
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd@0", "showAd@1"}));
}

TEST_F(ExitMenuTest, OpeningAgainCancelsThePendingReopeningSoTheLockStaysClosed) {
    build();
    back();
    advance(0.2);
    back();
    advance(0.2);
    back(); // the third press, within half a second of the second
    ASSERT_TRUE(dialog->dialogShown);
    // The second press set an unlock due 0.5 s later and the third came after 0.2 s. A full second
    // passes that due time, so an unlock still pending would show.
    advance(1);
    EXPECT_FALSE(store().getBoolForKey("touchState")) << "the screen under the dialog stays locked";
    back();
    advance(0.5);
    EXPECT_TRUE(store().getBoolForKey("touchState"));
}

TEST_F(ExitMenuTest, OnTheMainMenuClosingShowsThenHidesTheBannerAndLeavesTheScreenUnscaled) {
    store().setBoolForKey("isOnMain", true);
    store().setBoolForKey("scaleY", true);
    store().setIntegerForKey("adData", 64);
    build();
    back();
    // Drops the calls made by building and opening, leaving only those of the close.
    toJava.clear();
    back();
    // The second showAd is the banner scaling's own, as a banner height is known.
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"showAd@0", "showAd@0", "hideAd@0"}));
    EXPECT_EQ(host->getScaleY(), 1.0);
}

TEST_F(ExitMenuTest, NoClosesAndYesEndsTheGame) {
    build();
    back();
    advance(0.5);
    tap(dialog->panel.noButton);
    EXPECT_FALSE(dialog->dialogShown);
    back();
    advance(0.5);
    tap(dialog->panel.yesButton);
    EXPECT_TRUE(engine::Director::getInstance().isEnding());
}

TEST_F(ExitMenuTest, ThePromotionalDialogPicksATilePairEachTimeAndOpensItsStorePage) {
    // All three values must be in place before build, which decides there between the promotional
    // and the default dialog.
    store().setBoolForKey("downloadExitImageComplete", true);
    store().setStringForKey("rulesExitMetaResponce", kList);
    store().setStringForKey("exitImagePath", DAWN_BINARY_DIR "/assets/home.png");
    build();
    EXPECT_TRUE(dialog->dialogPending);
    ASSERT_TRUE(until([&] { return !dialog->dialogPending; }));
    ASSERT_NE(dialog->panel.exitAd[0], nullptr);
    ASSERT_NE(dialog->panel.rateButton, nullptr);
    EXPECT_EQ(dialog->panel.exitAppIds, (std::array<std::string, 4>{"id0", "id1", "id2", "id3"}));
    bool sawPairOne = false;
    // Which pair comes up differs from one opening to the next, so the dialog is opened up to 20
    // times until pair one has been seen.
    for (int i = 0; i < 20 && !sawPairOne; ++i) {
        back();
        advance(0.5);
        if (dialog->panel.adPair == 1) {
            sawPairOne = true;
            // Pair one is the second row of the picture, hence y 200, and its first tile stands
            // for the third id in the list, id2.
            EXPECT_EQ(dialog->panel.exitAd[0]->getTextureRect(), (engine::Rect{0, 200, 200, 200}));
            tap(dialog->panel.exitAd[0]);
            EXPECT_EQ(urlsOpened().back(), "market://details?id=id2");
        } else {
            // The other pair is the top row, and its second tile starts at x 200.
            EXPECT_EQ(dialog->panel.exitAd[1]->getTextureRect(), (engine::Rect{200, 0, 200, 200}));
            tap(dialog->panel.rateButton);
            EXPECT_EQ(urlsOpened().back(), "market://details?id=com.quenfy.Dawnmeadow");
        }
        EXPECT_FALSE(dialog->dialogShown);
        // Lets the half-second unlock after closing run out before the next press opens the dialog
        // again.
        advance(0.5);
    }
    EXPECT_TRUE(sawPairOne);
}

TEST_F(ExitMenuTest, AFailedListRequestGivesTheDefaultDialog) {
    // Replaces the list served by SetUp with a 404, so the pending dialog has to settle without
    // any ids and shows no rate button.
    server.serve("/quenfy_extra/universal/back_exit.xml", "gone", 404);
    store().setBoolForKey("downloadExitImageComplete", true);
    build();
    ASSERT_TRUE(until([&] { return !dialog->dialogPending; }));
    EXPECT_EQ(dialog->panel.rateButton, nullptr);
    EXPECT_NE(dialog->panel.noButton, nullptr);
}

} // namespace
