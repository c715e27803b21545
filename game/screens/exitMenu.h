#pragma once

#include "game/base/loadAd.h"

#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/layout/Timeline.h"
#include "engine/services/HttpClient.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class KeyboardListener;
class TouchListener;
} // namespace engine

// The exit-confirmation dialog every scene, the selection and the photo screen lay over
// themselves. The back key slides it in and out; with the maker's promotion data it also
// offers rating this app and two other apps of the maker.
class exitMenu : public loadAd {
public:
    static std::unique_ptr<exitMenu> createExitMenu(engine::Menu* menu, engine::Layer* layer);
    static std::unique_ptr<exitMenu> create(engine::Menu* menu, engine::Layer* layer);
    using loadAd::init;
    bool init(engine::Menu* menu, engine::Layer* layer);

    void loadDefault();
    void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse* response);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    engine::Layer* parentLayer = nullptr;
    engine::Menu* parentMenu = nullptr;
    engine::Node* dialogRoot = nullptr;
    engine::Timeline* dialogTimeline = nullptr;
    engine::Node* textNode = nullptr;
    engine::Node* yesButton = nullptr;
    engine::Node* noButton = nullptr;
    engine::Node* rateButton = nullptr;
    std::array<engine::Sprite*, 2> exitAd{};
    int adPair = 0;
    bool dialogShown = false;
    bool dialogPending = false;
    bool onMainMenu = false;
    bool onLoading = false;
    bool exitImageReady = false;
    std::array<std::string, 9> exitListParts;
    std::array<std::string, 4> exitAppIds;
    engine::TouchListener* touchListener = nullptr;
    engine::KeyboardListener* keyListener = nullptr;

private:
    void loadLayout(const char* file);
    void addKeyListener();
    void open();
    // The banner shown and the scene squeezed above it, or no banner and the scene at full height.
    void showBanner();
    void hideBanner();
    // Closes the dialog; `beforeUnlock` runs between the banner step and the touch lock's
    // reopening, as the rate and advertisement buttons need.
    void close(const std::function<void()>& beforeUnlock = {});
    void openStore(const std::string& id);
};
