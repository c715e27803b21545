#pragma once

#include "engine/core/Node.h"
#include "engine/input/EventDispatcher.h"

#include <string>

namespace runner {

// Answers the game's messages to the Java side as the app's activity would: a banner
// height, interstitial answers, a placeholder advertisement with a close button, and
// photos copied into a gallery folder. Its pictures are drawn over every scene.
class JavaSideStandIn {
public:
    struct Settings {
        bool answer = true;          // --ads off: answer no advertisement request
        int bannerHeight = 90;       // device pixels
        bool closeAdByItself = true; // headless: nobody clicks the close button
        double bannerAnswerDelay = 0.5;
        double adAnswerDelay = 0.3;
        double interstitialDelay = 0.5;
        double interstitialShown = 3.0;
        std::string dataDir;
    };

    explicit JavaSideStandIn(Settings settings);
    // Becomes the Java side: the bridge's sender, the director's overlay and the touch and
    // key filters.
    void install();
    void uninstall();

    // A message from the game, as JSON text.
    void receive(const std::string& json);

private:
    void answer(const std::string& json, double delay);
    void showBanner();
    void showInterstitial();
    void closeInterstitial();
    bool filterTouch(engine::EventDispatcher::TouchPhase phase, const engine::Touch& touch);
    bool filterKey(engine::KeyCode key, bool pressed);
    void savePhoto();

    Settings m_settings;
    engine::Node* m_overlay = nullptr;
    engine::Node* m_banner = nullptr;
    engine::Node* m_interstitial = nullptr;
    bool m_bannerLoaded = false;
};

} // namespace runner
