#pragma once

#include "engine/core/Scene.h"

#include <memory>
#include <utility>

// Two-phase construction of screens: a new object with every member at its initial value,
// then its initialising function; nothing when that fails (the half-built object goes).
template <class T, class... Args> std::unique_ptr<T> createScreen(Args&&... args) {
    auto screen = std::make_unique<T>();
    if (!screen->init(std::forward<Args>(args)...)) {
        return nullptr;
    }
    return screen;
}

enum class Physics { No, Yes };

// A new scene holding the layer; an empty scene when the layer could not be made.
template <class T>
std::unique_ptr<engine::Scene> wrapInScene(std::unique_ptr<T> layer, Physics physics = Physics::No) {
    auto scene = physics == Physics::Yes ? engine::Scene::createWithPhysics() : engine::Scene::create();
    if (layer) {
        scene->addChild(std::move(layer));
    }
    return scene;
}
