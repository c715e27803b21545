/*
 * Overwrites the stored settings with fixed launch values and then moves on to the splash screen.
 * The values are written in init, well before the wait that starts once the transition has ended,
 * so Splash starts from them and not from what an earlier run left behind.
 */
#include "game/screens/Policy.h"

#include "game/base/ScreenFactory.h"
#include "game/screens/Splash.h"

#include "engine/actions/Actions.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"

#include <string>

using namespace engine::act;

void Policy::writeLaunchValues() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey("scaleY", false);
    store.setIntegerForKey("adData", 0);
    store.setIntegerForKey("totalCoins", 20);
    store.setIntegerForKey("currentLevel", 0);
    store.setBoolForKey("soundState", true);
    store.setBoolForKey("effectState", true);
    store.setBoolForKey("touchState", true);
    store.setBoolForKey("bannerAllowed", false);
    store.setBoolForKey("scene_0", true);
    for (int i = 1; i <= 9; ++i) {
        store.setBoolForKey("scene_" + std::to_string(i), false);
    }
    store.setIntegerForKey("useCase", 2);
    store.setIntegerForKey("load", 5);
    store.setIntegerForKey("show", 1);
}

bool Policy::init() {
    if (!loadAd::init()) {
        return false;
    }
    engine::TextureCache::getInstance().removeAllTextures();
    writeLaunchValues();
    return true;
}

void Policy::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    // The splash scene is built inside the call, so its init, which stores settings of its own,
    // runs after the 0.4 seconds.
    runAction(seq(wait(0.4), call([] { runScene(Splash::scene()); })));
}
