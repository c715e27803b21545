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

// The toolkit every screen shares: the global touch lock, looping action recipes, the
// eye-follow motion, hit-test geometry and scene switching. It keeps no per-node state.
class Animations : public loadBanner {
public:
    Animations();

    void enableSceneTouch();
    void disableSceneTouch();
    bool isSceneTouchEnable();

    void scaleUpDown(engine::Node* node, double t, double s1, double s2);
    void shakeNodeEase(engine::Node* node, double dx, double dy, double t);
    void eyeBlink(engine::Node* node, double t);
    void reSetNode(engine::Node* node);
    void changeTexture(engine::Sprite* sprite, const std::string& picture);
    void playAnimation(engine::Node* node, int count, const std::string& prefix, double delay, unsigned times,
                       bool reverse);

    void runScene(std::unique_ptr<engine::Scene> scene);
    void runWithInterScene(std::unique_ptr<engine::Scene> scene);

    engine::Rect getChildRect(engine::Node* parent, engine::Node* child);
    int getQuardent(engine::Vec2 p, engine::Vec2 t);
    void iMover(double range, engine::Node* eye, engine::Vec2 rest, engine::Vec2 target);
};
