#pragma once

#include "engine/core/Scene.h"

#include <memory>

// The ten mini-game scenes of the day by number (1 room cleaning ... 10 playing). A number
// whose scene is not in the game gives nothing, with a log line.
std::unique_ptr<engine::Scene> sceneForNumber(int number);
// Whether the number's scene is in this build; says nothing and builds nothing.
bool hasSceneForNumber(int number);
