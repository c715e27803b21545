#pragma once

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

// A fresh director with a running scene and a layer in it, advanced frame by frame at
// 30 frames a second.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 30;

    void SetUp() override {
        engine::Director& d = engine::Director::getInstance();
        d.reset();
        d.setAnimationInterval(kFrame);
        auto s = engine::Scene::create();
        scene = s.get();
        layer = scene->addChild(engine::Layer::create());
        d.runWithScene(std::move(s));
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().mainLoop(kFrame);
        }
    }
    // Whole frames in s seconds.
    void advance(double seconds) { frames(int(std::lround(seconds / kFrame))); }
    double now() const { return engine::Director::getInstance().getTotalTime(); }

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};
