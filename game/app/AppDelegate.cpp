/*
 * Sets up the director when the app launches, then hands it the first scene, which is built only
 * at that point by calling the stored factory. Going to the background and coming back only stop
 * and restart the director's animation.
 */
#include "game/app/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/services/FileUtils.h"

using engine::Director;

AppDelegate::AppDelegate(SceneFactory firstScene) : m_firstScene(std::move(firstScene)) {}

void AppDelegate::initGLContextAttrs() {
    ContextAttributes attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    setContextAttributes(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    // A view that was set before launch is kept; one is made only when there is none.
    if (!director.getView()) {
        director.setView(std::make_unique<engine::View>("thisGame"));
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 30);
    director.getView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Added before the first scene is built, so its files can already be found through these
    // folders.
    for (const char* folder : {"Armatures", "misc", "scenes", "sounds"}) {
        files.addSearchPath(folder);
    }
    // An empty factory is allowed: launching still succeeds, with no scene run.
    if (m_firstScene) {
        director.runWithScene(m_firstScene());
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance().startAnimation();
}
