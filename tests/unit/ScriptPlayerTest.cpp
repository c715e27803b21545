#include "EngineFixture.h"

#include "engine/platform/Platform.h"
#include "engine/services/EventLog.h"
#include "engine/services/SettingsStore.h"
#include "runner/ScriptHooks.h"
#include "runner/ScriptParser.h"
#include "runner/ScriptPlayer.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
using runner::ScriptPlayer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Records what the player hands in, with the frame it arrives in.
class RecordingPlatform : public Platform {
public:
    bool init() override { return true; }
    Size getFrameSize() const override { return {960, 640}; }
    int run(Application&) override { return 0; }
    void injectTouch(EventDispatcher::TouchPhase phase, Vec2 at) override {
        // Indexed by the phase's number, so the order here must be that of TouchPhase.
        static const char* names[] = {"down", "move", "up", "cancel"};
        char buf[96];
        std::snprintf(buf, sizeof buf, "%llu %s %g %g", frame(), names[int(phase)], at.x, at.y);
        sent.push_back(buf);
    }
    void injectKey(KeyCode key) override {
        sent.push_back(std::to_string(frame()) + " key " + std::to_string(int(key)));
    }
    void injectAcceleration(const Acceleration& a) override {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%llu tilt %g %g %g", frame(), a.x, a.y, a.z);
        sent.push_back(buf);
    }
    engine::Status saveScreenshot(const std::string& path) override {
        sent.push_back(std::to_string(frame()) + " shot " + path);
        // One file name is set apart to fail, so that a script can run into a screenshot that
        // cannot be written.
        return path != "bad.png" ? engine::Status::success() : engine::Status::failure("no room");
    }

    // The frame that the input will be delivered in.
    static unsigned long long frame() { return Director::getInstance().getFrameCount() + 1; }

    std::vector<std::string> sent;
};

class ScriptPlayerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EventLog::getInstance().clear();
    }
    // The bridge hook a test sets captures that test's local variables by reference, so it must
    // not outlive the test. Keeping is switched off again because some tests turn it on and the
    // long run relies on its being off.
    void TearDown() override {
        EventLog::getInstance().setKeep(false);
        EventLog::getInstance().clear();
        runner::ScriptHooks::setBridge(nullptr);
        EngineFixture::TearDown();
    }

    // Plays the script to its end, as the platform would: the hook, then the frame.
    int play(const std::string& text, int maxFrames = 10000) {
        runner::ScriptParser parser;
        auto script = parser.parse(text);
        EXPECT_TRUE(script) << parser.error().message();
        // Replaces the player of any earlier call; it stays in the member afterwards so that a
        // test can still ask for getFailure().
        player.emplace(std::move(*script), platform);
        Director& d = Director::getInstance();
        // The limit stops a script that never ends; the check for isFinished() below then fails
        // instead of the test hanging.
        for (int i = 0; i < maxFrames && !d.isEnding(); ++i) {
            player->frame();
            // The hook itself ends the director when the script is done. Leaving here keeps one
            // more frame from running, which would upset the frame counts that tests compare.
            if (d.isEnding()) {
                break;
            }
            d.mainLoop(kFrame);
        }
        EXPECT_TRUE(player->isFinished());
        return player->getStatus();
    }

    // Adds a node centred on the given point of its parent's space. The parent owns it; the
    // returned pointer is only for setting it up further.
    Node* named(Node* parent, const char* name, Vec2 at, Size size) {
        auto n = Node::create();
        n->setName(name);
        n->setAnchorPoint({0.5, 0.5});
        n->setContentSize(size);
        n->setPosition(at);
        return parent->addChild(std::move(n));
    }

    RecordingPlatform platform;
    std::optional<ScriptPlayer> player;
};

TEST_F(ScriptPlayerTest, TouchesGoOneAFrameAndWaitsCountWholeFrames) {
    // At 30 frames a second, wait 0.1 takes frames 3 to 5, so the next touch goes out in frame 6.
    // A tap takes two frames, one down and one up. wait 0.01 is less than half a frame and adds
    // none, so the key follows the cancel directly.
    EXPECT_EQ(play("down 1 2\nmove 3 4\nwait 0.1\nup 5 6\ntap 7 8\ncancel 9 9\nwait 0.01\nkey back\n"
                   "key backspace\ntilt 0 0.5 -1\n"),
              0);
    EXPECT_THAT(platform.sent, ElementsAre("1 down 1 2", "2 move 3 4", "6 up 5 6", "7 down 7 8", "8 up 7 8",
                                           "9 cancel 9 9", "10 key 6", "11 key 7", "12 tilt 0 0.5 -1"));
    // The script ends at the start of the frame after the last command's frame.
    EXPECT_EQ(Director::getInstance().getFrameCount(), 12u);
}

TEST_F(ScriptPlayerTest, TapNodeDragAndRubUseNodeCentresOnScreen) {
    Node* panel = named(layer, "panel", {200, 100}, {100, 100});
    panel->setScale(2);
    named(panel, "ok", {10, 20}, {20, 10});
    named(layer, "bin", {800, 300}, {50, 50});
    // The panel, 200 points wide and high once scaled, has its corner at (100, 0), so ok lies at
    // (100 + 2 * 10, 0 + 2 * 20) = (120, 40). The drag covers (700, 200) in four equal moves of
    // (175, 50). The rub first moves onto the bin's centre, then makes its three moves 6 points to
    // either side in turn, and lifts at the centre. It also finds ok by its bare name, though ok
    // is a child of panel.
    EXPECT_EQ(play("tap-node panel/ok\ndrag 100 100 to bin steps 4\nrub ok over bin moves 3\n"), 0);
    // ok's centre in panel space is (10, 20); panel scales by 2 about its centre (200, 100).
    EXPECT_THAT(platform.sent,
                ElementsAre("1 down 120 40", "2 up 120 40", "3 down 100 100", "4 move 275 150",
                            "5 move 450 200", "6 move 625 250", "7 move 800 300", "8 up 800 300",
                            "9 down 120 40", "10 move 800 300", "11 move 806 300", "12 move 794 300",
                            "13 move 806 300", "14 up 800 300"));
}

// A finger touches only what is shown, where it is on screen.
TEST_F(ScriptPlayerTest, NodesNoFingerCanReachFailAndOnesPartlyOffScreenAreTouchedOnScreen) {
    struct Case {
        const char* script;
        int status;
        const char* result; // the failure, or the first touch sent
    } cases[] = {
        {"tap-node panel/yes\n", 1, "script:1: panel/yes is hidden"},
        {"tap-node shut\n", 1, "script:1: shut is hidden"},
        {"drag 10 10 to panel/yes\n", 1, "script:1: panel/yes is hidden"},
        {"drag away to 10 10\n", 1, "script:1: away is off screen"},
        {"rub edge over away\n", 1, "script:1: away is off screen"},
        {"tap-node flat\n", 1, "script:1: flat has no size on screen"},
        {"tap-node edge\n", 0, "1 down 935 600"},
        {"drag edge to 10 10 steps 1\n", 0, "1 down 935 600"},
    };
    for (const Case& c : cases) {
        // Each case needs its own director, since the script before it has ended the last one.
        EngineFixture::SetUp();
        Node* panel = named(layer, "panel", {480, 320}, {400, 300});
        // Only the parent is hidden: yes is visible in itself, but must count as hidden because of
        // the panel.
        panel->setVisible(false);
        named(panel, "yes", {100, 100}, {80, 40});
        named(layer, "shut", {300, 300}, {50, 50})->setVisible(false);
        // Spans 1150 to 1250 across, wholly beyond the 960-point width.
        named(layer, "away", {1200, 300}, {100, 100});
        named(layer, "flat", {300, 300}, {100, 100})->setScale(0);
        // 910..1010 across and 560..680 up: the part on screen is 910..960 by 560..640.
        named(layer, "edge", {960, 620}, {100, 120});
        // The centre of edge's visible part is ((910 + 960) / 2, (560 + 640) / 2) = (935, 600),
        // where the node's own centre, x = 960, lies right on the screen's edge. The list is
        // emptied so that at(0) below is this case's first touch.
        platform.sent.clear();
        EXPECT_EQ(play(c.script), c.status) << c.script;
        EXPECT_EQ(c.status ? player->getFailure() : platform.sent.at(0), c.result) << c.script;
    }
}

TEST_F(ScriptPlayerTest, WaitForMatchesOnlyEventsLoggedFromItsStart) {
    EventLog& log = EventLog::getInstance();
    // Keeping is on, so the early event is still in the log when the wait starts; it must be
    // passed over because of when it was logged, not because it is gone.
    log.setKeep(true);
    log.emit("log", {{"text", "early"}});
    layer->scheduleOnce([&](double) { log.emit("log", {{"text", "late one"}, {"n", 3}}); }, 1.0, "later");
    EXPECT_EQ(play("wait-for log text=early within 0.5\n"), 1);
    EXPECT_EQ(player->getFailure(), "script:1: no log text=early event within 0.5 s");
    // Fifteen frames ran, and the check after the fifteenth failed.
    EXPECT_EQ(Director::getInstance().getFrameCount(), 15u);
}

TEST_F(ScriptPlayerTest, WaitForGoesOnInTheFrameAfterTheEvent) {
    EventLog& log = EventLog::getInstance();
    log.setKeep(true);
    layer->scheduleOnce([&](double) { log.emit("log", {{"text", "late one"}, {"n", 3}}); }, 1.0, "later");
    // The event comes in frame 30, at 1.0 s, and the hook sees it before frame 31, which is the
    // one the tap goes down in. Both fields have to match, and the number 3 is matched by the text
    // "3".
    EXPECT_EQ(play("wait-for log text=\"late one\" n=3 within 2\ntap 1 1\n"), 0);
    const auto& entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_DOUBLE_EQ(entries[0].t, 1.0);
    EXPECT_THAT(platform.sent, ElementsAre("31 down 1 1", "32 up 1 1"));
}

// A child may leave the game running for days under a script: what it waits on is seen as
// it is logged, and nothing of it is kept.
TEST_F(ScriptPlayerTest, ALongRunWaitsOnEventsWithoutKeepingThem) {
    EventLog& log = EventLog::getInstance();
    int n = 0;
    // An interval of 0 fires in every frame, so n counts frames: the first wait takes 600, and
    // n=900 comes well within the 600 that follow. The last wait needs a tick logged after its own
    // start, which is why n must end above 900.
    layer->schedule([&](double) { log.emit("log", {{"text", "tick"}, {"n", ++n}}); }, 0, "ticks");
    EXPECT_EQ(play("wait 20\nwait-for log n=900 within 20\nwait-for log text=tick within 1\n"), 0);
    EXPECT_GT(n, 900);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ScriptPlayerTest, ExpectationsFailWithTheirLine) {
    struct Case {
        const char* script;
        int status;
        const char* failure;
    } cases[] = {
        {"expect-screen Splash\nexpect-visible shown\nexpect-hidden bg/home\n", 0, ""},
        {"wait 1\n\nexpect-screen MainMenu\n", 1,
         "script:3: expected screen MainMenu, the running screen is Splash"},
        {"expect-visible bg/home\n", 1, "script:1: expected bg/home to be visible"},
        {"expect-hidden shown\n", 1, "script:1: expected shown to be hidden"},
        {"expect-hidden bg/nowhere\n", 1, "script:1: no node bg/nowhere on the running screen"},
        {"tap-node nowhere\n", 1, "script:1: no node nowhere on the running screen"},
        {"drag 1 1 to nowhere\n", 1, "script:1: no node nowhere on the running screen"},
        {"screenshot bad.png\n", 1, "script:1: screenshot: could not write bad.png: no room"},
        {"bridge {}\n", 1, "script:1: bridge: no receiver is registered for bridge messages"},
        {"quit\nexpect-screen Nope\n", 0, ""},
    };
    for (const Case& c : cases) {
        // A fresh director and scene for each script.
        EngineFixture::SetUp();
        Node* bg = named(layer, "bg", {480, 320}, {960, 640});
        named(bg, "home", {10, 10}, {5, 5})->setVisible(false);
        named(bg, "shown", {10, 10}, {5, 5});
        // The name that expect-screen compares with, and that its failure message quotes.
        scene->setName("Splash");
        EXPECT_EQ(play(c.script), c.status) << c.script;
        EXPECT_EQ(player->getFailure(), c.failure) << c.script;
    }
}

TEST_F(ScriptPlayerTest, BridgeHandsTheTextToTheGame) {
    std::vector<std::string> got;
    runner::ScriptHooks::setBridge([&](const std::string& json) { got.push_back(json); });
    // The second message is not JSON and still has to arrive: the player passes the text on
    // without looking into it.
    EXPECT_EQ(play("bridge {\"calling_method_name\":\"x\"}\nbridge not json\n"), 0);
    EXPECT_THAT(got, ElementsAre("{\"calling_method_name\":\"x\"}", "not json"));
}

TEST_F(ScriptPlayerTest, ExpectSettingReadsTheLastWriteOfTheRun) {
    EventLog& log = EventLog::getInstance();
    // All three writes fall in one frame, at 0.1 s, before the wait is over. The later write of
    // touchState has to win over the earlier one, and the stored bool and number are compared by
    // their text.
    layer->scheduleOnce(
        [&](double) {
            log.emit("setting", {{"key", "touchState"}, {"value", false}});
            log.emit("setting", {{"key", "touchState"}, {"value", true}});
            log.emit("setting", {{"key", "bannerHeight"}, {"value", 50}});
        },
        0.1, "write");
    EXPECT_EQ(play("wait 0.2\nexpect-setting touchState true\nexpect-setting bannerHeight 50\n"
                   "expect-setting bannerHeight 51\n"),
              1);
    EXPECT_EQ(player->getFailure(), "script:4: expected setting bannerHeight = 51, it is 50");
}

TEST_F(ScriptPlayerTest, ExpectSettingComparesTheStoredValueWhateverItsType) {
    char dir[] = "/tmp/script-settings-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    SettingsStore& store = SettingsStore::getInstance();
    ASSERT_TRUE(store.open(dir));
    store.setBoolForKey("touchState", true);
    store.setIntegerForKey("bannerHeight", 0);
    store.setStringForKey("exitList", "a b");
    store.setStringForKey("empty", "");
    // The values were stored before play() created the player, so it has to get them from the
    // store rather than from writes it saw logged. A stored 0 equals "0", but a key that was never
    // set must fail as not set instead of passing as a default of 0.
    EXPECT_EQ(play("expect-setting touchState true\nexpect-setting bannerHeight 0\n"
                   "expect-setting exitList \"a b\"\nexpect-setting empty \"\"\nexpect-setting missing 0\n"),
              1);
    EXPECT_EQ(player->getFailure(), "script:5: expected setting missing = 0, it is not set");
    // Closed before its directory is removed, so that the shared store does not go on using a
    // place that is gone.
    store.close();
    std::filesystem::remove_all(dir);
}

} // namespace
