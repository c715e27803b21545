// The asset pack served from memory through FileUtils' source, laid out as in an APK (paths
// relative to the asset root), so that any read of the pack that goes around the source
// finds nothing.
#include "game/app/AppDelegate.h"
#include "game/bridge/CPPNativeCallHandler.h"
#include "game/bridge/NDKHelper.h"
#include "game/scenes/SceneTable.h"
#include "game/screens/Policy.h"

#include "engine/core/Director.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"
#include "engine/services/SdlMixerAudioBackend.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"
#include "runner/JavaSideStandIn.h"
#include "runner/ScriptParser.h"
#include "runner/ScriptPlayer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file of the built pack, by its path inside the pack.
class MemoryPack {
public:
    MemoryPack() {
        const fs::path root = DAWN_BINARY_DIR "/assets";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                m_files[fs::relative(entry.path(), root).generic_string()] = slurp(entry.path());
            }
        }
    }

    SDL_RWops* open(const std::string& path) {
        auto it = m_files.find(path);
        std::lock_guard lock(m_mutex);
        m_asked.insert(path);
        if (it == m_files.end()) {
            return nullptr;
        }
        m_served.insert(path);
        return SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
    }
    bool empty() const { return m_files.empty(); }
    std::set<std::string> served() {
        std::lock_guard lock(m_mutex);
        return m_served;
    }
    std::set<std::string> asked() {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }

private:
    std::map<std::string, std::string> m_files;
    std::mutex m_mutex;
    std::set<std::string> m_served;
    std::set<std::string> m_asked;
};

class AssetSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(pack.empty()) << "the asset pack is not built";
        dir = fs::temp_directory_path() / ("dawn-memory-pack-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // Relative paths would be plain files of the working folder without the source.
        previous = fs::current_path();
        fs::current_path(dir);
        FileUtils& files = FileUtils::getInstance();
        files.setDefaultResourceRootPath("");
        files.clearSearchPaths();
        files.setWritablePath((dir / "data").string());
        files.setSource([this](const std::string& path) { return pack.open(path); });
        engine::Director::getInstance().reset();
        engine::SettingsStore::getInstance().open((dir / "data").string());
        engine::EventLog::getInstance().clear();
        engine::EventLog::getInstance().setKeep(true);
        // As the runner logs them.
        engine::Director::getInstance().setSceneObserver([](engine::Scene& scene) {
            engine::EventLog::getInstance().emit("screen", {{"name", scene.getScreenName()}});
        });
        // Lines of the decoding threads are logged on the main thread.
        engine::Log::setSink([main = std::this_thread::get_id()](const std::string& text) {
            auto emit = [text] { engine::EventLog::getInstance().emit("log", {{"text", text}}); };
            if (std::this_thread::get_id() == main) {
                emit();
            } else {
                engine::Director::getInstance().getMainThreadQueue().post(emit);
            }
        });
    }
    void TearDown() override {
        engine::Log::setSink(nullptr);
        engine::Director::getInstance().setSceneObserver(nullptr);
        engine::Director::getInstance().reset();
        engine::TextureCache::getInstance().removeUnusedTextures();
        engine::PictureStore::getInstance().clear();
        engine::EventLog::getInstance().setKeep(false);
        engine::EventLog::getInstance().clear();
        engine::JavaBridge::setSender(nullptr);
        NDKHelper::clearRegistry();
        engine::SettingsStore::getInstance().close();
        FileUtils& files = FileUtils::getInstance();
        files.setSource(nullptr);
        files.clearSearchPaths();
        files.setDefaultResourceRootPath(DAWN_BINARY_DIR "/assets");
        fs::current_path(previous);
        fs::remove_all(dir);
    }

    MemoryPack pack;
    fs::path dir;
    fs::path previous;
};

// Room cleaning from its start to the level-complete panel and its home button, by the
// end-to-end run's own script, logs what that run logs, with its screenshots drawn.
TEST_F(AssetSourceTest, RoomCleaningPlaysToItsEndOnAPackServedFromMemory) {
    runner::ScriptParser parser;
    auto script = parser.parse(slurp(DAWN_SOURCE_DIR "/tests/fixtures/roomcleaning.script"));
    ASSERT_TRUE(script) << parser.error().message();

    AppDelegate app([] {
        Policy::writeLaunchValues();
        installNativeCallHandler();
        return sceneForNumber(1);
    });
    engine::HeadlessPlatform platform({.headless = true});
    ASSERT_TRUE(platform.init());
    runner::JavaSideStandIn standIn({.dataDir = (dir / "data").string()});
    standIn.install();
    runner::ScriptPlayer player(std::move(*script), platform);
    platform.setFrameHook([&player] { player.frame(); });
    platform.run(app);
    standIn.uninstall();
    ASSERT_TRUE(player.isFinished());
    EXPECT_EQ(player.getStatus(), 0) << player.getFailure();

    std::vector<std::string> logged;
    for (const auto& e : engine::EventLog::getInstance().entries()) {
        logged.push_back(e.json);
        EXPECT_EQ(e.json.find("missing"), std::string::npos) << e.json;
        EXPECT_EQ(e.json.find("cannot"), std::string::npos) << e.json;
    }
    std::istringstream expected(slurp(DAWN_SOURCE_DIR "/tests/e2e/roomcleaning.expected"));
    auto at = logged.begin();
    for (std::string line; std::getline(expected, line);) {
        at = std::find(at, logged.end(), line);
        ASSERT_NE(at, logged.end()) << "the log lacks, at this point, " << line;
    }

    // Pictures drawn from memory: the room in many colours, not an empty frame.
    SDL_Surface* shot = IMG_Load((dir / "room-start.png").c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(argb, nullptr);
    std::set<Uint32> colours;
    for (int y = 0; y < argb->h; y += 8) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; x += 8) {
            colours.insert(row[x]);
        }
    }
    SDL_FreeSurface(argb);
    EXPECT_GT(colours.size(), 100u);
    // Every kind of file of the pack came through the source.
    std::set<std::string> kinds;
    for (const auto& path : pack.served()) {
        kinds.insert(fs::path(path).extension().string());
    }
    for (const char* kind : {".csb", ".plist", ".png", ".mp3"}) {
        EXPECT_TRUE(kinds.count(kind)) << "no " << kind << " file was read through the source";
    }
    // Relative names only: nothing looked for the pack under a folder of the disk.
    for (const auto& path : pack.asked()) {
        EXPECT_NE(path.front(), '/') << path;
    }
}

// SDL_mixer is handed the source's streams: a sound and a music track of the pack play with
// no file on the disk.
TEST_F(AssetSourceTest, SoundsAreDecodedFromTheSource) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        engine::SdlMixerAudioBackend mixer;
        unsetenv("SDL_AUDIODRIVER");
        if (mixer.isSilent()) {
            GTEST_SKIP() << "SDL has no dummy audio driver here";
        }
        FileUtils::getInstance().addSearchPath("sounds");
        const std::string effect = FileUtils::getInstance().fullPathForFilename("cleaningsstart.mp3");
        ASSERT_EQ(effect, "sounds/cleaningsstart.mp3");
        EXPECT_NE(mixer.playEffect(effect, false, 1, 0, 1), 0u);
        EXPECT_TRUE(mixer.playMusic(effect, true));
        EXPECT_FALSE(mixer.playMusic("sounds/nowhere.mp3", true));
    }
    EXPECT_TRUE(pack.served().count("sounds/cleaningsstart.mp3"));
}

} // namespace
