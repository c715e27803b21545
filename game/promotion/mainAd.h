#pragma once

#include "game/base/loadAd.h"
#include "game/screens/ExitPanel.h"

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
class TouchListener;
struct HttpResponse;
} // namespace engine

// The panel the main menu lays over itself: the promotion picture, the new-apps
// thumbnail, the privacy panel and the main menu's own exit panel on the back key.
class mainAd : public loadAd {
public:
    // The parts that can stand in front of the main menu.
    enum class Panel { None, Promotion, Privacy, Exit };

    static std::unique_ptr<mainAd> createmainAd(engine::Menu* menu, engine::Layer* layer);
    using loadAd::init;
    bool init(engine::Menu* menu, engine::Layer* layer);

    void loadDefault();
    // The plain exit layout, and the completion of the exit-list request.
    void loadDefaultExit();
    void onExitListAnswered(engine::HttpClient* client, const engine::HttpResponse* response);
    void animateNewApps();
    void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse* response);
    void onKeyReleased(engine::KeyCode key);
    bool onTouchBegan(engine::Touch* touch);

    // The part the back key acts on now, the first that applies: the promotion in view, the
    // privacy panel while it still takes back presses, the exit panel in view; with None the
    // exit panel comes in (or, over the privacy panel, only takes that away).
    Panel top() const;
    // Whether a part is in view: the promotion while its picture is fully opaque, the
    // privacy panel from when it starts to come in.
    bool shown(Panel panel) const;
    // What the privacy button and the back key do: the privacy or the exit panel comes in.
    // The promotion only comes in by itself, with the start rules.
    void open(Panel panel);
    // What each part's close cross or the back key does.
    void close(Panel panel);

    // The privacy-policy page on the maker's web server.
    static std::string privacyPolicyUrl();

    engine::Menu* parentMenu = nullptr;
    engine::Layer* parentLayer = nullptr;
    engine::TouchListener* touchListener = nullptr;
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
    bool adImageReady = false;
    bool thumbImageReady = false;
    bool exitImageReady = false;
    bool onMainMenu = false;
    bool onLoading = false;
    int thumbFrame = 0;
    int thumbTile = 150;
    std::array<std::string, 4> newAppIds;
    std::string promoAppId;

    // The exit dialog's layout and buttons, opened and closed by this panel's own rules.
    ExitPanel exitPanel{"mainAd"};

private:
    // A part that comes in by itself at start, a tenth of a second after the panel is built
    // or the start rules have come.
    void comeIn(Panel panel);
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
    void openPrivacyPanel();
    void closePrivacyPanel();
    void openExitPanel();
    void closeExitPanelFromKey();
    // Once a part has moved out: the touch lock and the host's menu back, "isAdShowing" false.
    void closeAfterMoving();

    // The touch tests of each part; each says whether it acted.
    bool promotionTouched(engine::Vec2 p);
    bool thumbnailTouched(engine::Vec2 p);
    bool privacyTouched(engine::Vec2 p);
    void exitTests(engine::Vec2 p);
    // A store link opened right after the scale step, or one the reopening run opens first.
    void closeExitPanelFromTouch(const std::string& linkAfterScale, const std::string& linkInRun);
    // Opens the privacy-policy page if it has an absolute http(s) address.
    void openPrivacyPolicy();

    bool privacyShown = false;
    bool exitShown = false;
    // The back presses the privacy panel still takes while its button is hidden and no
    // promotion picture came: one, or two with the promotional exit layout, even after its
    // own cross has closed it.
    int privacyBacksLeft = 2;
};
