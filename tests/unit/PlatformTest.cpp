/*
 * Runs the engine's platform layer for a few frames at a time and checks what the game, the
 * picture files and the log see of it. Headless tests go through runFrames and feed input by
 * injecting it, while desktop tests run on SDL's dummy video driver and push SDL events from a
 * frame hook. Both kinds act on a numbered frame and check the results after the run has returned.
 * The director, event log, texture cache and stores are process-wide singletons, so the fixtures
 * set them up before each test and put them back in a fixed order afterwards.
 */
#include "EngineFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/ProgressBar.h"
#include "engine/core/Sprite.h"
#include "engine/input/AccelerationListener.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Vec2;
using Phase = engine::EventDispatcher::TouchPhase;

namespace {

// Writes down each callback in the order it arrives, so one comparison of `calls` checks both
// which callbacks came and their sequence. A callback that comes twice shows up as an extra entry.
class TestApp : public engine::Application {
public:
    std::function<void()> onLaunch;
    std::vector<std::string> calls;

    void initGLContextAttrs() override {
        // The text depends on whether the director already has a view, which lets a later look at
        // `calls` prove that the view existed at this early moment.
        calls.push_back(engine::Director::getInstance().getView() ? "attrs with view" : "attrs");
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        if (onLaunch) {
            onLaunch();
        }
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

// A touch listener on the director handing each began, moved and ended touch to `record`.
void listenToTouches(const std::function<void(const char* what, engine::Touch* touch)>& record) {
    auto touch = engine::TouchListener::create();
    touch->onTouchBegan = [record](engine::Touch* t, engine::Event*) {
        record("began", t);
        return true;
    };
    touch->onTouchMoved = [record](engine::Touch* t, engine::Event*) { record("moved", t); };
    touch->onTouchEnded = [record](engine::Touch* t, engine::Event*) { record("ended", t); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(std::move(touch),
                                                                                           1);
}

// Makes a one-colour picture and returns its path as the string that Sprite::create takes.
// SDL_FillRect stores the mapped value without blending, so the alpha in `c` lands in the file as
// given.
std::string writePng(const fs::path& path, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path.string();
}

// Gives each test its own folder, an empty event log and an application that records its
// callbacks. The platform is a member, not a local of runFrames, so that a step can inject input
// during the run and a test can ask for a screenshot after it.
class PlatformTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("platform_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Captures asked for under a bare name such as "shot.png" land in the test's folder
        // because of this.
        engine::FileUtils::getInstance().setWritablePath(dir.string());
        // Cleared before keeping starts, so a test that expects exactly one log entry does not
        // count one left from earlier.
        engine::EventLog::getInstance().clear();
        engine::EventLog::getInstance().setKeep(true);
    }
    void TearDown() override {
        engine::EventLog::getInstance().setKeep(false);
        engine::EventLog::getInstance().clear();
        engine::ScreenCapture::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        // The writable path is turned away from the folder before the folder is deleted, so that
        // it does not go on naming a place that is gone.
        engine::FileUtils::getInstance().setWritablePath("./");
        fs::remove_all(dir);
        // The director keeps its view across resets; give the next test the one it started with.
        engine::Director::getInstance().setView(nullptr);
        EngineFixture::TearDown();
    }

    // Runs headless, calling step with the number of the frame about to run (1 first),
    // and ends after the given number of frames.
    int runFrames(int count, std::function<void(int frame)> step, engine::Platform::Options options = {}) {
        // Set after the caller's options have come in, so a test can choose the window size but
        // not leave headless mode.
        options.headless = true;
        platform = engine::Platform::create(options);
        // This has to be EXPECT: a fatal ASSERT returns without a value, which a function
        // returning int does not allow.
        EXPECT_TRUE(platform->init());
        int frame = 0;
        platform->setFrameHook([&] {
            ++frame;
            if (frame > count) {
                engine::Director::getInstance().end();
                return;
            }
            step(frame);
        });
        return platform->run(app);
    }

    fs::path dir;
    TestApp app;
    std::unique_ptr<engine::Platform> platform;
};

} // namespace

// Checks that headless time is counted in frames and not taken from the wall clock. At 1/30 s a
// frame, 45 frames make exactly 1.5 s however fast the machine runs them.
TEST_F(PlatformTest, HeadlessClockAdvancesOneIntervalPerFrame) {
    engine::Director& d = engine::Director::getInstance();
    // With no view set beforehand, the one found after the run, and its 960 by 640 size, must come
    // from the platform and its default options.
    d.setView(nullptr);
    std::vector<double> times;
    EXPECT_EQ(runFrames(45, [&](int) { times.push_back(d.getTotalTime()); }), 0);
    EXPECT_EQ(d.getFrameCount(), 45u);
    EXPECT_NEAR(d.getTotalTime(), 1.5, 1e-12);
    ASSERT_EQ(times.size(), 45u);
    // The hook runs before its frame moves the clock on. Index 30 belongs to frame 31, when 30
    // intervals have passed: 30 / 30 = 1.0 s.
    EXPECT_NEAR(times[30], 1.0, 1e-12);
    // The view is there before the application hears of anything.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs with view", "launched"}));
    ASSERT_NE(d.getView(), nullptr);
    EXPECT_EQ(d.getView()->getFrameSize(), (engine::Size{960, 640}));
}

// Injects touches, a key and a tilt from the hook and checks the frame number in which each
// listener hears of them. What is injected in the hook of frame N must arrive while the director
// counts frame N.
TEST_F(PlatformTest, InjectedInputReachesListenersInTheNextFrame) {
    engine::Director& d = engine::Director::getInstance();
    // One record for every kind of input. Keys leave both points at zero, and a tilt puts its x
    // and y into `at`.
    struct Seen {
        std::string what;
        std::uint64_t frame;
        Vec2 at, inView;
    };
    std::vector<Seen> seen;
    listenToTouches([&](const char* what, engine::Touch* t) {
        seen.push_back({what, d.getFrameCount(), t->getLocation(), t->getLocationInView()});
    });
    auto keys = engine::KeyboardListener::create();
    keys->onKeyPressed = [&](engine::KeyCode k, engine::Event*) {
        seen.push_back({"pressed " + std::to_string(int(k)), d.getFrameCount(), {}, {}});
    };
    keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) {
        seen.push_back({"released " + std::to_string(int(k)), d.getFrameCount(), {}, {}});
    };
    d.getEventDispatcher().addEventListenerWithFixedPriority(std::move(keys), 1);
    d.getEventDispatcher().addEventListenerWithFixedPriority(
        engine::AccelerationListener::create([&](engine::Acceleration* a, engine::Event*) {
            seen.push_back({"tilt", d.getFrameCount(), {a->x, a->y}, {}});
        }),
        1);

    // A half-size window, so view pixels and design points differ.
    engine::Platform::Options half;
    half.width = 480;
    half.height = 320;
    d.setView(nullptr);
    runFrames(
        6,
        [&](int frame) {
            switch (frame) {
            case 2:
                platform->injectTouch(Phase::Began, {100, 200});
                break;
            case 3:
                // Two touches injected in one frame must both arrive in that frame and in this
                // order. The desktop loop, in contrast, hands on one input a frame.
                platform->injectTouch(Phase::Moved, {150, 250});
                platform->injectTouch(Phase::Ended, {160, 260});
                break;
            case 4:
                // One injected key yields two records, a press and a release, both within this
                // frame.
                platform->injectKey(engine::KeyCode::Back);
                platform->injectAcceleration({0.5, -0.5, 0, 0}); // accelerometer off: dropped
                break;
            case 5:
                d.setAccelerometerEnabled(true);
                platform->injectAcceleration({0.5, -0.5, 0, 0});
                break;
            }
        },
        half);

    // Three touches, two key records and one tilt make six. A seventh would mean that the tilt
    // injected with the accelerometer off had come through.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].what, "began");
    EXPECT_EQ(seen[0].frame, 2u);
    EXPECT_EQ(seen[0].at, (Vec2{100, 200}));
    // Listeners get design points with y up, while the view has y down and here half the scale: x
    // is 100 / 2 = 50 and y is (640 - 200) / 2 = 220. The ending touch at (160, 260) gives (80,
    // 190) in the same way.
    EXPECT_EQ(seen[0].inView, (Vec2{50, 220}));
    EXPECT_EQ(seen[1].what, "moved");
    EXPECT_EQ(seen[1].frame, 3u);
    EXPECT_EQ(seen[1].at, (Vec2{150, 250}));
    EXPECT_EQ(seen[2].what, "ended");
    EXPECT_EQ(seen[2].frame, 3u);
    EXPECT_EQ(seen[2].inView, (Vec2{80, 190}));
    EXPECT_EQ(seen[3].what, "pressed 6");
    EXPECT_EQ(seen[4].what, "released 6");
    EXPECT_EQ(seen[4].frame, 4u);
    EXPECT_EQ(seen[5].what, "tilt");
    EXPECT_EQ(seen[5].frame, 5u);
    EXPECT_EQ(seen[5].at, (Vec2{0.5, -0.5}));
}

namespace {
// Per-channel difference over tolerance, counted in pixels.
int differingPixels(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    if (a->w != b->w || a->h != b->h) {
        // Pictures of different size count as wrong in every pixel of the first, so the result
        // can't be mistaken for a match.
        return a->w * a->h;
    }
    int bad = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            // The pitch is in bytes and may include padding, so the row offset comes from it and
            // not from the width. Dividing by 4 turns it into an index of 32-bit pixels.
            Uint32 pa = static_cast<Uint32*>(a->pixels)[y * a->pitch / 4 + x];
            Uint32 pb = static_cast<Uint32*>(b->pixels)[y * b->pitch / 4 + x];
            Uint8 ra, ga, ba, rb, gb, bb;
            SDL_GetRGB(pa, a->format, &ra, &ga, &ba);
            SDL_GetRGB(pb, b->format, &rb, &gb, &bb);
            if (std::abs(ra - rb) > tolerance || std::abs(ga - gb) > tolerance ||
                std::abs(ba - bb) > tolerance) {
                ++bad;
            }
        }
    }
    return bad;
}

// IMG_Load picks a pixel format to suit the file, so the picture is converted to one known 32-bit
// layout that callers can index directly. Returns null when the file can't be read; otherwise the
// caller frees the surface.
SDL_Surface* loadArgb(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        return nullptr;
    }
    SDL_Surface* out = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return out;
}
} // namespace

// Draws rotation, a half-full progress bar, tint, opacity and additive blending in one scene,
// captures it and compares it with a stored picture. The capture is asked for during frame 2 and
// must hold that same frame.
TEST_F(PlatformTest, CapturesTheNextDrawnFrameAsTheReferencePicture) {
    std::string red = writePng(dir / "red.png", 120, 80, {220, 40, 40, 255});
    std::string green = writePng(dir / "green.png", 120, 80, {40, 200, 60, 255});
    std::string blue = writePng(dir / "blue.png", 120, 80, {40, 80, 230, 255});
    std::string white = writePng(dir / "white.png", 400, 40, {255, 255, 255, 255});

    layer->addChild(engine::Sprite::create(red))->setPosition(160, 500);
    auto* turned = layer->addChild(engine::Sprite::create(green));
    turned->setPosition(480, 500);
    turned->setRotation(30);
    auto* bar = layer->addChild(engine::ProgressBar::create(engine::Sprite::create(white)));
    bar->setMidpoint({0, 0.5});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(480, 320);
    auto* tinted = layer->addChild(engine::Sprite::create(white));
    // Turns the 400 by 40 strip into 120 by 80, the size of the plain sprites.
    tinted->setScale(0.3, 2);
    tinted->setColor({255, 200, 0});
    tinted->setPosition(200, 150);
    // This red sprite covers x 640 to 760 and y 110 to 190, and the next two overlap it on purpose
    // of showing their blending: the half-transparent blue from x 700 and y 140, the additive
    // green up to x 700 and y 150. Moving one of them apart would leave its blend mode tested
    // against the background alone.
    layer->addChild(engine::Sprite::create(red))->setPosition(700, 150);
    auto* glass = layer->addChild(engine::Sprite::create(blue));
    glass->setPosition(760, 180);
    glass->setOpacity(128);
    auto* glow = layer->addChild(engine::Sprite::create(green));
    glow->setPosition(640, 110);
    glow->setBlendMode(engine::BlendMode::Additive);

    // `calls` catches a callback that comes more than once, which the other fields, being
    // overwritten, would hide.
    struct Result {
        int calls = 0;
        bool ok = false;
        std::string path;
        std::uint64_t frame = 0;
    } result;
    bool hiddenBeforeCapture = false;
    runFrames(4, [&](int frame) {
        if (frame == 2) {
            // Hidden in the same frame as the request, so not on the picture.
            auto* button = layer->addChild(engine::Sprite::create(blue));
            button->setPosition(900, 600);
            // The action runs in the update of frame 2, before that frame is drawn. Hiding the
            // button and asking for the capture there shows that a change made just before the
            // request is already in the picture.
            button->runAction(std::make_unique<engine::CallFunc>([button, &hiddenBeforeCapture, &result] {
                button->setVisible(false);
                hiddenBeforeCapture = true;
                engine::ScreenCapture::getInstance().captureNextFrame(
                    "shot.png", [&](bool ok, const std::string& p) {
                        ++result.calls;
                        result.ok = ok;
                        result.path = p;
                        result.frame = engine::Director::getInstance().getFrameCount();
                    });
            }));
        }
    });

    ASSERT_TRUE(hiddenBeforeCapture);
    EXPECT_EQ(result.calls, 1);
    ASSERT_TRUE(result.ok);
    // The callback reports the full path, with the bare name resolved against the writable path.
    EXPECT_EQ(result.path, (dir / "shot.png").string());
    EXPECT_EQ(result.frame, 2u);
    // A finished capture leaves no temporary file beside the picture.
    EXPECT_FALSE(fs::exists(dir / "shot.png.tmp"));
    const auto& log = engine::EventLog::getInstance().entries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ev, "capture");
    EXPECT_EQ(engine::EventLog::toText(*log[0].find("path")), result.path);
    EXPECT_EQ(engine::EventLog::toText(*log[0].find("ok")), "true");

    std::string reference = std::string(DAWN_SOURCE_DIR) + "/tests/fixtures/headless_capture.png";
    // With this variable set, the new picture replaces the reference before the comparison, which
    // then compares the picture with itself. Such a run refreshes the fixture and proves nothing
    // about the drawing.
    if (std::getenv("DAWN_UPDATE_FIXTURES")) {
        fs::copy_file(result.path, reference, fs::copy_options::overwrite_existing);
    }
    SDL_Surface* got = loadArgb(result.path);
    SDL_Surface* want = loadArgb(reference);
    ASSERT_NE(got, nullptr);
    ASSERT_NE(want, nullptr) << reference << " is missing; DAWN_UPDATE_FIXTURES=1 writes it";
    // Up to 4 steps of difference per colour channel are let through, but not a single pixel
    // beyond that.
    EXPECT_EQ(differingPixels(got, want, 4), 0) << "compare " << result.path << " with " << reference;
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
}

// A capture that can't be written must still call back, exactly once, with the path it was asked
// for. It must not stay pending and be tried again in the frames that follow.
TEST_F(PlatformTest, CaptureIntoAnUnwritablePlaceFailsAndLeavesNoFile) {
    // A plain file where the folder should be stops even a privileged writer.
    std::ofstream(dir / "not-a-folder") << "x";
    std::string target = (dir / "not-a-folder" / "shot.png").string();
    layer->addChild(engine::Sprite::create(writePng(dir / "red.png", 20, 20, {255, 0, 0, 255})));
    int calls = 0;
    // Starts as true, so that only the callback can turn it to false.
    bool ok = true;
    std::string path;
    runFrames(3, [&](int frame) {
        if (frame == 1) {
            // The target is an absolute path and comes back unchanged, without the writable path
            // in front.
            engine::ScreenCapture::getInstance().captureNextFrame(target,
                                                                  [&](bool succeeded, const std::string& p) {
                                                                      ++calls;
                                                                      ok = succeeded;
                                                                      path = p;
                                                                  });
        }
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(path, target);
    EXPECT_FALSE(engine::ScreenCapture::getInstance().hasPending());
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) {
        left.push_back(e.path().filename().string());
    }
    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"not-a-folder", "red.png"}));
    const auto& log = engine::EventLog::getInstance().entries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(engine::EventLog::toText(*log[0].find("ok")), "false");

    // The same holds for a screenshot asked for by a script.
    engine::Status shot = platform->saveScreenshot(target);
    EXPECT_FALSE(shot);
    // The text is the system's own for ENOTDIR, the error for a path that passes through a plain
    // file.
    EXPECT_EQ(shot.message(), "Not a directory");
    EXPECT_TRUE(platform->saveScreenshot((dir / "now.png").string()));
    EXPECT_TRUE(fs::exists(dir / "now.png"));
    EXPECT_FALSE(fs::exists(dir / "now.png.tmp"));
}

// Looks at the store's switch after each of the two ways to save a picture: a capture through
// ScreenCapture must leave it off, and Platform::saveScreenshot must turn it on.
TEST_F(PlatformTest, OnlyScreenshotsTurnOnDecodingAhead) {
    engine::PictureStore& store = engine::PictureStore::getInstance();
    store.setDecodeAhead(false);
    layer->addChild(engine::Sprite::create(writePng(dir / "red.png", 20, 20, {255, 0, 0, 255})));
    bool ok = false;
    runFrames(3, [&](int frame) {
        if (frame == 1) {
            engine::ScreenCapture::getInstance().captureNextFrame(
                (dir / "photo.png").string(), [&](bool succeeded, const std::string&) { ok = succeeded; });
        }
    });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(store.isDecodeAhead()) << "a photo now and then draws only its own frame";
    engine::Status shot = platform->saveScreenshot((dir / "now.png").string());
    EXPECT_TRUE(shot) << shot.message();
    EXPECT_TRUE(store.isDecodeAhead());
    // The store outlives the test, so the switch is put back for the tests that follow.
    store.setDecodeAhead(false);
}

// The overlay stands for the Java side's views over the game (banner, advertisements): a
// photo of the screen holds the game's frame without it, a screenshot of the window with it.
TEST_F(PlatformTest, CapturesLeaveTheOverlayOutAndScreenshotsKeepIt) {
    std::string red = writePng(dir / "red.png", 200, 60, {220, 40, 40, 255});
    std::string blue = writePng(dir / "blue.png", 200, 60, {40, 80, 230, 255});
    layer->addChild(engine::Sprite::create(blue))->setPosition(480, 600);
    auto overlay = engine::Node::create();
    overlay->addChild(engine::Sprite::create(red))->setPosition(480, 600);
    engine::Director::getInstance().setOverlay(std::move(overlay));

    std::string shot;
    runFrames(3, [&](int frame) {
        if (frame == 1) {
            // The capture is taken within the run, whereas the screenshot below is taken from the
            // platform after the run. Both show the same scene with the red sprite lying exactly
            // over the blue one, so one pixel tells them apart.
            engine::ScreenCapture::getInstance().captureNextFrame(
                "photo.png", [&](bool ok, const std::string& p) { shot = ok ? p : ""; });
        }
    });
    engine::Status saved = platform->saveScreenshot((dir / "window.png").string());
    ASSERT_TRUE(saved) << saved.message();
    ASSERT_FALSE(shot.empty());

    // The middle of both sprites, 40 pixels from the top.
    auto colourAt = [](const std::string& path) {
        SDL_Surface* s = loadArgb(path);
        EXPECT_NE(s, nullptr) << path;
        Uint8 r = 0, g = 0, b = 0;
        if (s) {
            // Row 40 and column 480 are the centre of both sprites: design y 600 is 640 - 600 = 40
            // rows from the top. The sprites are 60 high and cover rows 10 to 70, so the sample is
            // well away from their edges.
            SDL_GetRGB(static_cast<Uint32*>(s->pixels)[40 * s->pitch / 4 + 480], s->format, &r, &g, &b);
            SDL_FreeSurface(s);
        }
        // A picture that failed to load gives 0, 0, 0, which matches neither expected colour.
        return std::vector<int>{r, g, b};
    };
    EXPECT_EQ(colourAt(shot), (std::vector<int>{40, 80, 230}));
    EXPECT_EQ(colourAt((dir / "window.png").string()), (std::vector<int>{220, 40, 40}));
}

// A screenshot writes a new file or over a regular one; a link, a folder or a special file
// at its path stays as it was, and the reason is given.
TEST_F(PlatformTest, ScreenshotsWriteOnlyNewOrRegularFiles) {
    // One drawn frame gives the screenshots below something to save and creates the platform they
    // are asked of.
    runFrames(1, [](int) {});
    std::ofstream(dir / "kept.txt") << "kept";
    std::ofstream(dir / "old.png") << "old";
    fs::create_symlink(dir / "kept.txt", dir / "link.png");
    fs::create_directory(dir / "folder.png");
    // Opening a named pipe for writing normally waits for a reader, so a writer that did not look
    // at the file type first could hang here.
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0644), 0);
    // A stale temporary name is neither followed nor written.
    fs::create_symlink(dir / "kept.txt", dir / "new.png.tmp");

    struct Case {
        const char* name;
        bool ok;
        const char* why;
    };
    for (const Case& c :
         {Case{"link.png", false, "it is a symbolic link"}, Case{"folder.png", false, "it is a folder"},
          Case{"fifo.png", false, "it is a named pipe"}, Case{"old.png", true, ""},
          Case{"new.png", true, ""}}) {
        SCOPED_TRACE(c.name);
        // Each case runs against the same folder without a reset between them, so the checks after
        // the loop see the combined effect of all five.
        engine::Status shot = platform->saveScreenshot((dir / c.name).string());
        EXPECT_EQ(shot.ok(), c.ok);
        EXPECT_EQ(shot.message(), c.why);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
    EXPECT_EQ(fs::status(dir / "fifo.png").type(), fs::file_type::fifo);
    std::ifstream kept(dir / "kept.txt");
    // Two links point at this file, link.png and new.png.tmp. Its unchanged text shows that
    // neither was written through.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    for (const char* png : {"old.png", "new.png"}) {
        // old.png held plain text before, so loading it as a picture proves that its content was
        // replaced.
        SDL_Surface* shot = loadArgb((dir / png).string());
        EXPECT_NE(shot, nullptr) << png;
        // SDL_FreeSurface accepts null, so a picture that failed to load needs no branch here.
        SDL_FreeSurface(shot);
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) {
        left.push_back(e.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    // The same seven names as expected from the setup and the two saved pictures, so no further
    // temporary file was left behind.
    EXPECT_EQ(left, (std::vector<std::string>{"fifo.png", "folder.png", "kept.txt", "link.png", "new.png",
                                              "new.png.tmp", "old.png"}));
}

namespace {
// The desktop platform on SDL's dummy video driver: a real window object, no display.
class DesktopPlatformTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // SDL reads the hint when its video part starts, so it has to be set before a test calls
        // init on its platform.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    void TearDown() override {
        // The platform goes first, while the dummy driver is still the chosen one and the director
        // and caches it worked with have not been torn down.
        platform.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        PlatformTest::TearDown();
    }
    // Touches and released keys as "began X,Y" and "key N", in the order they reach the game;
    // short frames keep the wall-clock loop from sleeping long.
    void recordInput() {
        engine::Director& d = engine::Director::getInstance();
        d.setView(nullptr);
        d.setAnimationInterval(0.001);
        listenToTouches([this](const char* what, engine::Touch* t) {
            // Coordinates are cut to whole numbers, which makes the expected lists plain text.
            seen.push_back(std::string(what) + " " + std::to_string(int(t->getLocation().x)) + "," +
                           std::to_string(int(t->getLocation().y)));
        });
        auto keys = engine::KeyboardListener::create();
        keys->onKeyReleased = [this](engine::KeyCode k, engine::Event*) {
            seen.push_back("key " + std::to_string(int(k)));
        };
        d.getEventDispatcher().addEventListenerWithFixedPriority(std::move(keys), 1);
    }
    std::vector<std::string> seen;
};

// SDL_PushEvent copies the event into its queue, so passing a temporary or a local is enough.
void push(SDL_Event e) {
    SDL_PushEvent(&e);
}
// Motion and button events keep their coordinates in different members of the SDL_Event union,
// hence the two branches. The rest stays zero, so a motion event does not say that a button is
// down; that has to be known from the press before it.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
// Only the key symbol is filled in; the scancode and modifiers stay zero.
SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
} // namespace

TEST_F(DesktopPlatformTest, WithoutAVideoDriverInitFailsWithALine) {
    // Replaces the dummy driver chosen in SetUp with a name SDL does not know, which makes
    // starting video fail.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "no-such-driver");
    auto p = engine::Platform::create({});
    EXPECT_FALSE(p->init());
    // Running after a failed init must return 1 at once, and the application must not hear a
    // single callback.
    EXPECT_EQ(p->run(app), 1);
    EXPECT_TRUE(app.calls.empty());
}

// Pushes mouse, key and focus events in bursts and checks that they reach the game one at a time
// and in order. Presses in window pixels must arrive as design points, and losing or gaining the
// focus as background and foreground.
TEST_F(DesktopPlatformTest, MouseKeysAndFocusBecomeEngineInput) {
    engine::Director& d = engine::Director::getInstance();
    recordInput();
    bool captured = false;

    platform = engine::Platform::create({});
    ASSERT_TRUE(platform->init());
    int frame = 0;
    platform->setFrameHook([&] {
        switch (++frame) {
        case 1:
            // SDL counts y from the top, so 160 in a window 640 high becomes design y 640 - 160 =
            // 480. The later points at y 320 lie in the middle and stay the same.
            push(mouse(SDL_MOUSEBUTTONDOWN, 480, 160));
            push(mouse(SDL_MOUSEMOTION, 240, 320));
            push(mouse(SDL_MOUSEBUTTONUP, 240, 320));
            push(mouse(SDL_MOUSEMOTION, 0, 0)); // not pressed: no touch
            break;
        case 2:
            push(window(SDL_WINDOWEVENT_FOCUS_LOST));
            // Escape gives key 6, the same number as the injected Back key in the headless test,
            // and Backspace gives 7. Backspace is pushed as a release alone and is still reported.
            push(key(SDL_KEYDOWN, SDLK_ESCAPE));
            push(key(SDL_KEYUP, SDLK_ESCAPE));
            push(key(SDL_KEYUP, SDLK_BACKSPACE));
            break;
        case 3:
            push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
            engine::ScreenCapture::getInstance().captureNextFrame(
                "window.png", [&](bool ok, const std::string&) { captured = ok; });
            break;
        // Five inputs at one a frame need several frames after the pushes, so the run goes on well
        // past frame 3 before it ends.
        case 12:
            d.end();
            break;
        }
    });
    EXPECT_EQ(platform->run(app), 0);
    // One input a frame, in the order it came.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 480,480", "moved 240,320", "ended 240,320", "key 6",
                                              "key 7"}));
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"attrs with view", "launched", "background", "foreground"}));
    EXPECT_TRUE(captured);
    SDL_Surface* shot = IMG_Load((dir / "window.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 640);
    SDL_FreeSurface(shot);
}

// A phone's input: one finger is the touch (a second finger and the mouse SDL makes of the
// finger are not), the back key is the back key, and the app leaving the screen sends the
// application to the background.
TEST_F(DesktopPlatformTest, FingersTheBackKeyAndTheAppGoingAwayAsOnAPhone) {
    engine::Director& d = engine::Director::getInstance();
    recordInput();
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // SDL marks the mouse events it derives from a finger with this id. The platform has to ignore
    // them, or one tap would arrive as two touches.
    auto fromFinger = [](SDL_Event e) {
        e.button.which = SDL_TOUCH_MOUSEID;
        return e;
    };

    platform = engine::Platform::create({});
    ASSERT_TRUE(platform->init());
    int frame = 0;
    platform->setFrameHook([&] {
        switch (++frame) {
        case 1:
            // Finger positions are fractions of the window with y down: 0.5 * 960 = 480 and 640 -
            // 0.75 * 640 = 160, hence "began 480,160". The move to (0.25, 0.5) gives 240,320.
            push(finger(SDL_FINGERDOWN, 3, 0.5f, 0.75f));
            push(fromFinger(mouse(SDL_MOUSEBUTTONDOWN, 480, 480)));
            push(finger(SDL_FINGERDOWN, 4, 0.1f, 0.1f));
            // Finger 4 moves and lifts while finger 3 is still down. Neither may move or end the
            // touch, which belongs to finger 3 from its press to its release.
            push(finger(SDL_FINGERMOTION, 4, 0.2f, 0.2f));
            push(finger(SDL_FINGERMOTION, 3, 0.25f, 0.5f));
            push(finger(SDL_FINGERUP, 4, 0.2f, 0.2f));
            push(finger(SDL_FINGERUP, 3, 0.25f, 0.5f));
            push(fromFinger(mouse(SDL_MOUSEBUTTONUP, 240, 320)));
            break;
        case 2: {
            SDL_Event away{};
            away.type = SDL_APP_WILLENTERBACKGROUND;
            push(away);
            push(key(SDL_KEYDOWN, SDLK_AC_BACK));
            push(key(SDL_KEYUP, SDLK_AC_BACK));
            break;
        }
        case 3: {
            SDL_Event back{};
            back.type = SDL_APP_DIDENTERFOREGROUND;
            push(back);
            // Both events mean a return to the front, yet the application may hear of the
            // foreground only once for one stay in the background.
            push(window(SDL_WINDOWEVENT_FOCUS_GAINED)); // told once
            break;
        }
        case 12:
            d.end();
            break;
        }
    });
    EXPECT_EQ(platform->run(app), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 480,160", "moved 240,320", "ended 240,320", "key 6"}));
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"attrs with view", "launched", "background", "foreground"}));
}

// The system may end an app in the background without a word: values the store had to keep
// in memory go to its file as the app goes away, with no scene change to carry them.
TEST_F(DesktopPlatformTest, GoingToTheBackgroundWritesWhatTheStoreKept) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // No store can be made where a plain file stands in for its folder.
    const fs::path folder = dir / "data";
    std::ofstream(folder) << "x";
    EXPECT_FALSE(store.open(folder.string()));
    engine::Director::getInstance().setAnimationInterval(0.001);

    platform = engine::Platform::create({});
    ASSERT_TRUE(platform->init());
    int frame = 0;
    std::size_t keptBefore = 0;
    platform->setFrameHook([&] {
        switch (++frame) {
        case 1:
            store.setBoolForKey("touchState", false);
            break;
        case 2: {
            // Room for the store now; only the app going away tells it to try.
            fs::remove(folder);
            fs::create_directories(folder);
            break;
        }
        case 5: {
            // The folder has been usable since frame 2. A count of 1 three frames later shows that
            // passing frames alone do not make the store write.
            keptBefore = store.keptCount();
            SDL_Event away{};
            away.type = SDL_APP_WILLENTERBACKGROUND;
            push(away);
            break;
        }
        case 7:
            engine::Director::getInstance().end();
            break;
        }
    });
    EXPECT_EQ(platform->run(app), 0);
    EXPECT_EQ(keptBefore, 1u);
    EXPECT_EQ(store.keptCount(), 0u);
    EXPECT_TRUE(store.close().empty());
    ASSERT_TRUE(store.open(folder.string()));
    // After closing and opening again the value has to come from the file. The default passed here
    // is the opposite of what was stored, so a lost value fails the check.
    EXPECT_FALSE(store.getBoolForKey("touchState", true));
    store.close();
}

// A pause, as SDL makes one on a phone (its event pump holds the loop while the app is away)
// or a hidden or minimised window, is told as a pause and a resume, and the frame clock
// starts again from the resume: it is no lag to catch up on.
TEST_F(DesktopPlatformTest, APauseIsToldAndTheClockStartsAgainWithoutCatchingUp) {
    struct Case {
        const char* name;
        SDL_Event away, back;
        const char* paused;
    };
    // This hides the fixture's `app` inside the test, which is why the run below names
    // `this->app`.
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const Case cases[] = {
        {"background", app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND),
         "platform: paused: the app went to the background"},
        {"hidden", window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN),
         "platform: paused: the window was hidden"},
        {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
         "platform: paused: the window was minimised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int frame = 0;
        std::vector<std::pair<int, std::string>> lines;
        // Each line is stored with the number of the frame in which it was logged, so lines from
        // startup and shutdown can be left out later.
        engine::Log::setSink([&](const std::string& text) { lines.emplace_back(frame, text); });
        platform = engine::Platform::create({});
        ASSERT_TRUE(platform->init());
        platform->setFrameHook([&] {
            switch (++frame) {
            case 2:
                push(c.away);
                break;
            case 3:
                // Away for a while, as the app is in the background.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                push(c.back);
                break;
            case 6:
                engine::Director::getInstance().end();
                break;
            }
        });
        EXPECT_EQ(platform->run(this->app), 0);
        // The platform is destroyed while the sink is still in place, and the sink is removed
        // before `lines` and `frame`, which it refers to, go out of scope.
        platform.reset();
        engine::Log::setSink(nullptr);
        std::vector<std::string> around; // the frames of the pause and the resume
        for (const auto& [at, text] : lines) {
            if (at >= 2 && at <= 4 && text.rfind("platform: ", 0) == 0) {
                // The line is cut right behind " after ", a piece of 7 characters, because the
                // time that follows differs from run to run. Lines without that piece are kept
                // whole.
                around.push_back(text.substr(0, text.find(" after ") == std::string::npos
                                                    ? std::string::npos
                                                    : text.find(" after ") + 7));
            }
        }
        EXPECT_EQ(around, (std::vector<std::string>{c.paused, "platform: resumed after "}));
        // Ending the run leaves its mark on the director, so it is reset, and its view removed,
        // before the next case starts a new platform.
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setView(nullptr);
    }
}

// While the window stays minimised its frames keep their pace: none is made up, and none
// runs early either.
TEST_F(DesktopPlatformTest, WhileMinimisedTheFramesKeepTheirPace) {
    platform = engine::Platform::create({});
    ASSERT_TRUE(platform->init());
    int frame = 0, whileMinimised = 0;
    auto since = std::chrono::steady_clock::now();
    platform->setFrameHook([&] {
        if (++frame == 2) {
            push(window(SDL_WINDOWEVENT_MINIMIZED));
            // Taken again here so that the 300 ms run from the minimising and do not include
            // startup.
            since = std::chrono::steady_clock::now();
        } else if (frame > 2) {
            ++whileMinimised;
            if (std::chrono::steady_clock::now() - since > std::chrono::milliseconds(300)) {
                engine::Director::getInstance().end();
            }
        }
    });
    EXPECT_EQ(platform->run(app), 0);
    // 0.3 s of frames of 1/30 s, and one more for the frame that saw it.
    EXPECT_LE(whileMinimised, 11);
}

// Low memory lets go of the textures no node holds and of the decoded pictures no texture
// claims; what the screen shows stays, and a picture let go is decoded again when asked for.
TEST_F(DesktopPlatformTest, LowMemoryLetsGoOfWhatTheScreenDoesNotUse) {
    engine::PictureStore& store = engine::PictureStore::getInstance();
    // The store is shared by the whole process, and the exact counts below need it to start empty.
    store.clear();
    std::string shown = writePng(dir / "shown.png", 40, 40, {255, 0, 0, 255});
    std::string later = writePng(dir / "later.png", 40, 40, {0, 255, 0, 255});
    std::string before = writePng(dir / "before.png", 40, 40, {0, 0, 255, 255});
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& text) { lines.push_back(text); });
    platform = engine::Platform::create({});
    ASSERT_TRUE(platform->init());
    layer->addChild(engine::Sprite::create(shown))->setPosition(480, 320);
    engine::TextureCache::getInstance().addImageAhead(later);
    ASSERT_NE(store.get(before), nullptr); // decoded for an earlier screen, claimed by none
    int frame = 0;
    std::size_t textures = 0, pictures = 0;
    platform->setFrameHook([&] {
        switch (++frame) {
        case 2: {
            SDL_Event low{};
            low.type = SDL_APP_LOWMEMORY;
            push(low);
            break;
        }
        case 3:
            // The event was pushed in frame 2, so by the hook of frame 3 it must have been
            // handled. The counts are read here, while the scene is still up, and not after the
            // run.
            textures = engine::TextureCache::getInstance().getCount();
            pictures = store.getCount();
            engine::Director::getInstance().end();
            break;
        }
    });
    EXPECT_EQ(platform->run(app), 0);
    // The sink refers to the local `lines`, so it is taken away before the test ends.
    engine::Log::setSink(nullptr);
    EXPECT_EQ(textures, 1u);
    EXPECT_EQ(pictures, 1u);
    EXPECT_NE(engine::TextureCache::getInstance().getTextureForKey(shown), nullptr);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "platform: memory is low; let go of what the screen does not use: 1 textures, 0 drawn "
                  "copies, 0.0 MB of decoded pictures"),
        lines.end());
    // Being let go does not make a picture unavailable: the store reads it from its file again.
    EXPECT_NE(store.get(before), nullptr);
    store.clear();
    store.setDecodeAhead(false);
}

// The photo writer's own encoder: every pixel, alpha included, reads back as it was, from
// the platforms' format and from one it has to convert.
TEST(ScreenCaptureTest, APictureReadsBackPixelForPixel) {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char pattern[] = "/tmp/dawn-png-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/p.png";
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, format);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                // Each channel follows its own pattern, so swapped channels, rows or columns show
                // up. The product x * y reaches 36 * 22 = 792 and wraps to 24 in 8 bits. Alpha
                // runs from 255 down to 197, so an encoder that drops it is caught too.
                row[x] =
                    SDL_MapRGBA(s->format, Uint8(x * 7), Uint8(y * 11), Uint8(x * y), Uint8(255 - x - y));
            }
        }
        ASSERT_TRUE(engine::ScreenCapture::savePng(s, path));
        SDL_Surface* raw = IMG_Load(path.c_str());
        ASSERT_NE(raw, nullptr);
        // Converted back to the format that was written, so that the bytes can be compared
        // directly.
        SDL_Surface* back = SDL_ConvertSurfaceFormat(raw, format, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(back, nullptr);
        // The sizes are checked before the rows, since the comparison below reads as many rows and
        // bytes from `back` as `s` has.
        ASSERT_EQ(back->w, s->w);
        ASSERT_EQ(back->h, s->h);
        for (int y = 0; y < s->h; ++y) {
            // Rows are compared one by one, 37 * 4 = 148 bytes each, because the two surfaces may
            // differ in pitch and the padding behind a row has no defined content.
            EXPECT_EQ(std::memcmp(static_cast<Uint8*>(back->pixels) + y * back->pitch,
                                  static_cast<Uint8*>(s->pixels) + y * s->pitch, std::size_t(s->w) * 4),
                      0)
                << "row " << y;
        }
        SDL_FreeSurface(back);
        SDL_FreeSurface(s);
    }
    fs::remove_all(pattern);
}
