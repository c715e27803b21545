#pragma once

#include "game/base/loadBanner.h"

#include "engine/core/Rect.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"

#include <memory>
#include <string>

namespace engine {
class Scene;
}

// The toolkit every screen shares: the global touch lock (the stored "touchState"), looping
// action recipes, the eye-follow motion, hit-test geometry and scene switching. It keeps no
// state of its own.
class Animations : public loadBanner {
public:
    // Opens the touch lock, as building any screen does.
    Animations();

    // The helpers use no state of the screen, so they are static: any code may call them.
    static void enableSceneTouch();
    static void disableSceneTouch();
    static bool isSceneTouchEnable();

    static void scaleUpDown(engine::Node* node, double t, double s1, double s2);
    static void shakeNodeEase(engine::Node* node, double dx, double dy, double t);
    static void eyeBlink(engine::Node* node, double t);
    static void reSetNode(engine::Node* node);
    static void changeTexture(engine::Sprite* sprite, const std::string& picture);
    static void playAnimation(engine::Node* node, int count, const std::string& prefix, double delay,
                              unsigned times, bool reverse);

    static void runScene(std::unique_ptr<engine::Scene> scene);
    static void runWithInterScene(std::unique_ptr<engine::Scene> scene);

    static engine::Rect getChildRect(engine::Node* parent, engine::Node* child);
    static int getQuardent(engine::Vec2 p, engine::Vec2 t);
    static void iMover(double range, engine::Node* eye, engine::Vec2 rest, engine::Vec2 target);
};
