// The window as a phone draws it: SDL's GLES 2 renderer over EGL (Mesa here), on the X
// server that tests/support/xvfb-test.sh starts. A scene of the asset pack's pictures moves
// every frame; what a phone does to the app mid-scene (its context lost, memory running low)
// is done to it at one frame, and the photos of the frames that follow are held to those of
// a run without it.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <link.h>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class QuietApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

constexpr int kFrames = 12;
constexpr int kFirstPhoto = 4;
// Where the phone acts: a photo is asked for in this frame too, before SDL's word is read.
constexpr int kEventFrame = 7;
// A sprite shown before and after it but not around it, so that low memory lets go of its
// texture and its next draw makes it again.
bool blinkerShown(int frame) {
    return frame < kEventFrame - 1 || frame > kEventFrame + 1;
}

// Mesa unloads its drivers when SDL lets go of the display, taking with them the pointers
// to what they keep for the process; LeakSanitizer, which looks after exit, would take that
// for leaks of a library it can no longer name. The drivers loaded so far stay loaded.
void keepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* path = info->dlpi_name;
            if (path &&
                (std::strstr(path, "/dri/") || std::strstr(path, "mesa") || std::strstr(path, "gallium"))) {
                dlopen(path, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// One run's photos by frame (empty where the capture failed) and its debug lines.
struct Played {
    std::map<int, std::string> photos;
    std::optional<bool> screenshotInEventFrame;
    std::vector<std::string> lines;

    bool said(const std::string& start) const {
        for (const std::string& l : lines) {
            if (l.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    int count(const std::string& start) const {
        int n = 0;
        for (const std::string& l : lines) {
            n += l.rfind(start, 0) == 0;
        }
        return n;
    }
};

// Pixels that differ between two PNG files of the same size; -1 when one cannot be read.
long differingPixels(const std::string& a, const std::string& b) {
    SDL_Surface* raw[2] = {IMG_Load(a.c_str()), IMG_Load(b.c_str())};
    SDL_Surface* s[2] = {};
    for (int i = 0; i < 2; ++i) {
        s[i] = raw[i] ? SDL_ConvertSurfaceFormat(raw[i], SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(raw[i]);
    }
    long differing = -1;
    if (s[0] && s[1] && s[0]->w == s[1]->w && s[0]->h == s[1]->h) {
        differing = 0;
        for (int y = 0; y < s[0]->h; ++y) {
            auto* p =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s[0]->pixels) + y * s[0]->pitch);
            auto* q =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s[1]->pixels) + y * s[1]->pitch);
            for (int x = 0; x < s[0]->w; ++x) {
                differing += p[x] != q[x];
            }
        }
    }
    SDL_FreeSurface(s[0]);
    SDL_FreeSurface(s[1]);
    return differing;
}

class GlesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        dir = fs::temp_directory_path() / ("gles_window_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setWritablePath(dir.string() + "/");
        files.setDefaultResourceRootPath(DAWN_BINARY_DIR "/assets");
        engine::Log::setSink([this](const std::string& text) { lines.push_back(text); });
    }
    void TearDown() override {
        engine::Log::setSink(nullptr);
        engine::ScreenCapture::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::PictureStore::getInstance().clear();
        engine::PictureStore::getInstance().setDecodeAhead(false);
        engine::Director::getInstance().setView(nullptr);
        engine::Director::getInstance().reset();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
        fs::remove_all(dir);
    }

    // The scene: a picture over the whole screen, and pictures copied, mirrored, turned,
    // tinted, faded and added, each moving.
    engine::Sprite* buildScene() {
        engine::Director& d = engine::Director::getInstance();
        d.setView(nullptr);
        d.reset();
        d.setAnimationInterval(1.0 / 30);
        // As a scene starts: the last run's textures and pictures are not this one's.
        engine::TextureCache::getInstance().removeAllTextures();
        engine::PictureStore::getInstance().clear();
        auto scene = engine::Scene::create();
        engine::Node* layer = scene->addChild(engine::Layer::create());
        using namespace engine::act;
        auto* bg = layer->addChild(engine::Sprite::create("MakingBurger/bg.png"));
        bg->setPosition(480, 320);
        auto* tray = layer->addChild(engine::Sprite::create("MakingBurger/tray.png"));
        tray->setPosition(200, 200);
        tray->runAction(moveBy(1, {300, 40}));
        auto* stove = layer->addChild(engine::Sprite::create("MakingBurger/stove.png"));
        stove->setPosition(700, 300);
        stove->setFlippedX(true);
        stove->runAction(rotateBy(1, 90));
        auto* burger = layer->addChild(engine::Sprite::create("MakingBurger/dishBurger.png"));
        burger->setPosition(480, 420);
        burger->setColor({255, 180, 120});
        burger->runAction(fadeTo(1, 60));
        auto* fire = layer->addChild(engine::Sprite::create("MakingBurger/fire1.png"));
        fire->setPosition(300, 500);
        fire->setBlendMode(engine::BlendMode::Additive);
        fire->runAction(scaleTo(1, 2.5));
        auto* blinker = layer->addChild(engine::Sprite::create("MakingBurger/nugget.png"));
        blinker->setPosition(820, 120);
        blinker->runAction(moveBy(1, {-200, 200}));
        // Made for later and held by no node, as a scene's level-complete card is.
        engine::TextureCache::getInstance().addImageAhead("MakingBurger/menuCard.png");
        d.runWithScene(std::move(scene));
        return blinker;
    }

    // Plays the scene in a new window for kFrames frames, asking for a photo of every frame
    // from kFirstPhoto on; `phone` acts at the start of kEventFrame, after the window's events,
    // and may leave a context of its own to delete. False when this machine has no GLES 2
    // renderer to play on.
    using Phone = std::function<SDL_GLContext(SDL_Window*)>;
    bool play(const std::string& name, const Phone& phone, Played& run) {
        engine::Sprite* blinker = buildScene();
        lines.clear();
        auto platform = engine::Platform::create({});
        if (!platform->init()) {
            return false;
        }
        keepGlDriversLoaded();
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
        SDL_RendererInfo info{};
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
            std::strcmp(info.name, "opengles2") != 0) {
            return false;
        }
        fs::create_directories(dir / name);
        int frame = 0;
        SDL_GLContext spare = nullptr;
        platform->setFrameHook([&] {
            if (++frame > kFrames) {
                engine::Director::getInstance().end();
                return;
            }
            blinker->setVisible(blinkerShown(frame));
            if (frame == kEventFrame) {
                spare = phone(window);
                run.screenshotInEventFrame = platform->saveScreenshot((dir / name / "now.png").string()).ok();
            }
            if (frame >= kFirstPhoto) {
                std::string file = (dir / name / ("frame-" + std::to_string(frame) + ".png")).string();
                engine::ScreenCapture::getInstance().captureNextFrame(
                    file,
                    [&run, frame](bool ok, const std::string& path) { run.photos[frame] = ok ? path : ""; });
            }
        });
        EXPECT_EQ(platform->run(app), 0);
        // While SDL's video is up.
        if (spare) {
            SDL_GL_DeleteContext(spare);
        }
        platform.reset();
        run.lines = lines;
        return true;
    }

    QuietApp app;
    fs::path dir;
    std::vector<std::string> lines;
};

SDL_GLContext push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
    return nullptr;
}

// What SDL does on a phone that comes back without its context: a new one is current on
// the window, the renderer's is gone.
SDL_GLContext destroyContext(SDL_Window* window) {
    SDL_GLContext lost = SDL_GL_GetCurrentContext();
    SDL_GLContext fresh = SDL_GL_CreateContext(window);
    SDL_GL_DeleteContext(lost);
    return fresh;
}

TEST_F(GlesWindowTest, AfterALostContextOrLowMemoryTheFramesAreThoseOfARunWithout) {
    Played plain;
    if (!play(
            "plain", [](SDL_Window*) -> SDL_GLContext { return nullptr; }, plain)) {
        GTEST_SKIP() << "no GLES 2 renderer on this display";
    }
    ASSERT_EQ(plain.photos.size(), std::size_t(kFrames - kFirstPhoto + 1));
    for (const auto& [frame, path] : plain.photos) {
        ASSERT_FALSE(path.empty()) << "frame " << frame;
    }
    // Every frame is a new picture, so an old one read back again would show.
    for (int f = kFirstPhoto + 1; f <= kFrames; ++f) {
        EXPECT_GT(differingPixels(plain.photos[f - 1], plain.photos[f]), 0) << "frame " << f;
    }
    EXPECT_EQ(plain.screenshotInEventFrame, true);

    struct Case {
        const char* name;
        Phone phone;
        bool eventFrameShown; // the frame in which it happens
        bool laterFramesShown;
        std::vector<const char*> said;
    };
    const Case cases[] = {
        {"context-lost",
         [](SDL_Window* w) {
             SDL_GLContext fresh = destroyContext(w);
             push(SDL_RENDER_DEVICE_RESET);
             return fresh;
         },
         false,
         true,
         {"renderer: SDL could not draw the frame", "platform: the frame was not drawn; nothing is read back",
          "capture: no frame to write to",
          "platform: the picture context was lost; a new renderer makes its"}},
        {"targets-reset",
         [](SDL_Window*) { return push(SDL_RENDER_TARGETS_RESET); },
         true,
         true,
         {"platform: the picture context was lost; a new renderer makes its"}},
        // SDL says nothing: every frame from then on fails, and says so, rather than passing
        // an old picture off as a new one.
        {"context-lost-unsaid",
         destroyContext,
         false,
         false,
         {"renderer: SDL could not draw the frame",
          "platform: the frame was not drawn; nothing is read back"}},
        {"memory-low",
         [](SDL_Window*) { return push(SDL_APP_LOWMEMORY); },
         true,
         true,
         {"platform: memory is low; let go of what the screen does not use: 1 textures, 1 drawn copies,"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Played run;
        ASSERT_TRUE(play(c.name, c.phone, run));
        EXPECT_EQ(run.screenshotInEventFrame, c.eventFrameShown);
        for (int f = kFirstPhoto; f <= kFrames; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            bool shown = f < kEventFrame || (f == kEventFrame ? c.eventFrameShown : c.laterFramesShown);
            ASSERT_EQ(run.photos.count(f), 1u);
            if (!shown) {
                EXPECT_EQ(run.photos[f], "");
                EXPECT_FALSE(fs::exists(dir / c.name / ("frame-" + std::to_string(f) + ".png")));
            } else {
                EXPECT_EQ(differingPixels(run.photos[f], plain.photos[f]), 0) << run.photos[f];
            }
        }
        for (const char* line : c.said) {
            EXPECT_TRUE(run.said(line)) << "no line starting: " << line;
        }
        // A run of failed frames is told once.
        EXPECT_LE(run.count("renderer: SDL could not draw the frame"), 1);
    }
}

} // namespace
