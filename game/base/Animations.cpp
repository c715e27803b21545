/*
 * Helpers that screens share for looping node effects, frame animations, scene changes and eyes
 * that follow a point. Most of them build an action and hand it to the node, which then runs it
 * without further calls. The touch switch is kept in the shared settings store rather than in the
 * object, so every instance sees the same one.
 */
#include "game/base/Animations.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <cstdio>

using namespace engine::act;
namespace act = engine::act;
using engine::Log;
using engine::Node;
using engine::SettingsStore;
using engine::Vec2;

// Making an instance turns touch back on, even if it was stored as off.
Animations::Animations() {
    enableSceneTouch();
}

void Animations::enableSceneTouch() {
    SettingsStore::getInstance().setBoolForKey("touchState", true);
}

void Animations::disableSceneTouch() {
    SettingsStore::getInstance().setBoolForKey("touchState", false);
}

bool Animations::isSceneTouchEnable() {
    return SettingsStore::getInstance().getBoolForKey("touchState", true);
}

void Animations::scaleUpDown(Node* node, double t, double s1, double s2) {
    // One round lasts four times t, and the easing wraps the whole sequence, not each scaling by
    // itself.
    node->runAction(forever(bounceInOut(seq(wait(t), scaleTo(t, s1), wait(t), scaleTo(t, s2)))));
}

void Animations::shakeNodeEase(Node* node, double dx, double dy, double t) {
    // The second move undoes the first, so each round ends where it began and the node does not
    // drift.
    node->runAction(forever(exponentialInOut(seq(act::moveBy(t, {dx, dy}), act::moveBy(t, {-dx, -dy})))));
}

void Animations::eyeBlink(Node* node, double t) {
    // Each round takes t plus 5.1 seconds: with t at 0.2, 5.3 seconds.
    node->runAction(forever(seq(fadeIn(0.05), wait(t), fadeOut(0.05), wait(5))));
}

void Animations::reSetNode(Node* node) {
    // Stopped first, because the looping effects never end by themselves and would go on changing
    // the scale set below. Opacity and position are left as they are.
    node->stopAllActions();
    node->setColor(engine::Color3B::white());
    node->setScale(1.0);
}

void Animations::changeTexture(engine::Sprite* sprite, const std::string& picture) {
    sprite->setTexture(picture);
}

void Animations::playAnimation(Node* node, int count, const std::string& prefix, double delay, unsigned times,
                               bool reverse) {
    engine::FrameAnimation anim;
    anim.delayPerUnit = delay;
    anim.loops = 1;
    anim.restoreOriginalFrame = false;
    auto frame = [&](int i) {
        char name[512];
        std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), i);
        anim.frames.emplace_back(name);
    };
    // With count 5, forward shows pictures 1 to 4 and reverse shows 4 down to 0.
    if (!reverse) {
        for (int i = 1; i < count; ++i) {
            frame(i);
        }
    } else {
        for (int i = count - 1; i >= 0; --i) {
            frame(i);
        }
    }
    node->runAction(repeat(animate(std::move(anim)), times));
}

void Animations::runScene(std::unique_ptr<engine::Scene> scene) {
    engine::Director::getInstance().replaceScene(std::move(scene), 0.5);
}

void Animations::runWithInterScene(std::unique_ptr<engine::Scene> scene) {
    runScene(std::move(scene));
}

engine::Rect Animations::getChildRect(Node* parent, Node* child) {
    engine::Rect box = child->getBoundingBox();
    // The child's box is in the parent's space; this takes its origin into the space the parent
    // itself is placed in.
    box.origin = parent->getNodeToParentTransform().apply(box.origin);
    return box;
}

// Tells on which side of p the point t lies, counting from the upper right as 1: p (100,100) and t
// (150,50) give 4. Sharing either coordinate gives 0.
int Animations::getQuardent(Vec2 p, Vec2 t) {
    if (t.x > p.x && t.y > p.y) {
        return 1;
    }
    if (t.x < p.x && t.y > p.y) {
        return 2;
    }
    if (t.x < p.x && t.y < p.y) {
        return 3;
    }
    if (t.x > p.x && t.y < p.y) {
        return 4;
    }
    return 0;
}

void Animations::iMover(double range, Node* eye, Vec2 rest, Vec2 target) {
    // A move still running would otherwise override the position set at the end.
    eye->stopAllActions();
    Vec2 w = eye->getNodeToWorldTransform().apply(eye->getPosition());
    Log::print("eye position  = %f,%f", w.x, w.y);
    int q = getQuardent(w, target);
    Vec2 next = w;
    if (q != 0) {
        // One formula for every quadrant, measured against the right and top edges. An eye
        // standing on an edge gets no offset along that axis rather than an infinite one.
        double toRight = 960 - w.x;
        // 960 and 640 match the design resolution set at launch and must change along with it.
        double toTop = 640 - w.y;
        // The offset is range times the target's share of the way to the edge: range 10, eye at
        // 480 and target at 720 give 10 * 240 / 480 = 5; a target at 240 gives -5.
        next.x = rest.x + (toRight != 0 ? range * (target.x - w.x) / toRight : 0);
        next.y = rest.y + (toTop != 0 ? range * (target.y - w.y) / toTop : 0);
    }
    eye->setPosition(next);
    Log::print("%d", q);
}
