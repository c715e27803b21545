#pragma once

// The game played in-process as the headless runner plays it: the headless platform, the
// Java-side stand-in and a script, from a fresh settings store and texture cache each run.
// The frame hook times every frame's update and, where asked, draws it in software.

#include "game/app/AppDelegate.h"
#include "game/bridge/CPPNativeCallHandler.h"
#include "game/bridge/NDKHelper.h"
#include "game/scenes/SceneTable.h"
#include "game/screens/Policy.h"

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"
#include "runner/JavaSideStandIn.h"
#include "runner/ScriptParser.h"
#include "runner/ScriptPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double millisSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One frame as the hook saw it: the director's update (input, actions, timelines) and the
// software draw of its result, if it was drawn.
struct FrameSample {
    std::uint64_t frame = 0;
    std::string screen;
    double updateMs = 0;
    double drawMs = -1;
    std::size_t quads = 0;
    bool decoded = false; // the draw decoded a picture it had not drawn before
    // A photo was taken in the frame: its update drew the frame once more and wrote a PNG.
    bool captured = false;
    // A screen or a layout was built in the frame's update: a scene change or a panel's
    // arrival, not a steady frame.
    bool built = false;
    // The fade ended in the frame's update: the scene that left was torn down.
    bool released = false;
    // A fade runs after the update: the frame shows the scene that leaves, or the one that
    // comes before it is under way, through black.
    bool fading = false;
    // The kinds of event the frame's update logged, in order, each once.
    std::vector<std::string> events;

    // What the frame's update did, in a few words.
    std::string what() const {
        std::string out = captured   ? "writes a photo"
                          : built    ? "builds a screen or panel"
                          : released ? "tears down the scene that left"
                                     : "steady";
        if (released && (captured || built)) {
            out += ", tears down the scene that left";
        }
        return out;
    }
};

// The first screen of a run: the launch (privacy-policy screen) or a scene by number.
struct Start {
    int scene = 0;            // 0: launch
    bool sdlSoftware = false; // drawn by SDL's software renderer, the reference
    bool decodeAhead = true;  // when drawing; off, pictures are decoded at their first draw
    int drawThreads = 0;      // the compositor's threads; 0 as the machine gives
};

class GameRun {
public:
    // Which frames to draw and where to stop; frames count from 1 (the first update).
    struct Plan {
        bool drawAll = false;
        std::uint64_t drawFrom = 0;  // draw frames drawFrom..stopAfter
        std::uint64_t stopAfter = 0; // 0: play the script to its end
        // Fades take the wall time a window gives them, a frame interval each, so that
        // pictures decoded ahead have the time they would have there. Other frames run
        // back to back.
        bool paceFades = false;
        // Called at the stop frame after it is drawn, with the platform's renderer.
        std::function<void(engine::FrameRenderer&)> atStop;
    };

    static std::string readText(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The day of the end-to-end test without its screenshots: they are pictures for people
    // to look at, each a PNG written between frames, and no part of the game's own work.
    static std::string dayScript() {
        std::istringstream in(readText(DAWN_SOURCE_DIR "/tests/fixtures/day.script"));
        std::string out, line;
        while (std::getline(in, line)) {
            if (line.rfind("screenshot ", 0) != 0) {
                out += line + "\n";
            }
        }
        return out;
    }

    // Process-wide setup, as the runner's main does it, with the data folder in /tmp.
    static void setUpProcess() {
        engine::Log::setQuiet(true);
        engine::FileUtils::getInstance().setDefaultResourceRootPath(DAWN_BINARY_DIR "/assets");
        engine::HttpClient::getInstance().setBaseUrl("");
        engine::EventLog::getInstance().setKeep(true);
        const std::thread::id mainThread = std::this_thread::get_id();
        engine::Log::setSink([mainThread](const std::string& text) {
            if (std::this_thread::get_id() == mainThread) {
                engine::EventLog::getInstance().emit("log", {{"text", text}});
            } else {
                engine::Director::getInstance().getMainThreadQueue().post([text] {
                    engine::EventLog::getInstance().emit("log", {{"text", text}});
                });
            }
        });
    }

    GameRun(Start start, std::string scriptText) : m_start(start), m_scriptText(std::move(scriptText)) {
        char tmpl[] = "/tmp/dawn-bench-XXXXXX";
        m_dataDir = mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    ~GameRun() {
        engine::Director::getInstance().reset();
        m_platform.reset();
        engine::SettingsStore::getInstance().close();
        std::filesystem::remove_all(m_dataDir);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Plays from a fresh start; every frame's sample is passed to onFrame. False, with the
    // reason in failure(), when the script did not run through.
    bool play(const Plan& plan, const std::function<void(const FrameSample&)>& onFrame) {
        runner::ScriptParser parser;
        auto script = parser.parse(m_scriptText);
        if (!script) {
            m_failure = parser.error().message();
            return false;
        }
        engine::Director& director = engine::Director::getInstance();
        freshState();
        // A new platform each run: no input or decoded picture is left from the last one.
        engine::Platform::Options options;
        options.headless = true;
        options.sdlSoftware = m_start.sdlSoftware;
        options.drawThreads = m_start.drawThreads;
        m_platform.emplace(options);
        engine::HeadlessPlatform& platform = *m_platform;
        platform.init();
        engine::FrameRenderer& renderer = *platform.getRenderer();
        engine::PictureStore::getInstance().setDecodeAhead(m_start.decodeAhead &&
                                                           (plan.drawAll || plan.drawFrom));

        runner::JavaSideStandIn::Settings javaSide;
        javaSide.closeAdByItself = true;
        javaSide.dataDir = m_dataDir;
        runner::JavaSideStandIn standIn(javaSide);
        director.setSceneObserver([](engine::Scene& scene) {
            engine::EventLog::getInstance().emit("screen", {{"name", scene.getScreenName()}});
        });
        runner::ScriptPlayer player(std::move(*script), platform);

        int number = m_start.scene;
        AppDelegate app([number]() -> std::unique_ptr<engine::Scene> {
            installNativeCallHandler();
            if (number == 0) {
                return Policy::scene();
            }
            Policy::writeLaunchValues();
            auto scene = sceneForNumber(number);
            return scene ? std::move(scene) : engine::Scene::create();
        });

        bool first = true;
        bool fading = false;
        Clock::time_point updateFrom;
        const auto& logged = engine::EventLog::getInstance().entries();
        std::size_t seen = 0;
        Clock::time_point frameStart = Clock::now();
        platform.setFrameHook([&] {
            Clock::time_point updated = Clock::now();
            std::uint64_t frame = director.getFrameCount();
            if (!first) {
                FrameSample s;
                s.frame = frame;
                engine::Scene* scene = director.getRunningScene();
                s.screen = scene ? scene->getScreenName() : "";
                s.updateMs = millisSince(updateFrom, updated);
                s.released = fading && !director.isInTransition();
                s.fading = director.isInTransition();
                for (; seen < logged.size(); ++seen) {
                    const std::string& ev = logged[seen].ev;
                    s.captured = s.captured || ev == "capture";
                    s.built = s.built || ev == "screen" || ev == "layout";
                    if (std::find(s.events.begin(), s.events.end(), ev) == s.events.end()) {
                        s.events.push_back(ev);
                    }
                }
                if (plan.drawAll || (plan.drawFrom && frame >= plan.drawFrom)) {
                    std::size_t before = renderer.getTextureCount();
                    auto counts = renderer.getDrawCounts();
                    Clock::time_point t0 = Clock::now();
                    renderer.beginFrame();
                    director.render(renderer);
                    renderer.endFrame();
                    s.drawMs = millisSince(t0, Clock::now());
                    auto after = renderer.getDrawCounts();
                    s.quads = after.total() - counts.total();
                    s.decoded = renderer.getTextureCount() > before;
                }
                onFrame(s);
                if (plan.stopAfter && frame >= plan.stopAfter) {
                    if (plan.atStop) {
                        plan.atStop(renderer);
                    }
                    director.end();
                    return;
                }
            }
            first = false;
            player.frame();
            // The wait is the window's idle time, counted in no frame.
            if (plan.paceFades && director.isInTransition()) {
                std::this_thread::sleep_until(
                    frameStart + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(director.getAnimationInterval())));
            }
            fading = director.isInTransition();
            frameStart = updateFrom = Clock::now();
        });
        standIn.install();
        platform.run(app);
        standIn.uninstall();
        platform.setFrameHook(nullptr);
        if (player.isFinished() && player.getStatus() != 0) {
            m_failure = player.getFailure();
            return false;
        }
        return true;
    }

    const std::string& failure() const { return m_failure; }

private:
    // Everything a run leaves behind is dropped, so that each run plays the same frames.
    void freshState() {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::PictureStore::getInstance().clear();
        engine::EventLog::getInstance().clear();
        NDKHelper::clearRegistry();
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.close();
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        store.open(m_dataDir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setWritablePath(m_dataDir);
        files.clearSearchPaths();
        srand48(0);
        engine::Random::seed(0);
    }

    Start m_start;
    std::string m_scriptText;
    std::string m_dataDir;
    std::string m_failure;
    std::optional<engine::HeadlessPlatform> m_platform;
};

} // namespace bench
