// The dawnmeadow command: the game (or the demo screen) in a window or headless, with
// an optional automation script and event log.
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeMain.h"
#include "engine/platform/Platform.h"
#include "engine/services/CurlMulti.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/NativeEntry.h"
#include "game/bridge/CPPNativeCallHandler.h"
#include "game/scenes/SceneTable.h"
#include "game/screens/Policy.h"
#include "runner/JavaSideStandIn.h"
#include "runner/Options.h"
#include "runner/ScriptHooks.h"
#include "runner/ScriptParser.h"
#include "runner/ScriptPlayer.h"
#include "runner/SessionRecorder.h"
#include "tests/fixtures/AdTestApp.h"
#include "tests/fixtures/DemoApp.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kBadUsage = 2;

int usageError(const std::string& why) {
    std::fprintf(stderr, "dawnmeadow: %s\n", why.c_str());
    return kBadUsage;
}

std::optional<std::string> readFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

std::string defaultAssetsDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("assets") : (exe.parent_path() / "assets").string();
}

// The event log's file. Every line is flushed as it is written; the first write, flush or
// close that fails is told once on standard error, and the run then ends with status 2.
class EventFile {
public:
    bool open(const std::string& path) {
        m_path = path;
        m_file = std::fopen(path.c_str(), "w");
        return m_file != nullptr;
    }
    bool isOpen() const { return m_file != nullptr; }
    bool failed() const { return m_failed; }
    void write(const std::string& line) {
        if (!m_file || m_failed) {
            return;
        }
        if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() ||
            std::fputc('\n', m_file) == EOF || std::fflush(m_file) != 0) {
            fail();
        }
    }
    void close() {
        if (m_file && std::fclose(m_file) != 0 && !m_failed) {
            fail();
        }
        m_file = nullptr;
    }

private:
    void fail() {
        m_failed = true;
        std::fprintf(stderr, "dawnmeadow: cannot write the event log %s: %s\n", m_path.c_str(),
                     std::strerror(errno));
    }

    std::string m_path;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

// `--scene N`: the game's delegate with scene N as its first screen.
std::unique_ptr<engine::Application> sceneApp(int number) {
    return std::make_unique<AppDelegate>([number] {
        Policy::writeLaunchValues();
        installNativeCallHandler();
        auto scene = sceneForNumber(number);
        return scene ? std::move(scene) : engine::Scene::create();
    });
}

// The flags a replay of a recording needs besides its script.
std::string replayFlags(const runner::Options& o) {
    std::string flags = " --seed " + std::to_string(*o.seed);
    if (o.scene) {
        flags += " --scene " + std::to_string(*o.scene);
    }
    if (o.app == runner::Options::App::Demo) {
        flags += " --app demo";
    } else if (o.app == runner::Options::App::AdTest) {
        flags += " --app adtest";
    }
    if (o.ads == runner::Options::Ads::Off) {
        flags += " --ads off";
    }
    if (o.bannerHeight) {
        flags += " --banner-height " + std::to_string(*o.bannerHeight);
    }
    // The replay runs headless; a window's interstitial waited for its close button.
    if (o.interstitial ? *o.interstitial == runner::Options::Interstitial::Tapped : !o.headless) {
        flags += " --interstitial tapped";
    }
    if (!o.promoServer.empty()) {
        flags += " --promo-server " + o.promoServer;
    }
    return flags + " --data-dir DIR";
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = runner::Options::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        return usageError(error);
    }
    runner::Options options = *parsed;
    // The game's debug lines go to the event log; standard error keeps to what a person
    // running the game needs, unless asked for more.
    engine::Log::setQuiet(!options.verbose);
    if (options.help) {
        std::fputs(runner::Options::usage(), stdout);
        return 0;
    }

    std::optional<runner::Script> script;
    if (!options.script.empty()) {
        auto text = readFile(options.script);
        if (!text) {
            return usageError("cannot read script " + options.script);
        }
        runner::ScriptParser parser;
        script = parser.parse(*text);
        if (!script) {
            std::fprintf(stderr, "%s\n", parser.error().message().c_str());
            return kBadUsage;
        }
    }

    std::error_code ec;
    if (options.assets.empty()) {
        options.assets = defaultAssetsDir();
    } else if (!fs::is_directory(options.assets, ec)) {
        return usageError("no asset folder " + options.assets);
    }
    if (options.dataDir.empty()) {
        options.dataDir = engine::FileUtils::defaultWritablePath();
    }
    fs::create_directories(options.dataDir, ec);
    if (!fs::is_directory(options.dataDir, ec)) {
        return usageError("cannot create the data folder " + options.dataDir);
    }
    // Absolute, so that files the app writes there are never looked up among the assets.
    options.dataDir = fs::absolute(options.dataDir, ec).string();
    EventFile events;
    if (!options.events.empty() && !events.open(options.events)) {
        return usageError("cannot write the event log " + options.events);
    }
    engine::FileUtils::getInstance().setWritablePath(options.dataDir);
    engine::FileUtils::getInstance().setDefaultResourceRootPath(options.assets);

    // Headless runs repeat exactly; a window plays differently each time unless seeded.
    if (!options.seed) {
        options.seed = options.headless ? 0 : static_cast<long>(std::time(nullptr));
    }
    srand48(*options.seed);
    engine::Random::seed(static_cast<std::uint64_t>(*options.seed));
    runner::Options::setCurrent(options);

    engine::EventLog& log = engine::EventLog::getInstance();
    if (events.isOpen()) {
        log.setSink([&events](const std::string& line) { events.write(line); });
    }
    engine::Director& director = engine::Director::instance();
    director.setSceneObserver([&log](engine::Scene& scene) {
        log.emit("screen", {{"name", scene.getScreenName()}});
    });
    // Lines from other threads are logged on the main thread, where the log is kept.
    const std::thread::id mainThread = std::this_thread::get_id();
    engine::Log::setSink([&log, &director, mainThread](const std::string& text) {
        if (std::this_thread::get_id() == mainThread) {
            log.emit("log", {{"text", text}});
        } else {
            director.getMainThreadQueue().post([&log, text] { log.emit("log", {{"text", text}}); });
        }
    });
    auto finish = [&log, &events](int status) {
        log.emit("exit", {{"status", status}});
        engine::Log::setSink(nullptr);
        log.setSink(nullptr);
        engine::SettingsStore::getInstance().close();
        events.close();
        return events.failed() ? kBadUsage : status;
    };

    // Opened once the log is listening, so that a store moved aside is on record.
    if (!engine::SettingsStore::getInstance().open(options.dataDir)) {
        usageError("cannot open the settings store in " + options.dataDir);
        return finish(kBadUsage);
    }

    std::unique_ptr<engine::Application> ownedApp;
    engine::Application* app = nullptr;
    if (options.app == runner::Options::App::AdTest) {
        ownedApp = std::make_unique<demo::AdTestApp>();
    } else if (options.app == runner::Options::App::Demo) {
        ownedApp = std::make_unique<demo::DemoApp>();
    } else if (options.scene) {
        ownedApp = sceneApp(*options.scene);
    } else {
        app = &dawnmeadowMain();
    }
    if (ownedApp) {
        app = ownedApp.get();
    }

    // The maker's web server; in a headless run each frame waits for its transfers, so
    // that answers from a local server land on the next simulated frame every time.
    engine::HttpClient::getInstance().setBaseUrl(options.promoServer);
    engine::CurlMulti::getInstance().setWaitForTransfers(options.headless);

    // The app's Java side: answers the game's bridge messages, and scripts speak for it.
    runner::JavaSideStandIn::Settings javaSide;
    javaSide.answer = options.ads == runner::Options::Ads::On;
    javaSide.bannerHeight = options.bannerHeight.value_or(90);
    javaSide.closeAdByItself = options.interstitial
                                   ? *options.interstitial == runner::Options::Interstitial::Timed
                                   : options.headless;
    javaSide.dataDir = options.dataDir;
    runner::JavaSideStandIn standIn(javaSide);
    runner::ScriptHooks::setBridge([](const std::string& json) { engine::JavaBridge::receive(json); });

    engine::Platform::Options platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.sdlSoftware = options.sdlSoftware;
    std::optional<runner::ScriptPlayer> player;
    runner::SessionRecorder recorder;
    if (!options.record.empty()) {
        std::string why;
        if (!recorder.open(options.record, replayFlags(options), why)) {
            usageError(why);
            return finish(kBadUsage);
        }
    }
    // The script player, the recorder and the Java side hook into the opened platform.
    auto prepare = [&](engine::Platform& platform) {
        if (script) {
            player.emplace(std::move(*script), platform);
        }
        if (recorder.isOpen()) {
            platform.setInputObserver(
                [&recorder](const engine::InputQueue::Item& item) { recorder.input(item); });
            platform.setScreenshotKeyHook([&recorder] { recorder.screenshot(); });
        }
        if (player || recorder.isOpen()) {
            platform.setFrameHook([&player, &recorder, &director] {
                recorder.frameStarted();
                if (player) {
                    player->frame();
                }
                if (director.isEnding()) {
                    recorder.endedBeforeStep();
                }
            });
        }
        standIn.install();
    };
    int status = 1;
    if (options.headless) {
        // Headless runs stay silent and only log the links.
        auto platform = engine::Platform::create(platformOptions);
        if (!platform->init()) {
            std::fprintf(stderr, "dawnmeadow: the headless view could not be opened\n");
            return finish(1);
        }
        prepare(*platform);
        status = platform->run(*app);
    } else {
        // The window runs as a phone runs the game: its sound, its links in the browser.
        bool opened = false;
        status =
            engine::NativeMain::run(*app, {.platform = platformOptions, .prepare = [&](engine::Platform& p) {
                                               opened = true;
                                               prepare(p);
                                           }});
        if (!opened) {
            std::fprintf(stderr, "dawnmeadow: the window could not be opened\n");
            return finish(1);
        }
    }
    // The player outlives its platform; only its outcome is read from here on.
    standIn.uninstall();
    recorder.close(director.isEnding() ? runner::SessionRecorder::End::ByTheGame
                                       : runner::SessionRecorder::End::Closed);
    if (player && player->isFinished()) {
        status = player->getStatus();
    } else if (player && status == 0) {
        std::fprintf(stderr, "script:%d: the app ended before the script did\n", player->getCurrentLine());
    }
    return finish(status);
}
