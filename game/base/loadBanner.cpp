/*
 * Squeezes a layer vertically to leave room for a banner, using the height that
 * NDKHelper::HandleMessage puts in the store. The stored "scaleY" flag says whether such a height
 * is known: if so the layer is scaled at once, if not a banner is requested from Java. A capture
 * lifts the squeeze for a frame and then puts it back.
 */
#include "game/base/loadBanner.h"

#include "game/bridge/NDKHelper.h"
#include "game/bridge/SendMessageWithParams.h"

#include "engine/core/Director.h"
#include "engine/core/WeakNode.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

using engine::Log;
using engine::SettingsStore;

namespace {
const engine::Value kBundle{engine::Value::Dictionary{{"bundleid", "loadADMob"}}};
}

void loadBanner::setScale() {
    SendMessageWithParams("loadAdMobBanner", &kBundle);
    NDKHelper::RemoveSelectorsInGroup("bannerSel");
    NDKHelper::AddSelector("bannerSel", "returnFromBanner", makeSelector(&loadBanner::returnFromBanner),
                           bannerLayer);
}

// Empty, but its registration counts: HandleMessage drops a message whose name has no entry, and
// one carrying "bundleid" is dealt with there without calling this.
void loadBanner::returnFromBanner(engine::Node*, const engine::Value*) {}

void loadBanner::setSceneScale(engine::Layer* layer) {
    SettingsStore& store = SettingsStore::getInstance();
    bool scaleY = store.getBoolForKey("scaleY", false);
    bool allowed = store.getBoolForKey("bannerAllowed", false);
    if (scaleY) {
        SendMessageWithParams("showAd", nullptr);
        engine::Director& d = engine::Director::getInstance();
        double viewScale = d.getView() ? d.getView()->getScaleY() : 1.0;
        int height = int(viewScale * d.getWinSize().height);
        double banner = store.getIntegerForKey("adData", 0);
        Log::print("ad size form java %f", banner);
        Log::print("device scene height %d", height);
        if (height <= 0) {
            // Without a screen height there is nothing to scale against.
            return;
        }
        // A banner of 80 on a height of 800 gives 0.9. The banner is held as a double, so the
        // division keeps its fraction.
        double scale = 1 - banner / height;
        Log::print("scale of scene %f", scale);
        if (layer) {
            layer->setAnchorPoint({0, 0});
            layer->setScaleY(scale);
        }
    } else if (allowed) {
        bannerLayer = layer;
        setScale();
    }
}

// Unlike setSceneScale, this requests a banner without looking at "bannerAllowed".
void loadBanner::loadBannerAd(engine::Layer* layer) {
    if (!SettingsStore::getInstance().getBoolForKey("scaleY", false)) {
        bannerLayer = layer;
        setScale();
    } else {
        setSceneScale(layer);
    }
}

void loadBanner::stretchBack(engine::Layer* layer) {
    if (layer) {
        layer->setScaleY(1.0);
    }
}

void loadBanner::captureFullHeight(const std::string& fileName, engine::ScreenCapture::Callback done) {
    double squeeze = getScaleY();
    stretchBack(this);
    // The callback runs later, when the screen may be gone, so it holds a weak handle instead of
    // this.
    engine::WeakNode<loadBanner> self(this);
    engine::ScreenCapture::getInstance().captureNextFrame(
        fileName, [self, squeeze, done = std::move(done)](bool ok, const std::string& path) {
            loadBanner* layer = self.get();
            if (!layer) {
                return;
            }
            // A squeeze applied since the request (the loading overlay coming down) stays.
            if (layer->getScaleY() == 1.0) {
                layer->setScaleY(squeeze);
            }
            done(ok, path);
        });
}
