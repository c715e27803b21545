#pragma once

#include "game/base/loadAd.h"
#include "game/screens/ExitPanel.h"

#include "engine/core/Menu.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/services/HttpClient.h"

#include <functional>
#include <memory>

namespace engine {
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
    // The layout, its buttons and the exit list.
    ExitPanel panel{"exitMenu"};
    bool dialogShown = false;
    bool dialogPending = false;
    bool onMainMenu = false;
    bool onLoading = false;
    bool exitImageReady = false;
    engine::TouchListener* touchListener = nullptr;

private:
    void open();
    // The banner shown and the scene squeezed above it, or no banner and the scene at full height.
    void showBanner();
    void hideBanner();
    // Closes the dialog; `beforeUnlock` runs between the banner step and the touch lock's
    // reopening, as the rate and advertisement buttons need.
    void close(const std::function<void()>& beforeUnlock = {});
};
