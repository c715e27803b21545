#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Value.h"

// The first link of every screen: makes room for a banner advertisement by squeezing a
// screen layer vertically, and asks the Java side for a banner.
class loadBanner : public engine::Layer {
public:
    void setScale();
    void returnFromBanner(engine::Node* node, const engine::Value* data);
    void setSceneScale(engine::Layer* layer);
    void loadBannerAd(engine::Layer* layer);
    void stretchBack(engine::Layer* layer);

    engine::Layer* bannerLayer = nullptr;
};
