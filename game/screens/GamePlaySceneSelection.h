#pragma once

#include "game/base/loadAd.h"

#include "engine/core/Scene.h"

#include <memory>

// The screen on which the player picks one of the ten scenes.
class GamePlaySceneSelection : public loadAd {
public:
    static std::unique_ptr<GamePlaySceneSelection> create();
    static std::unique_ptr<engine::Scene> scene();
};
