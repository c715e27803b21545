#include "engine/core/Director.h"

#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/TimeTolerance.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/resource.h>
#endif

namespace engine {

namespace {
// A scene has a few hundred nodes: gone within a dozen frames or so.
constexpr int kLeavingNodesPerFrame = 48;
} // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes still alive at exit call back into it from their destructors.
    static Director* director = new Director();
    return *director;
}

Director::Director() = default;

Size Director::getVisibleSize() const {
    // Layers take their size from here when constructed, so a fallback covers the time before a
    // view is set.
    return m_view ? m_view->getVisibleSize() : Size{960, 640};
}

Vec2 Director::getVisibleOrigin() const {
    return m_view ? m_view->getVisibleOrigin() : Vec2{0, 0};
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    if (m_running) {
        replaceScene(std::move(scene), 0);
        return;
    }
    ++m_sceneChanges;
    if (m_sceneObserver) {
        m_sceneObserver(*scene);
    }
    m_running = std::move(scene);
    m_running->onEnter();
    m_running->onEnterTransitionDidFinish();
}

void Director::replaceScene(std::unique_ptr<Scene> scene, double fadeSeconds) {
    if (!scene) {
        return;
    }
    if (!m_running) {
        runWithScene(std::move(scene));
        return;
    }
    if (m_fade) {
        finishFade();
    }
    ++m_sceneChanges;
    if (m_sceneObserver) {
        m_sceneObserver(*scene);
    }
    std::unique_ptr<Scene> outgoing = std::move(m_running);
    m_running = std::move(scene);
    outgoing->onExitTransitionDidStart();
    if (fadeSeconds <= 0) {
        outgoing->onExit();
        outgoing->cleanup();
        deferDelete(std::move(outgoing));
        m_running->onEnter();
        m_running->onEnterTransitionDidFinish();
        return;
    }
    m_fade = Fade{std::move(outgoing), fadeSeconds, 0, m_frames};
    m_dispatcher.setEnabled(false);
    m_running->onEnter();
}

void Director::finishFade() {
    std::unique_ptr<Scene> outgoing = std::move(m_fade->outgoing);
    m_fade.reset();
    outgoing->onExit();
    outgoing->cleanup();
    // Off the stage and cleaned up, it is taken apart over the next few frames.
    m_leaving.push_back(std::move(outgoing));
    m_trimPending = true;
    m_dispatcher.setEnabled(true);
    m_running->onEnterTransitionDidFinish();
}

void Director::mainLoop(double dt) {
    if (!m_animating) {
        return;
    }
    ++m_frames;
    m_time += dt;
    m_scheduler.beginFrame();
    m_actions.beginFrame();
    m_queue.drain();
    for (std::size_t i = 0; i < m_servicePumps.size(); ++i) {
        m_servicePumps[i]();
    }
    if (m_inputPump) {
        m_inputPump();
    }
    m_actions.update(dt);
    m_scheduler.update(dt);
    if (m_fade && m_fade->startFrame < m_frames) {
        m_fade->elapsed += dt;
        if (m_fade->elapsed >= m_fade->duration - kTimeTolerance) {
            finishFade();
        }
    }
    flushDeleted();
}

void Director::render(Renderer& renderer, bool withOverlay) const {
    Node::DrawState root;
    const Scene* shown = m_running.get();
    double black = 0;
    if (m_fade) {
        double p = m_fade->elapsed / m_fade->duration;
        // The first half darkens the old scene, the second uncovers the new one: 0.4 s into a 0.5
        // s fade, p is 0.8 and black is 0.4.
        if (p < 0.5) {
            shown = m_fade->outgoing.get();
            black = p * 2;
        } else {
            black = (1 - p) * 2;
        }
    }
    if (shown) {
        shown->visit(renderer, root);
    }
    if (m_overlay && withOverlay) {
        m_overlay->visit(renderer, root);
    }
    if (black > 0) {
        Size s = getVisibleSize();
        Quad q;
        q.dest = {0, 0, s.width, s.height};
        q.r = q.g = q.b = 0;
        q.a = static_cast<std::uint8_t>(std::min(1.0, black) * 255);
        q.globalZ = 1e300;
        renderer.submit(q);
    }
}

void Director::setOverlay(std::unique_ptr<Node> overlay) {
    if (m_overlay) {
        m_overlay->onExit();
        m_overlay->cleanup();
        deferDelete(std::move(m_overlay));
    }
    m_overlay = std::move(overlay);
    if (m_overlay) {
        m_overlay->onEnter();
        m_overlay->onEnterTransitionDidFinish();
    }
}

void Director::deferDelete(std::unique_ptr<Node> node) {
    if (node) {
        m_deleted.push_back(std::move(node));
    }
}

void Director::flushDeleted() {
    // Destructors may remove further nodes, which land here again.
    while (!m_deleted.empty()) {
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(m_deleted);
        batch.clear();
    }
    // A scene that left goes a few nodes a frame, each node's children detached to wait
    // their turn: all of it at once, its textures and pictures with it, costs the frame
    // it ends in the better part of a millisecond.
    for (int n = 0; n < kLeavingNodesPerFrame && !m_leaving.empty(); ++n) {
        std::unique_ptr<Node> node = std::move(m_leaving.back());
        m_leaving.pop_back();
        for (std::unique_ptr<Node>& child : node->takeChildren()) {
            m_leaving.push_back(std::move(child));
        }
    }
    if (m_trimPending && m_leaving.empty()) {
        m_trimPending = false;
#if defined(__GLIBC__)
        // A scene that left frees its nodes and pictures all over the heap; without this
        // the freed pages stay with the process, and a day played again and again grows it.
        // Handing them back walks every arena, about a millisecond: a thread of its own does
        // it beside the next frames, at the lowest priority so that on one core it takes
        // the time frames leave.
        if (m_trimmer.joinable()) {
            m_trimmer.join();
        }
        m_trimmer = std::thread([] {
            setpriority(PRIO_PROCESS, 0, 19); // this thread alone on Linux
            malloc_trim(0);
        });
#endif
    }
}

void Director::reset() {
    if (m_fade) {
        finishFade();
    }
    if (m_running) {
        std::unique_ptr<Scene> scene = std::move(m_running);
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene.reset();
    }
    setOverlay(nullptr);
    while (!m_leaving.empty()) {
        flushDeleted();
    }
    flushDeleted();
    if (m_trimmer.joinable()) {
        m_trimmer.join();
    }
    m_actions.clear();
    m_scheduler.clear();
    m_dispatcher.clear();
    m_queue.clear();
    m_sceneObserver = nullptr;
    m_inputPump = nullptr;
    m_animating = true;
    m_ending = false;
    m_accelerometer = false;
    m_time = 0;
    m_frames = 0;
}

} // namespace engine
