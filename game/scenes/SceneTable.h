#pragma once

#include "game/scenes/MiniGameScene.h"

#include "engine/core/Scene.h"

#include <memory>
#include <span>

// How many mini-game scenes the day has; they are numbered 1 to this.
inline constexpr int kSceneCount = 10;

// Builds a scene class's whole scene (its static `scene`).
using SceneFactory = std::unique_ptr<engine::Scene> (*)();

// One mini-game scene of the day: all that the frame, the screens around it, the runner and
// the tools need to know of it, in one row.
struct SceneEntry {
    int number = 0;
    // The scene's class, as the event log's screen lines and the scripts name it.
    const char* name = "";
    // Its short name: its playthrough script, its event log and its test are named after it.
    const char* key = "";
    // What people call it.
    const char* title = "";
    MiniGameScene::Values values;
    SceneFactory factory = nullptr;
};

// The day's scenes in their order, numbered 1 to kSceneCount.
std::span<const SceneEntry> sceneTable();
// The row of a number, or nothing.
const SceneEntry* sceneEntry(int number);
// The number of the row whose factory this is, or 0: how a scene class finds its row.
int sceneNumberOf(SceneFactory factory);

// The number's scene, or nothing with a log line when it is not in the game.
std::unique_ptr<engine::Scene> sceneForNumber(int number);
// Whether the number's scene is in this build; says nothing and builds nothing.
bool hasSceneForNumber(int number);
