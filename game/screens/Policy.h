#pragma once

#include "game/base/ScreenFactory.h"
#include "game/base/loadAd.h"

#include "engine/core/Scene.h"

#include <memory>

// The first screen of every launch: writes the launch values of the stored settings and
// hands over to the splash screen a moment later. It shows nothing of its own.
class Policy : public loadAd {
public:
    static std::unique_ptr<Policy> create() { return createScreen<Policy>(); }
    static std::unique_ptr<engine::Scene> scene() { return wrapInScene(create()); }
    // The settings every launch starts from, written in this order.
    static void writeLaunchValues();

    bool init() override;
    void onEnterTransitionDidFinish() override;
};
