#pragma once

#include "game/base/loadAd.h"

#include "engine/core/Menu.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/ParticleSystem.h"
#include "engine/layout/Timeline.h"

#include <memory>
#include <string>

// The level-complete panel a scene lays over itself when it is finished: the number of the
// scene, an entry with three star bursts, and home, replay and next.
class LevelUp : public loadAd {
public:
    static constexpr const char* kLayout = "levelUpMenu.csb";
    // The panel's number for scene n.
    static std::string levelPicture(int n) { return "levelupNumebrs/lev-" + std::to_string(n) + ".png"; }
    static std::unique_ptr<LevelUp> createLevelUp(engine::Menu* menu, engine::Layer* layer, int sceneNumber);
    static std::unique_ptr<LevelUp> create(engine::Menu* menu, engine::Layer* layer, int sceneNumber);
    using loadAd::init;
    bool init(engine::Menu* menu, engine::Layer* layer, int number);

    void showLevel();
    // Builds scene n of the day and fades over to it; any other n does nothing.
    void runSceneNumber(int n);
    // Never claims the touch, so the layers below hear it too.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    engine::TouchListener* touchListener = nullptr;
    engine::Layer* ownerLayer = nullptr;
    engine::Node* panelReplay = nullptr;
    engine::Node* panelHome = nullptr;
    engine::Node* panelNext = nullptr;
    engine::Node* panelBg = nullptr;
    int sceneNumber = 0;
    engine::Node* panelRoot = nullptr;
    engine::Timeline* panelTimeline = nullptr;
    engine::ParticleSystem* starBurst1 = nullptr;
    engine::ParticleSystem* starBurst2 = nullptr;
    engine::ParticleSystem* starBurst3 = nullptr;
    bool touchReady = false;

private:
    engine::Node* part(engine::Node* parent, const char* name);
    // Replay and next: leave for scene n, or stay with a log line if the build lacks it.
    void leaveFor(int n);
    void playPanel(const char* animation, engine::Loop loop);
    static void restart(engine::ParticleSystem* burst);
};
