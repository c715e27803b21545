#pragma once

#include "game/base/ScreenFactory.h"
#include "game/base/loadAd.h"

#include "engine/core/Scene.h"
#include "engine/layout/ParticleSystem.h"
#include "engine/layout/Timeline.h"

#include <memory>

// The maker's splash: the animated logo with a jingle and a burst, while the
// cross-promotion downloads get five seconds before the move to the main menu.
class Splash : public loadAd {
public:
    static std::unique_ptr<Splash> create() { return createScreen<Splash>(); }
    static std::unique_ptr<engine::Scene> scene() { return wrapInScene(create()); }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void loadNextScene();

    engine::Node* splashRoot = nullptr;
    engine::Timeline* splashTimeline = nullptr;
    engine::ParticleSystem* podiumParticles = nullptr;
    bool leaving = false;
};
