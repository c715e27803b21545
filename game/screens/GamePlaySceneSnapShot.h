/*
 * Declares the screen that displays the stored capture; init creates the buttons and photo, and
 * the exit dialog follows after the transition.
 */
#pragma once

#include "game/base/ScreenFactory.h"
#include "game/base/loadAd.h"

#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <memory>
#include <string>

class exitMenu;

// The photo screen: the last capture over the whole screen, with home and save.
class GamePlaySceneSnapShot : public loadAd {
public:
    static std::unique_ptr<GamePlaySceneSnapShot> create() { return createScreen<GamePlaySceneSnapShot>(); }
    static std::unique_ptr<engine::Scene> scene() { return wrapInScene(create()); }
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void eventHandler(engine::Node* sender);
    void onScreenShot(bool succeeded, const std::string& path);

    // These pointers do not own their nodes: ownership moves to the parent when a node is added.
    engine::MenuItemImage* homeItem = nullptr;
    engine::MenuItemImage* saveItem = nullptr;
    engine::Menu* photoMenu = nullptr;
    // Null when no usable photo was found.
    engine::Sprite* photoSprite = nullptr;
    // Null until the transition has finished.
    exitMenu* exitDialog = nullptr;
};
