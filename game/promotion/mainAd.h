#pragma once

#include "game/base/loadAd.h"

#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/layout/Timeline.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class HttpClient;
class KeyboardListener;
class TouchListener;
struct HttpResponse;
} // namespace engine

// The panel the main menu lays over itself: the promotion picture, the new-apps
// thumbnail, the privacy panel and the main menu's own exit panel on the back key.
class mainAd : public loadAd {
public:
    static std::unique_ptr<mainAd> createmainAd(engine::Menu* menu, engine::Layer* layer);
    using loadAd::init;
    bool init(engine::Menu* menu, engine::Layer* layer);

    void loadDefault();
    void loadDefault2();
    void animateNewApps();
    void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse* response);
    void onHttpRequestCompleted2(engine::HttpClient* client, const engine::HttpResponse* response);
    void onKeyReleased(engine::KeyCode key);
    bool onTouchBegan(engine::Touch* touch);

    // The privacy-policy page on the maker's web server.
    static std::string privacyPolicyUrl();

    engine::Menu* parentMenu = nullptr;
    engine::Layer* parentLayer = nullptr;
    engine::TouchListener* touchListener = nullptr;
    engine::KeyboardListener* keyListener = nullptr;
    engine::Node* adPanelRoot = nullptr;
    engine::Timeline* adPanelTimeline = nullptr;
    engine::Sprite* adNode = nullptr;
    engine::Node* adClose = nullptr;
    engine::Sprite* thumbNode = nullptr;
    engine::Node* newAppsOverlay = nullptr;
    engine::Node* privacyButton = nullptr;
    engine::Node* privacyClose = nullptr;
    engine::Node* privacyLink = nullptr;
    engine::Node* privacyOk = nullptr;

    bool rulesSwitch1 = false;
    bool rulesSwitch2 = true;
    bool privacyShown = false;
    bool privacyClosedOnce = false;
    bool extraPrivacyBack = true;
    bool exitShown = false;
    bool adImageReady = false;
    bool thumbImageReady = false;
    bool exitImageReady = false;
    bool onMainMenu = false;
    bool onLoading = false;
    int thumbFrame = 0;
    int thumbTile = 150;
    std::array<std::string, 4> newAppIds;
    std::string promoAppId;

    engine::Node* exitRoot = nullptr;
    engine::Timeline* exitTimeline = nullptr;
    engine::Node* textNode = nullptr;
    engine::Node* yesButton = nullptr;
    engine::Node* noButton = nullptr;
    engine::Node* rateButton = nullptr;
    std::array<engine::Sprite*, 2> exitAd{};
    int adPair = 0;
    std::array<std::string, 4> exitAppIds;

private:
    void sendGet(const char* path,
                 void (mainAd::*completion)(engine::HttpClient*, const engine::HttpResponse*));
    void loadExitLayout(const char* file);
    void registerKeys();
    void applyPrivacyButtonRule();
    void hideThumbnail();
    // Opens the touch lock unless the exit panel is in view.
    void openTouchLock();
    // Enables the host's menu again unless the exit panel is in view.
    void enableParentMenu();
    void reopen();
    // Reopens touch (and the host's menu) after a wait, when a part has finished moving.
    void reopenAfter(double seconds);
    bool adInView() const;
    bool privacyButtonHidden() const;

    void closePromotion();
    void closePrivacyPanel();
    void openExitPanel();
    void closeExitPanelFromKey();
    // A store link opened right after the scale step, or one the reopening run opens first.
    void closeExitPanelFromTouch(const std::string& linkAfterScale, const std::string& linkInRun);
    void exitTests(engine::Vec2 p);
    // Opens the privacy-policy page if it has an absolute http(s) address.
    void openPrivacyPolicy();
};
