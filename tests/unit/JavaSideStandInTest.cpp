#include "GameFixture.h"

#include "runner/JavaSideStandIn.h"

#include "engine/core/Sprite.h"
#include "engine/input/KeyboardListener.h"
#include "engine/platform/JavaBridge.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using engine::Vec2;
using Phase = engine::EventDispatcher::TouchPhase;

namespace {

// The stand-in on the built pack: its advertisements are the pack's pictures, and the close
// button is where a finger closes the interstitial.
class JavaSideStandInTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        settings.closeAdByItself = false;
        standIn.emplace(settings);
        standIn->install();
        engine::JavaBridge::setReceiver([this](const std::string& json) { received.push_back(json); });
    }
    void TearDown() override {
        engine::JavaBridge::setReceiver(nullptr);
        standIn->uninstall();
        GameFixture::TearDown();
    }
    // The sprites showing a picture, anywhere in the overlay, that are shown.
    std::vector<engine::Sprite*> shown(const std::string& picture) const {
        std::vector<engine::Sprite*> out;
        std::function<void(engine::Node*, bool)> walk = [&](engine::Node* n, bool visible) {
            // The flag is passed down by value, so a hidden node hides everything below it while
            // its siblings are judged on their own.
            visible = visible && n->isVisible();
            auto* s = dynamic_cast<engine::Sprite*>(n);
            if (visible && s && s->getPictureName() == picture) {
                out.push_back(s);
            }
            for (const auto& c : n->getChildren()) {
                walk(c.get(), visible);
            }
        };
        walk(engine::Director::getInstance().getOverlay(), true);
        return out;
    }
    // Sends a press and a lift at one point with no frame between. The touch takes the point
    // twice, first with y counted down from the top of the 640-high screen and then as given, with
    // y counted up.
    void tap(Vec2 at) {
        engine::Touch t(1, {at.x, 640 - at.y}, at);
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(Phase::Began, t);
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(Phase::Ended, t);
    }

    runner::JavaSideStandIn::Settings settings;
    std::optional<runner::JavaSideStandIn> standIn;
    std::vector<std::string> received;
};

TEST_F(JavaSideStandInTest, TheInterstitialIsThePacksPictureAndItsRoundButtonClosesIt) {
    standIn->receive(R"({"calling_method_name":"loadAdMobInterstitial"})");
    advance(0.6);
    ASSERT_EQ(shown("JavaSide/interstitial.png").size(), 1u);
    std::vector<engine::Sprite*> close = shown("JavaSide/close.png");
    ASSERT_EQ(close.size(), 1u);
    engine::Rect box = close[0]->getBoundingBox();
    EXPECT_EQ(box.center(), (Vec2{905, 585}));
    EXPECT_NEAR(box.size.width, 70, 1e-9);
    // The button is 70 wide around x 905, so it reaches from 870 to 940, and x 600 is well outside
    // it.
    tap({600, 300});
    EXPECT_TRUE(received.empty()) << "a tap on the advertisement itself closes nothing";
    tap(box.center());
    EXPECT_EQ(received, (std::vector<std::string>{R"({"calling_method_name":"onCloseReturn"})"}));
    EXPECT_TRUE(shown("JavaSide/interstitial.png").empty());
}

// As on the phone, where the advertisement is an activity of its own: the back key closes it
// and the game under it hears no key; with the advertisement gone, keys reach the game again.
TEST_F(JavaSideStandInTest, TheBackKeyClosesTheInterstitialAndTheGameHearsNoKey) {
    std::vector<std::string> heard;
    auto keys = engine::KeyboardListener::create();
    keys->onKeyPressed = [&](engine::KeyCode k, engine::Event*) {
        heard.push_back("down " + std::to_string(int(k)));
    };
    keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) {
        heard.push_back("up " + std::to_string(int(k)));
    };
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.addEventListenerWithFixedPriority(std::move(keys), 3);

    for (engine::KeyCode back : {engine::KeyCode::Back, engine::KeyCode::Backspace}) {
        SCOPED_TRACE(int(back));
        received.clear();
        standIn->receive(R"({"calling_method_name":"loadAdMobInterstitial"})");
        advance(0.6);
        ASSERT_EQ(shown("JavaSide/interstitial.png").size(), 1u);
        // The press must do nothing visible. If it closed the advertisement, the release that
        // follows would find it gone and reach the game as a stray key.
        events.dispatchKey(back, true);
        EXPECT_TRUE(received.empty()) << "closed when the key is let go";
        events.dispatchKey(back, false);
        EXPECT_EQ(received, (std::vector<std::string>{R"({"calling_method_name":"onCloseReturn"})"}));
        EXPECT_TRUE(shown("JavaSide/interstitial.png").empty());
        EXPECT_TRUE(heard.empty());
    }
    events.dispatchKey(engine::KeyCode::Back, true);
    events.dispatchKey(engine::KeyCode::Back, false);
    // The number is the integer value of KeyCode::Back. Both halves of the key arrive once no
    // interstitial is up.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 6", "up 6"}));
}

TEST_F(JavaSideStandInTest, TheBannerPictureTakesTheStripsHeightAlongTheTop) {
    struct Case {
        int height;
        double scale;
    };
    // The picture is scaled by the strip's height over 90, so 45 gives 0.5. Its middle lies half a
    // strip below the top edge: 640 - 45 = 595 for the first case and 640 - 22.5 = 617.5 for the
    // second.
    for (const Case& c : {Case{90, 1.0}, Case{45, 0.5}}) {
        SCOPED_TRACE(c.height);
        settings.bannerHeight = c.height;
        standIn->uninstall();
        standIn.emplace(settings);
        standIn->install();
        standIn->receive(R"({"calling_method_name":"loadAdMobBanner"})");
        standIn->receive(R"({"calling_method_name":"showAd"})");
        std::vector<engine::Sprite*> banner = shown("JavaSide/banner.png");
        ASSERT_EQ(banner.size(), 1u);
        EXPECT_NEAR(banner[0]->getScale(), c.scale, 1e-9);
        // The position is turned into world coordinates through the parent, so the check holds
        // wherever the banner's parent is placed.
        EXPECT_EQ(banner[0]->getParent()->convertToWorldSpace(banner[0]->getPosition()),
                  (Vec2{480, 640 - c.height / 2.0}));
        standIn->receive(R"({"calling_method_name":"hideAd"})");
        EXPECT_TRUE(shown("JavaSide/banner.png").empty());
    }
}

// --ads off silences the advertisements only: a photo still lands in the gallery.
TEST_F(JavaSideStandInTest, WithoutAdsPhotosAreStillSavedAndNoAdIsAnswered) {
    settings.answer = false;
    settings.dataDir = dir.string();
    standIn->uninstall();
    standIn.emplace(settings);
    standIn->install();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string writable = files.getWritablePath();
    // The photo is looked for in the writable path, which is pointed at the test's own directory
    // for the length of the call. The old path is kept because FileUtils is shared with other
    // tests.
    files.setWritablePath(dir.string() + "/");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before savePhoto looks for it.
    std::ofstream(dir / "GalleryImageName.png") << "photo";

    standIn->receive(R"({"calling_method_name":"savePhoto"})");
    for (const char* ad : {"loadAdMobBanner", "requestAdMobInterstitial", "loadAdMobInterstitial"}) {
        standIn->receive(std::string(R"({"calling_method_name":")") + ad + "\"}");
    }
    // Longer than the 0.6 s after which the other tests find an interstitial on the screen, so a
    // wrongly shown one would be seen.
    advance(1);
    files.setWritablePath(writable);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Gallery" / "photo-0001.png"));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(shown("JavaSide/interstitial.png").empty());
}

} // namespace
