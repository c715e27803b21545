#include "game/screens/exitMenu.h"

#include "game/base/ScreenFactory.h"

std::unique_ptr<exitMenu> exitMenu::createExitMenu(engine::Menu* menu, engine::Layer* layer) {
    return create(menu, layer);
}

std::unique_ptr<exitMenu> exitMenu::create(engine::Menu* menu, engine::Layer* layer) {
    return createScreen<exitMenu>(menu, layer);
}

bool exitMenu::init(engine::Menu* menu, engine::Layer* layer) {
    if (!loadAd::init()) {
        return false;
    }
    parentMenu = menu;
    parentLayer = layer;
    return true;
}
