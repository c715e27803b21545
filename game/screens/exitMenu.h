#pragma once

#include "game/base/loadAd.h"

#include "engine/core/Menu.h"

#include <memory>

// The exit-confirmation dialog every scene, the selection and the photo screen lay over
// themselves; the back key opens and closes it.
class exitMenu : public loadAd {
public:
    static std::unique_ptr<exitMenu> createExitMenu(engine::Menu* menu, engine::Layer* layer);
    static std::unique_ptr<exitMenu> create(engine::Menu* menu, engine::Layer* layer);
    using loadAd::init;
    bool init(engine::Menu* menu, engine::Layer* layer);

    engine::Layer* parentLayer = nullptr;
    engine::Menu* parentMenu = nullptr;
};
