/*
 * Resets the promotion settings, starts the promotion requests and plays the logo while a timer
 * runs. Building the nodes and starting the timer belong to init; the animation waits for the end
 * of the transition, with the particles and the jingle a second later. When the timer ends, it
 * shuts the HTTP client down and calls loadNextScene, which switches to the main menu. Both check
 * the leaving flag, so the switch is scheduled once.
 */
#include "game/screens/Splash.h"

#include "game/base/ScreenFactory.h"
#include "game/promotion/Promotion.h"
#include "game/screens/MainMenu.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"

using namespace engine::act;

bool Splash::init() {
    if (!loadAd::init()) {
        return false;
    }
    engine::TextureCache::getInstance().removeAllTextures();

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // These resets come before callForLinks, so they cannot wipe anything that call stores. While
    // downloadExitImageComplete is false, exitMenu uses its default layout.
    for (const char* key :
         {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"}) {
        store.setStringForKey(key, "NULL");
    }
    store.setBoolForKey("laodingImages", true);
    for (const char* key :
         {"downloadAdImageComplete", "downloadExitImageComplete", "downloadThumbImageComplete"}) {
        store.setBoolForKey(key, false);
    }

    auto particles = engine::ParticleSystem::create("particles/onPodium.plist");
    particles->setPosition(480, 270);
    podiumParticles = addChild(std::move(particles), 6);
    // Stopped here so that the burst waits for resetSystem after the transition.
    podiumParticles->stopSystem();

    auto root = engine::LayoutLoader::createNode("splashLandQV.csb");
    // An empty node replaces a layout that did not load, so the timer below still has a node to
    // run on.
    if (!root) {
        root = engine::Node::create();
    }
    root->setPosition(480, 320);
    root->setAnchorPoint({0.5, 0.5});
    splashRoot = addChild(std::move(root), 0);
    splashTimeline = engine::Timeline::runOn(splashRoot, "splashLandQV.csb");
    if (splashTimeline) {
        splashTimeline->gotoFrameAndPause(0);
    }

    Promotion::instance()->callForLinks();

    // These 5 seconds and the 1 second in loadNextScene make about 6 before the main menu.
    splashRoot->runAction(seq(wait(5), call([this] {
                                  if (!leaving) {
                                      engine::HttpClient::getInstance().shutdown();
                                      loadNextScene();
                                  }
                              })));
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    runAction(seq(call([this] {
                      if (splashTimeline) {
                          splashTimeline->play("timeLineSN", engine::Loop::No);
                      }
                  }),
                  wait(1), call([this] {
                      podiumParticles->resetSystem();
                      playEffect("allPubSounds/quenfa.mp3", false);
                  })));
}

void Splash::loadNextScene() {
    if (leaving) {
        return;
    }
    engine::Log::print("load next scene crash");
    leaving = true;
    runAction(seq(wait(1), call([] {
                      // Listeners go before the menu is built; in the other order, one added
                      // during its init would be removed too.
                      engine::Director::getInstance().getEventDispatcher().removeAllEventListeners();
                      runScene(MainMenu::scene());
                  })));
}
