#include "game/screens/GamePlaySceneSelection.h"

#include "game/base/ScreenFactory.h"

std::unique_ptr<GamePlaySceneSelection> GamePlaySceneSelection::create() {
    return createScreen<GamePlaySceneSelection>();
}

std::unique_ptr<engine::Scene> GamePlaySceneSelection::scene() {
    return wrapInScene(create());
}
