#pragma once

#include "game/scenes/MiniGameScene.h"
#include "game/scenes/SceneTable.h"

#include <memory>

// What every scene class of the day has alike: its row of the scene table, found by its own
// factory so that its number is written only there, and its two ways of being made, a layer
// on a given physics world or a whole scene with a world of its own.
template <class Game> class MiniGame : public MiniGameScene {
public:
    MiniGame() : MiniGameScene(sceneNumberOf(&MiniGame::scene)) {}
    static std::unique_ptr<Game> create(engine::PhysicsWorld* world) { return createScreen<Game>(world); }
    static std::unique_ptr<engine::Scene> scene() { return makeScene<Game>(); }
};
