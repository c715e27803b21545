#pragma once

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"

#include <functional>
#include <memory>

// The application delegate: sets up the view and the search folders when launching has
// finished, runs the first screen, and stops and restarts the frame loop as the app goes
// to the background and comes back.
class AppDelegate : public engine::Application {
public:
    using SceneFactory = std::function<std::unique_ptr<engine::Scene>()>;

    // The first screen; the launch runs it without a transition.
    explicit AppDelegate(SceneFactory firstScene);

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    SceneFactory m_firstScene;
};
