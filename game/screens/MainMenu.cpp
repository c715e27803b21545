#include "game/screens/MainMenu.h"

#include "game/base/ScreenFactory.h"

std::unique_ptr<MainMenu> MainMenu::create() {
    return createScreen<MainMenu>();
}

std::unique_ptr<engine::Scene> MainMenu::scene() {
    return wrapInScene(create(), Physics::Yes);
}
