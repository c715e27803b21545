#pragma once

#include "game/base/loadAd.h"

#include "engine/core/Scene.h"

#include <memory>

// The title screen.
class MainMenu : public loadAd {
public:
    static std::unique_ptr<MainMenu> create();
    // A scene with a physics world holding a new main menu.
    static std::unique_ptr<engine::Scene> scene();
};
