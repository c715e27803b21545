// The dawnmeadow command: the game (or the demo screen) in a window or headless, with
// an optional automation script and event log.
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Status.h"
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
#include "runner/AdTestApp.h"
#include "runner/DemoApp.h"
#include "runner/JavaSideStandIn.h"
#include "runner/LineFile.h"
#include "runner/Options.h"
#include "runner/ScriptHooks.h"
#include "runner/ScriptParser.h"
#include "runner/ScriptPlayer.h"
#include "runner/SessionRecorder.h"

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
// Settings the game wrote that could not be stored by the end of the run.
constexpr int kSettingsLost = 3;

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

// The same file, by either name, whether it exists yet or not.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) {
        return true;
    }
    fs::path x = fs::weakly_canonical(fs::absolute(a), ec);
    fs::path y = ec ? fs::path() : fs::weakly_canonical(fs::absolute(b), ec);
    return !ec && x == y;
}

// Ok when each file the run writes (the event log, the recording, a screenshot) is a file
// of its own; else the line that tells which would write over another of the run's own
// files (those, the script played or the settings store). A script may take two
// screenshots under one name.
engine::Status checkOwnFiles(const runner::Options& o, const std::optional<runner::Script>& script) {
    struct RunFile {
        std::string label; // as a refusal names it
        std::string path;
    };
    std::vector<RunFile> files = {
        {"the --script file", o.script}, {"the --record file", o.record}, {"the --events file", o.events}};
    for (const std::string& store : engine::SettingsStore::filesIn(o.dataDir)) {
        files.push_back({"the settings store", store});
    }
    auto clash = [&files](const std::string& path, const RunFile* self) -> const RunFile* {
        for (const RunFile& f : files) {
            if (&f != self && !f.path.empty() && sameFile(f.path, path)) {
                return &f;
            }
        }
        return nullptr;
    };
    // The recording first: of the two on one file, it is the one told.
    for (const auto& [flag, file] : {std::pair{"--record ", &files[1]}, {"--events ", &files[2]}}) {
        if (const RunFile* other = file->path.empty() ? nullptr : clash(file->path, file); other) {
            return engine::Status::failure(std::string("dawnmeadow: ") + flag + file->path + " is " +
                                           other->label);
        }
    }
    if (!script) {
        return engine::Status::success();
    }
    for (const runner::ScriptCommand& c : script->commands()) {
        const RunFile* other =
            c.kind == runner::ScriptCommand::Kind::Screenshot ? clash(c.text, nullptr) : nullptr;
        if (other) {
            // A script's fault, told as the script's others are.
            return engine::Status::failure("script:" + std::to_string(c.line) + ": screenshot " + c.text +
                                           " is " + other->label);
        }
    }
    return engine::Status::success();
}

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
        flags += " --promo-server " + runner::SessionRecorder::shellWord(o.promoServer);
    }
    return flags;
}

// Each step of starting a run gives the exit status to stop with, or nothing to go on.
using Stop = std::optional<int>;

// The script of --script, parsed whole before anything runs.
Stop readScript(const runner::Options& o, std::optional<runner::Script>& script) {
    if (o.script.empty()) {
        return {};
    }
    auto text = readFile(o.script);
    if (!text) {
        return usageError("cannot read script " + o.script);
    }
    runner::ScriptParser parser;
    script = parser.parse(*text);
    if (!script) {
        std::fprintf(stderr, "%s\n", parser.error().message().c_str());
        return kBadUsage;
    }
    return {};
}

// The asset and data folders and the seed, as the run will use them.
Stop settle(runner::Options& o) {
    std::error_code ec;
    if (o.assets.empty()) {
        o.assets = defaultAssetsDir();
    } else if (!fs::is_directory(o.assets, ec)) {
        return usageError("no asset folder " + o.assets);
    }
    if (o.dataDir.empty()) {
        o.dataDir = engine::FileUtils::defaultWritablePath();
    }
    fs::create_directories(o.dataDir, ec);
    if (!fs::is_directory(o.dataDir, ec)) {
        return usageError("cannot create the data folder " + o.dataDir);
    }
    // Absolute, so that files the app writes there are never looked up among the assets.
    o.dataDir = fs::absolute(o.dataDir, ec).string();
    // Headless runs repeat exactly; a window plays differently each time unless seeded.
    if (!o.seed) {
        o.seed = o.headless ? 0 : static_cast<long>(std::time(nullptr));
    }
    return {};
}

// The event log and the recording, started only once both may be.
Stop startRunFiles(const runner::Options& o, const std::optional<runner::Script>& script,
                   runner::LineFile& events, runner::SessionRecorder& recorder) {
    if (engine::Status own = checkOwnFiles(o, script); !own) {
        std::fprintf(stderr, "%s\n", own.message().c_str());
        return kBadUsage;
    }
    // Both checked before either is started, so that a refused one leaves the other as it was.
    for (const auto& [what, path] : {std::pair{"the event log", &o.events}, {"the recording", &o.record}}) {
        if (engine::Status checked = runner::LineFile::check(what, *path); !path->empty() && !checked) {
            return usageError(checked.message());
        }
    }
    std::string why;
    if (!o.events.empty() && !events.open(o.events, why)) {
        return usageError(why);
    }
    if (!o.record.empty() && !recorder.open(o.record, replayFlags(o), o.dataDir, why)) {
        return why.empty() ? kBadUsage : usageError(why);
    }
    return {};
}

// The event log takes the screens shown and the game's debug lines.
void listen(engine::EventLog& log, runner::LineFile& events) {
    if (events.isOpen()) {
        log.setSink([&events](const std::string& line) { events.write(line); });
    }
    engine::Director& director = engine::Director::getInstance();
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
}

// What --app and --scene ask for; owned holds it unless it is the game's own delegate.
engine::Application& chooseApp(const runner::Options& o, std::unique_ptr<engine::Application>& owned) {
    if (o.app == runner::Options::App::AdTest) {
        owned = std::make_unique<demo::AdTestApp>();
    } else if (o.app == runner::Options::App::Demo) {
        owned = std::make_unique<demo::DemoApp>();
    } else if (o.scene) {
        owned = sceneApp(*o.scene);
    } else {
        return dawnmeadowMain();
    }
    return *owned;
}

// The app's Java side: answers the game's bridge messages, and scripts speak for it.
runner::JavaSideStandIn::Settings javaSide(const runner::Options& o) {
    runner::JavaSideStandIn::Settings s;
    s.answer = o.ads == runner::Options::Ads::On;
    s.bannerHeight = o.bannerHeight.value_or(90);
    s.closeAdByItself = o.interstitial ? *o.interstitial == runner::Options::Interstitial::Timed : o.headless;
    s.dataDir = o.dataDir;
    return s;
}

// The script and the recorder at the start of every frame, and the input the recorder sees.
void hookFrames(engine::Platform& platform, std::optional<runner::ScriptPlayer>& player,
                runner::SessionRecorder& recorder) {
    if (recorder.isOpen()) {
        platform.setInputObserver(
            [&recorder](const engine::InputQueue::Item& item) { recorder.input(item); });
        platform.setScreenshotKeyHook([&recorder] { recorder.screenshot(); });
    }
    if (player || recorder.isOpen()) {
        platform.setFrameHook([&player, &recorder] {
            recorder.frameStarted();
            if (player) {
                player->frame();
            }
            if (engine::Director::getInstance().isEnding()) {
                recorder.endedBeforeStep();
            }
        });
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = runner::Options::parse(std::vector<std::string>(argv + 1, argv + argc), kSceneCount, error);
    if (!parsed) {
        return usageError(error);
    }
    runner::Options options = *parsed;
    // The game's debug lines go to the event log; standard error keeps to what a person
    // running the game needs, unless asked for more.
    engine::Log::setQuiet(!options.verbose);
    if (options.help) {
        std::fputs(runner::Options::usage(kSceneCount).c_str(), stdout);
        return 0;
    }
    if (options.listScenes) {
        for (const SceneEntry& e : sceneTable()) {
            std::printf("%d\t%s\t%s\t%s\n", e.number, e.key, e.name, e.title);
        }
        return 0;
    }
    std::optional<runner::Script> script;
    runner::LineFile events("the event log");
    runner::SessionRecorder recorder;
    if (Stop stop = readScript(options, script); stop) {
        return *stop;
    }
    if (Stop stop = settle(options); stop) {
        return *stop;
    }
    if (Stop stop = startRunFiles(options, script, events, recorder); stop) {
        return *stop;
    }
    engine::FileUtils::getInstance().setWritablePath(options.dataDir);
    engine::FileUtils::getInstance().setDefaultResourceRootPath(options.assets);
    srand48(*options.seed);
    engine::Random::seed(static_cast<std::uint64_t>(*options.seed));

    engine::EventLog& log = engine::EventLog::getInstance();
    listen(log, events);
    auto finish = [&log, &events, &recorder](int status) {
        // Closed while the event log still listens, so that its line about writes it could
        // not store is on record before the exit.
        std::vector<std::string> lost = engine::SettingsStore::getInstance().close();
        if (!lost.empty()) {
            std::string keys;
            for (const std::string& key : lost) {
                keys += (keys.empty() ? "" : ", ") + key;
            }
            std::fprintf(stderr, "dawnmeadow: %zu settings could not be stored: %s\n", lost.size(),
                         keys.c_str());
            status = status == 0 ? kSettingsLost : status;
        }
        log.emit("exit", {{"status", status}});
        engine::Log::setSink(nullptr);
        log.setSink(nullptr);
        events.close();
        recorder.close(runner::SessionRecorder::End::Closed);
        return events.failed() || recorder.failed() ? kBadUsage : status;
    };

    // Opened once the log is listening, so that a store moved aside is on record. Without
    // a store (a full disk) the game plays on with its values in memory, as on the phone.
    engine::SettingsStore::getInstance().open(options.dataDir);
    std::unique_ptr<engine::Application> ownedApp;
    engine::Application& app = chooseApp(options, ownedApp);

    // The maker's web server; in a headless run each frame waits for its transfers, so
    // that answers from a local server land on the next simulated frame every time.
    engine::HttpClient::getInstance().setBaseUrl(options.promoServer);
    engine::CurlMulti::getInstance().setWaitForTransfers(options.headless);
    runner::JavaSideStandIn standIn(javaSide(options));
    runner::ScriptHooks::setBridge([](const std::string& json) { engine::JavaBridge::receive(json); });

    engine::Platform::Options platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.sdlSoftware = options.sdlSoftware;
    if (!options.headless) {
        platformOptions.width = options.windowWidth;
        platformOptions.height = options.windowHeight;
    }
    std::optional<runner::ScriptPlayer> player;
    // The script player, the recorder and the Java side hook into the opened platform.
    auto prepare = [&](engine::Platform& platform) {
        if (script) {
            player.emplace(std::move(*script), platform);
        }
        hookFrames(platform, player, recorder);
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
        status = platform->run(app);
    } else {
        // The window runs as a phone runs the game: its sound, its links in the browser.
        bool opened = false;
        status =
            engine::NativeMain::run(app, {.platform = platformOptions, .prepare = [&](engine::Platform& p) {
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
    const bool byTheGame = engine::Director::getInstance().isEnding();
    recorder.close(byTheGame ? runner::SessionRecorder::End::ByTheGame
                             : runner::SessionRecorder::End::Closed);
    if (player && player->isFinished()) {
        status = player->getStatus();
    } else if (player && status == 0 && !player->isPlayedOut()) {
        std::fprintf(stderr, "script:%d: the app ended before the script did\n", player->getCurrentLine());
    }
    return finish(status);
}
