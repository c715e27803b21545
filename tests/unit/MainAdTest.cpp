/*
 * Exercises the promotion panel, which combines a privacy panel, a promotion picture, a cycling
 * thumbnail and an exit panel behind one touch lock. Tests put rules, flags and picture paths in
 * the store, build the panel, and then play the network's part by calling its completions
 * directly. After that they move time on, send keys and taps, and read the results from the event
 * log, the messages sent to Java and the stored touchState. The order matters: the store is filled
 * before the build, and the mark is set just before the action under test.
 */
#include "GameFixture.h"

#include "game/promotion/mainAd.h"

#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpResponse.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::KeyCode;
using engine::Vec2;
using Phase = engine::EventDispatcher::TouchPhase;

namespace {

const std::string kPromo = std::string(DAWN_SOURCE_DIR) + "/tests/fixtures/promo/promo/";
// Fields are split by bars and the four newApps by commas. An app's place in the list is the index
// of its tile on the sheet, so tile 3 opens com.a.three.
const char* const kRules = "promoSwitch=on|policySwitch=off|useCase=2|load=3|show=1|"
                           "newApps=com.a.zero,com.a.one,com.a.two,com.a.three|newAppsImage=/t.png|"
                           "promoApp=com.a.promo|promoImage=/ad.png";
// The ids go in pairs, one pair in view at a time: pair 0 is zero and one, pair 1 is two and
// three, the left tile being the even one.
const char* const kExitList = "<ids>com.x.zero,com.x.one,com.x.two,com.x.three</ids><img>/exit.png</img>";

// The panel on the fixture layouts, over a plain host layer with a menu. Requests the
// panel sends are dropped; the tests answer them by calling the completions.
class MainAdTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        useFixtureAssets("menu");
        hostMenu = layer->addChild(engine::Menu::create());
        // Only the status is set. The rules and exit list the panel acts on come from the store,
        // so a test must store them before handing this over.
        ok.responseCode = 200;
    }
    void TearDown() override {
        engine::HttpClient::getInstance().shutdown();
        GameFixture::TearDown();
    }

    mainAd* build() {
        // An older panel is removed first; otherwise two would hear the same key and each add to
        // the log. The shutdown after creation discards the requests it has just sent, so only a
        // test's own call can answer.
        if (panel) {
            panel->removeFromParent();
        }
        panel = layer->addChild(mainAd::createmainAd(hostMenu, layer), 30);
        engine::HttpClient::getInstance().shutdown();
        built = now();
        return panel;
    }
    void key(KeyCode code = KeyCode::Back) {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(code, false);
    }
    void tap(Vec2 at) {
        // The first point has y measured from the top of a 640 high screen, the second from the
        // bottom: y 490 becomes 150 in the first. No frame passes here, so effects that come a
        // frame later need frames(1).
        engine::Touch t(0, {at.x, 640 - at.y}, at);
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(Phase::Began, t);
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(Phase::Ended, t);
    }
    // Marks the log so that later checks see only what follows.
    void mark() {
        logMark = engine::EventLog::getInstance().entries().size();
        javaMark = toJava.size();
    }
    // "name" of each animation played since the mark; "name@seconds" with times.
    std::vector<std::string> anims(bool withTimes = false) const {
        std::vector<std::string> out;
        const auto& entries = engine::EventLog::getInstance().entries();
        for (std::size_t i = logMark; i < entries.size(); ++i) {
            if (entries[i].ev == "anim") {
                std::string name = engine::EventLog::toText(*entries[i].find("name"));
                if (withTimes) {
                    char at[32];
                    // Times count from the build and are rounded to the nearest thirtieth of a
                    // second: 0.11 s times 30 is 3.3, rounded to 3, which prints as @0.1.
                    std::snprintf(at, sizeof at, "@%.4g", std::round((entries[i].t - built) * 30) / 30);
                    name += at;
                }
                out.push_back(name);
            }
        }
        return out;
    }
    std::vector<std::string> opened() const {
        std::vector<std::string> out;
        const auto& entries = engine::EventLog::getInstance().entries();
        for (std::size_t i = logMark; i < entries.size(); ++i) {
            if (entries[i].ev == "open-url") {
                out.push_back(engine::EventLog::toText(*entries[i].find("url")));
            }
        }
        return out;
    }
    bool hideAdSinceMark() const {
        for (std::size_t i = javaMark; i < toJava.size(); ++i) {
            // The quotes are part of the search, so a longer name that merely contains hideAd does
            // not match.
            if (toJava[i].second.find("\"hideAd\"") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // A missing key reads as open, so a test sees the lock closed only after something wrote
    // false.
    bool touchOpen() { return store().getBoolForKey("touchState", true); }

    engine::Menu* hostMenu = nullptr;
    mainAd* panel = nullptr;
    engine::HttpResponse ok;
    double built = 0;
    // Both start at 0, so without a mark the checks cover the log from its beginning.
    std::size_t logMark = 0, javaMark = 0;
};

TEST_F(MainAdTest, OfflineStartBringsThePrivacyPanelInAfterATenth) {
    build();
    EXPECT_TRUE(store().getBoolForKey("isAdShowing"));
    EXPECT_FALSE(panel->privacyButton->isVisible());
    EXPECT_FALSE(panel->adNode->isVisible());
    EXPECT_FALSE(panel->thumbNode->isVisible());
    advance(1);
    EXPECT_EQ(anims(true), (std::vector<std::string>{"policyInComing@0.1"}));
    ASSERT_TRUE(panel->exitPanel.loaded());
    EXPECT_EQ(panel->exitPanel.yesButton->getParent(), panel->exitPanel.textNode);
}

// The back presses that close the privacy panel before the exit panel opens: one with the
// default exit layout, two with the promotional one.
TEST_F(MainAdTest, BackClosesThePrivacyPanelThenOpensTheExitPanel) {
    struct Case {
        const char* name;
        bool promotionalExit;
        int privacyPresses;
    };
    for (const Case& c : {Case{"offline", false, 1}, Case{"promotional exit layout", true, 2}}) {
        SCOPED_TRACE(c.name);
        store().setBoolForKey("downloadExitImageComplete", c.promotionalExit);
        store().setStringForKey("rulesExitMetaResponce", kExitList);
        store().setStringForKey("exitImagePath", kPromo + "exit.png");
        build();
        if (c.promotionalExit) {
            panel->onExitListAnswered(nullptr, &ok);
            ASSERT_NE(panel->exitPanel.exitAd[0], nullptr);
            EXPECT_EQ(panel->exitPanel.exitAppIds[2], "com.x.two");
        }
        advance(1);
        // The second press of the promotional case finds the privacy panel already gone, yet it
        // plays policyOutGoing again and still does not open the exit panel.
        for (int i = 0; i < c.privacyPresses; ++i) {
            mark();
            key();
            EXPECT_EQ(anims(), (std::vector<std::string>{"policyOutGoing"})) << "press " << i;
            EXPECT_FALSE(panel->shown(mainAd::Panel::Exit));
            EXPECT_FALSE(touchOpen());
            advance(0.5);
            EXPECT_TRUE(touchOpen()) << "reopens half a second later";
            EXPECT_FALSE(store().getBoolForKey("isAdShowing"));
        }
        mark();
        key();
        EXPECT_EQ(anims(), (std::vector<std::string>{"exitIn", "policyOutGoing"}));
        EXPECT_TRUE(panel->shown(mainAd::Panel::Exit));
        EXPECT_TRUE(hideAdSinceMark());
        EXPECT_FALSE(touchOpen());
        // Twice the half second after which the earlier presses reopened the lock, so a stray
        // reopening would show.
        advance(1);
        EXPECT_FALSE(touchOpen()) << "stays locked while the exit panel is up";
    }
}

TEST_F(MainAdTest, KeyRulesTakeTheFirstThatApplies) {
    using Panel = mainAd::Panel;
    struct Case {
        const char* name;
        // Builds the panel and brings it to the state the press meets.
        std::function<void()> setup;
        Panel top;
        std::vector<std::string> anims;
        bool exitShown;
        bool hideAd;
        bool lockedAfterHalfASecond;
    };
    auto start = [this] {
        build();
        advance(1.2);
    };
    // The first press has taken the privacy panel away.
    auto privacyAway = [this, start] {
        start();
        key();
        advance(0.5);
    };
    const std::vector<Case> cases = {
        {"K1 promotion in view",
         [this] {
             store().setStringForKey("rulesMetaResponce", kRules);
             store().setBoolForKey("downloadAdImageComplete", true);
             store().setStringForKey("adImagePath", kPromo + "ad.png");
             build();
             panel->onHttpRequestCompleted(nullptr, &ok);
             advance(1.2);
         },
         Panel::Promotion,
         {"adOutGoing"},
         false,
         false,
         false},
        {"K1 needs a picture",
         [this, start] {
             start();
             // The node is made opaque but has no picture loaded, and opacity alone must not count
             // as a promotion in view: the privacy panel stays on top.
             panel->adNode->setOpacity(255);
         },
         Panel::Privacy,
         {"policyOutGoing"},
         false,
         false,
         false},
        {"K2 first privacy close", start, Panel::Privacy, {"policyOutGoing"}, false, false, false},
        {"K3 extra privacy close",
         [this] {
             store().setBoolForKey("downloadExitImageComplete", true);
             store().setStringForKey("rulesExitMetaResponce", kExitList);
             store().setStringForKey("exitImagePath", kPromo + "exit.png");
             build();
             panel->onExitListAnswered(nullptr, &ok);
             advance(1.2);
             // The first press uses up the ordinary close. The press under test is the extra one
             // the promotional layout brings, and top() still names the privacy panel though it
             // has gone.
             key();
             advance(0.5);
         },
         Panel::Privacy,
         {"policyOutGoing"},
         false,
         false,
         false},
        {"K4 opens", privacyAway, Panel::None, {"exitIn", "policyOutGoing"}, true, true, true},
        {"K4 with the privacy panel in view only closes it",
         [this, start] {
             // With the thumbnail flag set, top() reports None even though the privacy panel is
             // shown, so the press goes to the exit rule. That rule only sends the privacy panel
             // out, and the exit panel stays closed.
             store().setBoolForKey("downloadThumbImageComplete", true);
             start();
             ASSERT_TRUE(panel->shown(Panel::Privacy));
         },
         Panel::None,
         {"policyOutGoing"},
         false,
         false,
         false},
        {"K4 closes, off the main menu",
         [this, privacyAway] {
             privacyAway();
             // Opened by a direct call rather than a key, so the press under test is the one that
             // closes it.
             panel->open(Panel::Exit);
         },
         Panel::Exit,
         {"exitOut"},
         false,
         false,
         false},
        {"K4 closes on the main menu",
         [this, privacyAway] {
             // The one difference from the row above: on the main menu, closing also sends hideAd.
             store().setBoolForKey("isOnMain", true);
             privacyAway();
             panel->open(Panel::Exit);
         },
         Panel::Exit,
         {"exitOut"},
         false,
         true,
         false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The rows share one store, so the flags of the last row are cleared and the rules set
        // back to the text that stands for none.
        for (const char* flag : {"downloadAdImageComplete", "downloadThumbImageComplete",
                                 "downloadExitImageComplete", "isOnMain"}) {
            store().setBoolForKey(flag, false);
        }
        store().setStringForKey("rulesMetaResponce", "NULL");
        c.setup();
        EXPECT_EQ(panel->top(), c.top);
        mark();
        key(KeyCode::None);
        EXPECT_TRUE(anims().empty()) << "only the back keys act";
        key(i % 2 ? KeyCode::Backspace : KeyCode::Back);
        EXPECT_EQ(anims(), c.anims);
        EXPECT_EQ(panel->shown(Panel::Exit), c.exitShown);
        EXPECT_EQ(hideAdSinceMark(), c.hideAd);
        EXPECT_FALSE(touchOpen());
        advance(0.5);
        EXPECT_EQ(touchOpen(), !c.lockedAfterHalfASecond);
    }
}

// Whatever reopening an earlier press left pending, the lock stays closed while the exit
// panel is in view.
TEST_F(MainAdTest, TheLockStaysClosedWhileTheExitPanelIsInView) {
    struct Case {
        const char* name;
        // Each number is a wait followed by one press. Their count must be even, because presses
        // turn by turn close and open the exit panel and the test needs it open at the end.
        std::vector<double> pressesThenWaits;
    };
    for (const Case& c :
         {Case{"open, close, open again", {0.2, 0.2}}, Case{"privacy close, then open at once", {}},
          Case{"open, close, open, close, open", {0.1, 0.1, 0.1, 0.1}}}) {
        SCOPED_TRACE(c.name);
        build();
        advance(0.5); // the start's own reopening is still pending
        key();        // the privacy panel goes out; it reopens 0.5 s later
        advance(0.1);
        key(); // the exit panel comes in
        // For {0.2, 0.2} the exit panel opens at 0.6 s, closes at 0.8 s and opens again at 1.0 s.
        // The close has a reopening due at 1.3 s, which must not unlock touches under the panel
        // now in view.
        for (double gap : c.pressesThenWaits) {
            advance(gap);
            key();
        }
        ASSERT_TRUE(panel->shown(mainAd::Panel::Exit));
        advance(1.5);
        EXPECT_FALSE(touchOpen());
        key();
        advance(0.5);
        EXPECT_TRUE(touchOpen());
    }
}

TEST_F(MainAdTest, TheThumbnailCyclesItsTilesAndOpensTheOneInView) {
    store().setStringForKey("rulesMetaResponce", kRules);
    store().setBoolForKey("downloadThumbImageComplete", true);
    store().setStringForKey("newImagePath", kPromo + "thumbs.png");
    build();
    panel->onHttpRequestCompleted(nullptr, &ok);
    EXPECT_TRUE(panel->privacyButton->isVisible()) << "switch 1 on, switch 2 off";
    EXPECT_EQ(store().getIntegerForKey("load"), 3);
    ASSERT_TRUE(panel->thumbNode->isVisible());
    EXPECT_EQ(panel->thumbNode->getOpacity(), 255);
    EXPECT_EQ(panel->newAppsOverlay->getPosition(), (Vec2{75.9, 85.76}));
    auto tile = [&] { return panel->thumbNode->getTextureRect().origin; };
    EXPECT_EQ(tile(), (Vec2{0, 0}));
    std::vector<Vec2> seen;
    // Tile i lies at column i % 2, row i / 2, each 150 wide and high. Five steps from tile 0 end
    // on tile 1 at (150, 0).
    for (int i = 0; i < 5; ++i) {
        advance(0.7);
        seen.push_back(tile());
    }
    EXPECT_EQ(seen, (std::vector<Vec2>{{150, 0}, {0, 150}, {150, 150}, {0, 0}, {150, 0}}))
        << "top left, top right, bottom left, bottom right";
    EXPECT_EQ(panel->thumbNode->getContentSize().width, 150);
    // Two more steps of 0.7 s go from tile 1 to tile 3, the last app in the list.
    advance(1.4);
    ASSERT_EQ(panel->thumbFrame, 3);
    mark();
    tap({120, 120});
    frames(1);
    EXPECT_EQ(opened(), (std::vector<std::string>{"market://details?id=com.a.three"}));
    EXPECT_FALSE(touchOpen());
    advance(0.5);
    EXPECT_TRUE(touchOpen());
}

// A sheet that arrived but no start rules to name its tiles' apps (their request failed, or
// none are stored): the thumbnail stays out of sight and a tap where it lies opens nothing.
TEST_F(MainAdTest, AThumbnailWithoutItsStartRulesStaysHidden) {
    engine::HttpResponse notFound;
    notFound.responseCode = 404;
    struct Case {
        const char* name;
        const char* rules;
        const engine::HttpResponse* answer;
    };
    for (const Case& c :
         {Case{"request failed", kRules, &notFound}, Case{"no rules stored", "NULL", nullptr}}) {
        SCOPED_TRACE(c.name);
        store().setStringForKey("rulesMetaResponce", c.rules);
        store().setBoolForKey("downloadThumbImageComplete", true);
        store().setStringForKey("newImagePath", kPromo + "thumbs.png");
        build();
        if (c.answer) {
            panel->onHttpRequestCompleted(nullptr, c.answer);
        }
        EXPECT_FALSE(panel->thumbNode->isVisible());
        EXPECT_EQ(panel->thumbNode->getOpacity(), 0);
        key(); // the privacy panel away
        advance(1);
        mark();
        tap({120, 120});
        frames(1);
        EXPECT_TRUE(opened().empty());
        // An open lock shows that the tap was not taken by the hidden thumbnail, as a tap that
        // opens its link closes the lock for half a second.
        EXPECT_TRUE(touchOpen());
    }
}

TEST_F(MainAdTest, ARuleTableWithAPromotionBringsItInAndItsTapOpensThePromotedApp) {
    store().setStringForKey("rulesMetaResponce", kRules);
    store().setBoolForKey("downloadAdImageComplete", true);
    store().setStringForKey("adImagePath", kPromo + "ad.png");
    build();
    panel->onHttpRequestCompleted(nullptr, &ok);
    mark();
    advance(1);
    EXPECT_EQ(anims(), (std::vector<std::string>{"adIncoming"}));
    EXPECT_GT(panel->adNode->getOpacity(), 250);
    mark();
    tap({480, 320});
    EXPECT_EQ(anims(), (std::vector<std::string>{"adOutGoing"}));
    advance(0.5);
    EXPECT_EQ(opened(), (std::vector<std::string>{"market://details?id=com.a.promo"}));
    EXPECT_FALSE(store().getBoolForKey("isAdShowing"));
}

TEST_F(MainAdTest, TheExitPanelsLinksAndYesEndsTheDirector) {
    store().setBoolForKey("downloadExitImageComplete", true);
    store().setStringForKey("rulesExitMetaResponce", kExitList);
    store().setStringForKey("exitImagePath", kPromo + "exit.png");
    build();
    panel->onExitListAnswered(nullptr, &ok);
    advance(1);
    key(); // closes the privacy panel
    key(); // and once more, as the promotional layout allows
    advance(0.6);
    key();
    ASSERT_TRUE(panel->shown(mainAd::Panel::Exit));
    advance(0.5);
    // The left tile of the pair in view: the text node is at (480, 320), the tile at (-110, 170) in it.
    mark();
    tap({370, 490});
    EXPECT_FALSE(panel->shown(mainAd::Panel::Exit));
    EXPECT_TRUE(hideAdSinceMark()) << "a touch always hides the banner";
    frames(1);
    // Which pair is in view is not fixed here, so the expected app and the picture row both follow
    // adPair: pair 0 gives zero and y 0, pair 1 gives two and y 200.
    EXPECT_EQ(opened(),
              (std::vector<std::string>{"market://details?id=com.x." +
                                        std::string(panel->exitPanel.adPair == 0 ? "zero" : "two")}));
    EXPECT_EQ(panel->exitPanel.exitAd[0]->getTextureRect().origin,
              (Vec2{0, panel->exitPanel.adPair * 200.0}));
    advance(0.6);
    key();
    advance(0.5);
    EXPECT_FALSE(engine::Director::getInstance().isEnding());
    tap({360, 320});
    EXPECT_TRUE(engine::Director::getInstance().isEnding());
}

// The link opens the page on the promotion server, and only an absolute http(s) address.
TEST_F(MainAdTest, ThePrivacyLinkOpensThePageOnThePromoServer) {
    struct Case {
        const char* server;
        std::vector<std::string> opened;
    };
    // One slash joins server and page whether or not the server's address ends with one.
    for (const Case& c :
         {Case{"http://promo.test:8080/", {"http://promo.test:8080/PrivacyPolicy.php"}},
          Case{"https://promo.test", {"https://promo.test/PrivacyPolicy.php"}}, Case{"", {}}}) {
        SCOPED_TRACE(c.server);
        engine::HttpClient::getInstance().setBaseUrl(c.server);
        build();
        advance(1);
        ASSERT_FALSE(panel->privacyButton->isVisible());
        panel->privacyLink->setVisible(true);
        mark();
        tap({480, 300}); // the link's box in the modal's own space
        EXPECT_EQ(opened(), c.opened);
        // The link and the privacy panel go away after the tap in every case, also when no address
        // is opened.
        EXPECT_FALSE(panel->privacyLink->isVisible());
        EXPECT_FALSE(panel->shown(mainAd::Panel::Privacy));
        advance(0.2);
        EXPECT_TRUE(touchOpen());
    }
    // The client is shared by the whole process, so the address is cleared again for the tests
    // that follow.
    engine::HttpClient::getInstance().setBaseUrl("");
}

} // namespace
