#pragma once

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/input/KeyCode.h"
#include "engine/layout/Timeline.h"
#include "engine/services/HttpRequest.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class KeyboardListener;
struct HttpResponse;
} // namespace engine

// The exit dialog's layout and buttons, as the scenes' exitMenu and the main menu's panel
// both show it: the plain layout, or, with the maker's exit list, the promotional one that
// also offers rating this app and two other apps on tiles of the exit picture. What opening
// and closing do to the banner, the touch lock and the host's menu is the host's.
class ExitPanel {
public:
    // The buttons in the order a touch tests them.
    enum class Button { No, RateUs, LeftTile, RightTile, Yes };

    // `owner` names the host in the lines about a missing child of the layout.
    explicit ExitPanel(const char* owner) : m_owner(owner) {}

    // Asks the maker's server for the exit list; `completion` runs unless `host` has gone
    // with its screen before the answer comes.
    static void requestExitList(engine::Node* host, engine::HttpRequest::Completion completion);
    // Whether an answer to that request lets the promotional layout be built.
    static bool answered(const engine::HttpResponse* response);
    static bool isBackKey(engine::KeyCode key);

    // The plain layout "exitMenu.csb" on `host`; from now on the back key calls `onBack`.
    void loadDefault(engine::Node* host, std::function<void(engine::KeyCode)> onBack);
    // The promotional layout "exitMenuLand.csb" with the stored exit list and the exit picture
    // on its tiles; without a picture the plain layout is laid over it and takes the keys,
    // while the promotional one stays out of view with its buttons still tested.
    void loadPromotional(engine::Node* host, std::function<void(engine::KeyCode)> onBack);
    bool loaded() const { return textNode != nullptr; }

    // Picks the pair of advertised apps the tiles show, each time the panel opens.
    void pickTilePair();
    void playIn();
    void playOut();
    // Calls `act` for each button whose box holds the design-space point, in Button order.
    void forEachButtonAt(engine::Vec2 p, const std::function<void(Button)>& act) const;
    // The store page of the app on a tile of the pair in view.
    std::string tileLink(Button tile) const;
    static std::string ownStoreLink();
    // "yes": the runner (or the platform) ends the process once the director's loop has stopped.
    static void leaveGame();

    engine::Node* dialogRoot = nullptr;
    engine::Timeline* dialogTimeline = nullptr;
    engine::Node* textNode = nullptr;
    engine::Node* yesButton = nullptr;
    engine::Node* noButton = nullptr;
    engine::Node* rateButton = nullptr;
    std::array<engine::Sprite*, 2> exitAd{};
    int adPair = 0;
    std::array<std::string, 9> exitListParts;
    std::array<std::string, 4> exitAppIds;
    engine::KeyboardListener* keyListener = nullptr;

private:
    void loadLayout(engine::Node* host, const char* file);
    void listenForBack(engine::Node* host, std::function<void(engine::KeyCode)> onBack);
    engine::Node* childAt(engine::Node* from, const char* name) const;

    const char* m_owner;
};
