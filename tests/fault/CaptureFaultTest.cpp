// A screen picture that does not fit: on a full disk, or past the file size limit. The
// write fails with one log line, and neither the picture nor its temporary file is left.
#include "ScratchMount.h"

#include "engine/services/EventLog.h"
#include "engine/services/Log.h"
#include "engine/services/ScreenCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Holds an incompressible picture and the log lines of one test. The tests differ only in how they
// make the disk refuse the data; expectFailedCapture() checks the same outcome for both.
class CaptureFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setQuiet(true);
        engine::Log::setSink([this](const std::string& line) { logs.push_back(line); });
        // Emptied first, because the check later demands exactly one event.
        engine::EventLog::getInstance().clear();
        engine::EventLog::getInstance().setKeep(true);
        // Noise does not compress: about a megabyte of PNG.
        frame = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
        // The fixed seed gives the same pixels, and so the same file size, on every run.
        std::mt19937 rng(7);
        auto* pixels = static_cast<std::uint32_t*>(frame->pixels);
        for (int i = 0; i < 512 * 512; ++i) {
            // The mask makes each pixel opaque and leaves 24 random bits of colour, 786432 bytes
            // in all. Rows of 32-bit pixels have no padding, so one index can run through the
            // whole surface.
            pixels[i] = rng() | 0xff000000u;
        }
    }
    void TearDown() override {
        SDL_FreeSurface(frame);
        engine::ScreenCapture::getInstance().clear();
        engine::EventLog::getInstance().setKeep(false);
        engine::EventLog::getInstance().clear();
        // The sink holds this fixture's address and must be gone before the fixture is.
        engine::Log::setSink(nullptr);
        engine::Log::setQuiet(false);
    }

    // Captures into dir through the frame loop's path and checks the outcome.
    void expectFailedCapture(const std::string& dir) {
        const std::string path = dir + "/shot.png";
        int calls = 0;
        // Starts as true so that only a callback reporting failure can turn it false.
        bool ok = true;
        engine::ScreenCapture::getInstance().captureNextFrame(path, [&](bool succeeded, const std::string&) {
            ++calls;
            ok = succeeded;
        });
        // The callback has to run inside this call: the count is checked right after it.
        engine::ScreenCapture::getInstance().fulfil(frame);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(path + ".tmp"));
        // Stops here on a wrong count, since the next check reads logs[0].
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("capture: cannot write " + path), std::string::npos) << logs[0];
        const auto& events = engine::EventLog::getInstance().entries();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(engine::EventLog::toText(*events[0].find("ok")), "false");
    }

    SDL_Surface* frame = nullptr;
    std::vector<std::string> logs;
};

TEST_F(CaptureFaultTest, APictureOnAFullDiskLeavesNoFile) {
    // Far less than the picture needs, so the space runs out partway through the write.
    ScratchMount disk("128k");
    if (!disk.ok()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    expectFailedCapture(disk.dir());
    EXPECT_TRUE(fs::is_empty(disk.dir()));
}

TEST_F(CaptureFaultTest, APicturePastTheFileSizeLimitLeavesNoFile) {
    char pattern[] = "/tmp/dawn-capture-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going past the limit raises SIGXFSZ, which by default kills the process. Ignored, it lets
    // the write return an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // Only the soft limit drops; with the hard limit untouched, an ordinary process may raise it
    // again.
    limited.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // A failed ASSERT in the helper leaves only the helper, so the limit and the signal handler,
    // which hold for the whole process, are still restored below.
    expectFailedCapture(pattern);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(fs::is_empty(pattern));
    fs::remove_all(pattern);
}

} // namespace
