#pragma once

#include "game/base/Animations.h"
#include "game/base/Music.h"

#include "engine/core/Menu.h"
#include "engine/core/ProgressBar.h"
#include "engine/core/Sprite.h"

namespace engine {
class ParticleSystem;
}

// The base of every screen: adds the interstitial hook, a full-screen "advertisement is
// loading" overlay with a progress bar, up while an interstitial is requested.
class loadAd : public Animations, public Music {
public:
    void loadInterAd(engine::Layer* layer, engine::Menu* menu);
    void showImage();
    void returnFromAD(engine::Node* node, const engine::Value* data);
    void onCloseReturn(engine::Node* node, const engine::Value* data);
    // The black band every screen lays over the strip above the design area, which a
    // banner squeeze would otherwise uncover.
    void addBlackBand();

    static constexpr int kLoadingCardZ = 11;
    // How long after the interstitial closes the screen's buttons answer no tap: the
    // advertisement's close button may lie over one, and a second quick tap meant for it
    // must not reach the screen.
    static constexpr double kQuietAfterAd = 0.5;
    // The spell lasts while an action of this tag runs on the screen layer.
    static constexpr int kQuietTag = 0xad0;
    bool adJustClosed() const;

    engine::Layer* adLayer = nullptr;
    engine::Menu* adMenu = nullptr;
    engine::Sprite* loadingOverlay = nullptr;
    engine::Sprite* loadingStrip = nullptr;
    engine::Sprite* loadingTextBg = nullptr;
    engine::Sprite* loadingPub = nullptr;
    engine::Sprite* loadingTitle = nullptr;
    engine::Vec2 stripPos, textBgPos, pubPos, titlePos;
    engine::ParticleSystem* titleParticles = nullptr;
    engine::ProgressBar* loadingBar = nullptr;

private:
    void interstitialStep();
    void closingStep(const char* logLine);
    void removeOverlay();
};
