#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Value.h"
#include "engine/services/ScreenCapture.h"

#include <string>

// The first link of every screen: makes room for a banner advertisement by squeezing a
// screen layer vertically, and asks the Java side for a banner.
class loadBanner : public engine::Layer {
public:
    void setScale();
    void returnFromBanner(engine::Node* node, const engine::Value* data);
    void setSceneScale(engine::Layer* layer);
    void loadBannerAd(engine::Layer* layer);
    void stretchBack(engine::Layer* layer);
    // A photo of this screen at full height: the banner squeeze is undone for the frame the
    // capture draws and is back before done runs, which it does only while this screen lives.
    void captureFullHeight(const std::string& fileName, engine::ScreenCapture::Callback done);

    engine::Layer* bannerLayer = nullptr;
};
