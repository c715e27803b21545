#include "runner/JavaSideStandIn.h"

#include "runner/SolidRect.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <jansson.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using namespace engine::act;
using engine::Color3B;
using engine::Rect;

namespace runner {

namespace {
// The close button of the placeholder advertisement, in design space.
constexpr Rect kCloseButton{870, 550, 70, 70};
// The stand-in's pictures in the asset pack; without them it shows plain colours.
const char* const kInterstitialPicture = "JavaSide/interstitial.png";
const char* const kClosePicture = "JavaSide/close.png";
const char* const kBannerPicture = "JavaSide/banner.png";

// A picture centred on a point and scaled to fit a box; null if the pack lacks it.
std::unique_ptr<engine::Sprite> picture(const char* name, engine::Vec2 centre, engine::Size fit) {
    auto sprite = engine::Sprite::create(name);
    engine::Size size = sprite->getContentSize();
    // An empty size marks a picture that could not be loaded, and it would also make the scale
    // below divide by zero.
    if (size.width <= 0 || size.height <= 0) {
        return nullptr;
    }
    sprite->setAnchorPoint({0.5, 0.5});
    sprite->setPosition(centre);
    // The smaller ratio keeps the whole picture inside the box with its proportions: 1920 by 1080
    // in a box of 960 by 640 gives min(0.5, 0.59) = 0.5.
    sprite->setScale(std::min(fit.width / size.width, fit.height / size.height));
    return sprite;
}
} // namespace

JavaSideStandIn::JavaSideStandIn(Settings settings) : m_settings(std::move(settings)) {}

void JavaSideStandIn::install() {
    engine::Director& d = engine::Director::getInstance();
    auto overlay = engine::Node::create();
    m_overlay = overlay.get();
    engine::Size screen = d.getVisibleSize();
    // Cream and lilac, as the pictures are, should the pack lack them.
    auto banner = SolidRect::create({0, screen.height, screen.width, 1}, {255, 246, 233});
    banner->setVisible(false);
    m_banner = overlay->addChild(std::move(banner));

    auto ad = SolidRect::create({0, 0, screen.width, screen.height}, {214, 198, 245});
    if (auto art = picture(kInterstitialPicture, {screen.width / 2, screen.height / 2}, screen)) {
        ad->addChild(std::move(art));
    }
    if (auto close = picture(kClosePicture, kCloseButton.center(), kCloseButton.size)) {
        ad->addChild(std::move(close));
    } else {
        ad->addChild(SolidRect::create(kCloseButton, {232, 80, 91}));
    }
    ad->setVisible(false);
    m_interstitial = overlay->addChild(std::move(ad));

    d.setOverlay(std::move(overlay));
    d.getEventDispatcher().setTouchFilter([this](engine::EventDispatcher::TouchPhase phase,
                                                 const engine::Touch& t) { return filterTouch(phase, t); });
    d.getEventDispatcher().setKeyFilter(
        [this](engine::KeyCode key, bool pressed) { return filterKey(key, pressed); });
    engine::JavaBridge::setSender([this](const std::string& json) { receive(json); });
}

void JavaSideStandIn::uninstall() {
    engine::JavaBridge::setSender(nullptr);
    engine::Director& d = engine::Director::getInstance();
    d.getEventDispatcher().setTouchFilter(nullptr);
    d.getEventDispatcher().setKeyFilter(nullptr);
    d.setOverlay(nullptr);
    m_overlay = m_banner = m_interstitial = nullptr;
}

void JavaSideStandIn::receive(const std::string& json) {
    if (!m_overlay) {
        return;
    }
    json_error_t error;
    json_t* root = json_loads(json.c_str(), 0, &error);
    const char* name = json_string_value(json_object_get(root, "calling_method_name"));
    std::string method = name ? name : "";
    json_decref(root);

    // Without advertisements the gallery still takes photos.
    if (method == "savePhoto") {
        savePhoto();
    } else if (!m_settings.answer) {
        return;
    } else if (method == "loadAdMobBanner") {
        m_bannerLoaded = true;
        answer(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")" +
                   std::to_string(m_settings.bannerHeight) + "\"}}",
               m_settings.bannerAnswerDelay);
    } else if (method == "showAd") {
        showBanner();
    } else if (method == "hideAd") {
        m_banner->setVisible(false);
    } else if (method == "requestAdMobInterstitial") {
        answer(R"({"calling_method_name":"returnFromAD"})", m_settings.adAnswerDelay);
    } else if (method == "loadAdMobInterstitial") {
        m_overlay->runAction(seq(wait(m_settings.interstitialDelay), call([this] { showInterstitial(); })));
    }
}

void JavaSideStandIn::answer(const std::string& json, double delay) {
    // The text is captured by value, since the caller's string is gone by the time the wait ends.
    m_overlay->runAction(seq(wait(delay), call([json] { engine::JavaBridge::receive(json); })));
}

void JavaSideStandIn::showBanner() {
    if (!m_bannerLoaded) {
        return;
    }
    // The banner covers its height in device pixels along the top of the window.
    engine::Director& d = engine::Director::getInstance();
    double scaleY = d.getView() ? d.getView()->getScaleY() : 1.0;
    double strip = m_settings.bannerHeight / (scaleY > 0 ? scaleY : 1.0);
    engine::Size screen = d.getVisibleSize();
    if (strip > screen.height / 2) {
        return; // the game ignores such a height, so no banner of it is shown either
    }
    m_banner->removeAllChildren();
    m_banner->setPosition(0, screen.height - strip);
    m_banner->setContentSize({screen.width, strip});
    // The banner picture at the strip's height, in its middle.
    if (auto art = picture(kBannerPicture, {screen.width / 2, strip / 2}, {screen.width, strip})) {
        m_banner->addChild(std::move(art));
    }
    m_banner->addChild(SolidRect::create({0, 0, screen.width, std::min(2.0, strip)}, {107, 74, 58}));
    m_banner->setVisible(true);
}

void JavaSideStandIn::showInterstitial() {
    // A second request while the advertisement is up is dropped, so no second closing timer
    // starts.
    if (m_interstitial->isVisible()) {
        return;
    }
    m_interstitial->setVisible(true);
    if (m_settings.closeAdByItself) {
        m_interstitial->runAction(
            seq(wait(m_settings.interstitialShown), call([this] { closeInterstitial(); })));
    }
}

void JavaSideStandIn::closeInterstitial() {
    // Both the finger and the timer can lead here; this check keeps it to one onCloseReturn for
    // each showing.
    if (!m_interstitial->isVisible()) {
        return;
    }
    // Drops a closing timer that is still waiting. Otherwise, after a close by finger at one
    // second, the timer could shut an advertisement shown again before the third second.
    m_interstitial->stopAllActions();
    m_interstitial->setVisible(false);
    // Sent after hiding, so whatever the game does in response finds the advertisement closed.
    engine::JavaBridge::receive(R"({"calling_method_name":"onCloseReturn"})");
}

bool JavaSideStandIn::filterTouch(engine::EventDispatcher::TouchPhase phase, const engine::Touch& touch) {
    if (!m_interstitial || !m_interstitial->isVisible()) {
        return false;
    }
    // A full-screen advertisement takes every touch; lifting the finger on its close
    // button closes it.
    if (phase == engine::EventDispatcher::TouchPhase::Ended &&
        kCloseButton.containsPoint(touch.getLocation())) {
        closeInterstitial();
    }
    // Also true for the touch that has just closed the advertisement, so the game does not receive
    // that lift of the finger.
    return true;
}

bool JavaSideStandIn::filterKey(engine::KeyCode key, bool pressed) {
    if (!m_interstitial || !m_interstitial->isVisible()) {
        return false;
    }
    // The advertisement is an activity of its own on the phone: the back key closes it, and
    // the game under it hears no key at all.
    if (!pressed && (key == engine::KeyCode::Back || key == engine::KeyCode::Backspace)) {
        closeInterstitial();
    }
    return true;
}

void JavaSideStandIn::savePhoto() {
    std::string source = engine::FileUtils::getInstance().getWritablePath() + "GalleryImageName.png";
    fs::path gallery = fs::path(m_settings.dataDir) / "Gallery";
    std::error_code ec;
    fs::create_directories(gallery, ec);
    if (!fs::is_regular_file(source, ec)) {
        engine::Log::print("gallery: no photo to save at %s", source.c_str());
        return;
    }
    // Takes the first free number: with photo-0001 and photo-0003 present, the new photo becomes
    // photo-0002.
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "photo-%04d.png", n);
        fs::path target = gallery / name;
        if (fs::exists(target, ec)) {
            continue;
        }
        // Copied beside the target first, so the gallery never shows half a photo.
        fs::path temp = target;
        temp += ".tmp";
        // The rename is tried only after a successful copy, and the comma expression then tests
        // the error code it left. Either failure removes the temporary file.
        if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec) ||
            (fs::rename(temp, target, ec), ec)) {
            fs::remove(temp, ec);
            engine::Log::print("gallery: could not save the photo into %s", gallery.c_str());
            return;
        }
        engine::Log::print("gallery: saved %s", target.filename().c_str());
        return;
    }
}

} // namespace runner
