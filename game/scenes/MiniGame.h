#pragma once

#include "game/scenes/MiniGameScene.h"

#include <memory>

// What every scene class of the day has alike: its number in the day, and its two ways of
// being made, a layer on a given physics world or a whole scene with a world of its own.
template <class Game, int Number> class MiniGame : public MiniGameScene {
public:
    MiniGame() : MiniGameScene(Number) {}
    static std::unique_ptr<Game> create(engine::PhysicsWorld* world) { return createScreen<Game>(world); }
    static std::unique_ptr<engine::Scene> scene() { return makeScene<Game>(); }
};
