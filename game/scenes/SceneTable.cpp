#include "game/scenes/SceneTable.h"

#include "game/scenes/GamePlayScencePlaying.h"
#include "game/scenes/GamePlayScenceRoomCleaning.h"

#include "engine/services/Log.h"

#include <functional>

namespace {

using Factory = std::function<std::unique_ptr<engine::Scene>()>;

// Scenes join this table as they are built.
const Factory* factoryFor(int number) {
    static const Factory table[10] = {
        [] { return GamePlayScenceRoomCleaning::scene(); },
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        [] { return GamePlayScencePlaying::scene(); },
    };
    if (number < 1 || number > 10) {
        return nullptr;
    }
    const Factory& f = table[number - 1];
    return f ? &f : nullptr;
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
