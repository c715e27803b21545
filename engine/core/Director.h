#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/core/View.h"
#include "engine/input/EventDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

class Node;
class Renderer;
class Scene;

// Runs the frame loop and the scene: one frame of mainLoop advances every timed thing by
// dt, in a fixed order, so a run is the same each time for the same input.
class Director {
public:
    static Director& getInstance();

    // Frame settings.
    double getAnimationInterval() const { return m_interval; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    bool isDisplayStats() const { return m_displayStats; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    View* getView() const { return m_view.get(); }
    void setView(std::unique_ptr<View> view) { m_view = std::move(view); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }
    bool isAccelerometerEnabled() const { return m_accelerometer; }
    void setAccelerometerEnabled(bool on) { m_accelerometer = on; }

    // Scenes. The first runs without a transition; a replacement fades through black
    // (fadeSeconds 0 swaps at once).
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, double fadeSeconds = 0.5);
    Scene* getRunningScene() const { return m_running.get(); }
    bool isInTransition() const { return m_fade.has_value(); }
    // Told of every scene handed over, before it enters.
    void setSceneObserver(std::function<void(Scene&)> observer) { m_sceneObserver = std::move(observer); }
    // Scenes handed over so far, for services that act once per scene change.
    std::uint64_t getSceneChanges() const { return m_sceneChanges; }

    // Frame loop.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Runs after the queued work and before the update; the platform hands in its input here.
    void setInputPump(std::function<void()> pump) { m_inputPump = std::move(pump); }
    // Runs every frame right after the queued work, for services that outlive scenes (the
    // network); kept across reset().
    void addServicePump(std::function<void()> pump) { m_servicePumps.push_back(std::move(pump)); }
    // One frame; does nothing while the loop is stopped.
    void mainLoop(double dt);
    // Draws the current frame, the fade included. Without the overlay it is the frame as
    // the game drew it, which is what a photo of the screen holds: on the phone the Java
    // side's banner and advertisements are views of their own over the game's surface.
    void render(Renderer& renderer, bool withOverlay = true) const;
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }
    double getTotalTime() const { return m_time; }
    std::uint64_t getFrameCount() const { return m_frames; }

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actions; }
    EventDispatcher& getEventDispatcher() { return m_dispatcher; }
    MainThreadQueue& getMainThreadQueue() { return m_queue; }

    // A node drawn over every scene and kept across scene changes, outside the scene graph
    // (the desktop's advertisement stand-ins). It runs its actions like a scene does.
    void setOverlay(std::unique_ptr<Node> overlay);
    Node* getOverlay() const { return m_overlay.get(); }

    // Keeps a removed node until the end of the frame, so code running inside it can finish.
    void deferDelete(std::unique_ptr<Node> node);
    // Ends the running scene and forgets every action, schedule, listener and queued call.
    void reset();

private:
    Director();
    void finishFade();
    void flushDeleted();

    double m_interval = 1.0 / 60;
    bool m_displayStats = false;
    bool m_accelerometer = false;
    std::unique_ptr<View> m_view;

    std::unique_ptr<Scene> m_running;
    struct Fade {
        std::unique_ptr<Scene> outgoing;
        double duration;
        double elapsed;
        std::uint64_t startFrame;
    };
    std::optional<Fade> m_fade;
    std::function<void(Scene&)> m_sceneObserver;
    std::uint64_t m_sceneChanges = 0;

    bool m_animating = true;
    bool m_ending = false;
    double m_time = 0;
    std::uint64_t m_frames = 0;
    std::function<void()> m_inputPump;
    std::vector<std::function<void()>> m_servicePumps;

    Scheduler m_scheduler;
    ActionManager m_actions;
    EventDispatcher m_dispatcher;
    MainThreadQueue m_queue;
    std::vector<std::unique_ptr<Node>> m_deleted;
    // Nodes of scenes that left, taken apart a few a frame.
    std::vector<std::unique_ptr<Node>> m_leaving;
    // A scene left: the heap is trimmed once its nodes are all gone.
    bool m_trimPending = false;
    std::thread m_trimmer;
    std::unique_ptr<Node> m_overlay;
};

} // namespace engine
