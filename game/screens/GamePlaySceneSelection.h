#pragma once

#include "game/base/ScreenFactory.h"
#include "game/base/loadAd.h"

#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Acceleration.h"
#include "engine/layout/Button.h"
#include "engine/layout/Timeline.h"

#include <array>
#include <memory>

class exitMenu;

// The screen on which the player picks one of the ten scenes: a horse and carriage under
// a rainbow with the ten scene buttons, a home button and a background that follows the
// tilt of the device.
class GamePlaySceneSelection : public loadAd {
public:
    static std::unique_ptr<GamePlaySceneSelection> create() { return createScreen<GamePlaySceneSelection>(); }
    static std::unique_ptr<engine::Scene> scene() { return wrapInScene(create()); }

    bool init() override;

    // The home item's tap.
    void eventHandler(engine::Node* sender);
    void onAcceleration(const engine::Acceleration& a);
    // Every event of a scene button, whatever its kind; index is the scene number minus one.
    void onSceneButton(engine::Button* button, int index);

    exitMenu* exitDialog = nullptr;
    engine::MenuItemImage* homeItem = nullptr;
    engine::Menu* selectionMenu = nullptr;
    engine::Sprite* tiltBackground = nullptr;
    engine::Node* horseNode = nullptr;
    std::array<engine::Node*, 2> wheels{};
    engine::Node* layoutRoot = nullptr;
    engine::Node* carriage = nullptr;
    engine::Node* rainbow = nullptr;
    engine::Timeline* layoutTimeline = nullptr;
    engine::Timeline* carriageTimeline = nullptr;
    engine::Timeline* rainbowTimeline = nullptr;
    int chosenIndex = 0;
    bool choiceMade = false;

private:
    void makeRoomForBanner();
};
