#include "game/scenes/SceneTable.h"

#include "game/scenes/GamePlayScenceBurgerMaking.h"
#include "game/scenes/GamePlayScenceCallingFriend.h"
#include "game/scenes/GamePlayScenceEating.h"
#include "game/scenes/GamePlayScenceHandAndFootSpa.h"
#include "game/scenes/GamePlayScenceNailPolishApply.h"
#include "game/scenes/GamePlayScencePacking.h"
#include "game/scenes/GamePlayScencePlaying.h"
#include "game/scenes/GamePlayScenceRoomCleaning.h"
#include "game/scenes/GamePlayScenceSpa.h"
#include "game/scenes/GamePlayScenceWedding.h"

#include "engine/services/Log.h"

#include <functional>

namespace {

using Factory = std::function<std::unique_ptr<engine::Scene>()>;

// The day's scenes by number, from 1.
const Factory* factoryFor(int number) {
    static const Factory table[10] = {
        [] { return GamePlayScenceRoomCleaning::scene(); },
        [] { return GamePlayScenceCallingFriend::scene(); },
        [] { return GamePlayScenceBurgerMaking::scene(); },
        [] { return GamePlayScenceSpa::scene(); },
        [] { return GamePlayScenceHandAndFootSpa::scene(); },
        [] { return GamePlayScenceNailPolishApply::scene(); },
        [] { return GamePlayScenceEating::scene(); },
        [] { return GamePlayScenceWedding::scene(); },
        [] { return GamePlayScencePacking::scene(); },
        [] { return GamePlayScencePlaying::scene(); },
    };
    if (number < 1 || number > 10) {
        return nullptr;
    }
    return &table[number - 1];
}

} // namespace

std::unique_ptr<engine::Scene> sceneForNumber(int number) {
    const Factory* factory = factoryFor(number);
    if (!factory) {
        engine::Log::print("scene %d is not in this build", number);
        return nullptr;
    }
    return (*factory)();
}

bool hasSceneForNumber(int number) {
    return factoryFor(number) != nullptr;
}
