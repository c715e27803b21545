#include "engine/services/PictureStore.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using engine::PictureStore;

namespace {

// Pictures decoded ahead on the store's workers while the main thread asks for them: run
// under ThreadSanitizer with the other threaded tests.
class PictureStoreThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("picture_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Log::setSink([this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logs.push_back(line);
        });
        store.setDecodeAhead(true);
    }
    void TearDown() override {
        engine::Log::setSink(nullptr);
        std::filesystem::remove_all(dir);
    }

    // A w x h picture whose pixel values tell it and its place apart; half see-through.
    std::string write(const std::string& name, int w, int h, int seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < w * h; ++i) {
            std::uint32_t alpha = i % 2 ? 255u : std::uint32_t(i * 7 + seed) & 255u;
            static_cast<std::uint32_t*>(s->pixels)[i] =
                (alpha << 24) | std::uint32_t(i * 31 + seed * 977) % 0xffffffu;
        }
        std::string path = (dir / name).string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }
    std::vector<std::string> logLines() {
        std::lock_guard lock(logMutex);
        return logs;
    }

    std::filesystem::path dir;
    PictureStore store; // its own, so its workers end with the test
    std::mutex logMutex;
    std::vector<std::string> logs;
};

TEST_F(PictureStoreThreadTest, PicturesDecodedAheadAreTheFilesPixels) {
    std::vector<std::string> paths;
    for (int i = 0; i < 24; ++i) {
        paths.push_back(write("p" + std::to_string(i) + ".png", 40 + i, 30, i));
    }
    for (const auto& p : paths) {
        store.prefetch(p);
    }
    // Asked for at once, before most are done: each waits for its decode or does it.
    for (int i = int(paths.size()) - 1; i >= 0; --i) {
        PictureStore::Handle got = store.get(paths[i]);
        PictureStore::Handle direct = PictureStore::decode(paths[i]);
        ASSERT_TRUE(got && direct) << paths[i];
        EXPECT_EQ(got->width, 40 + i);
        EXPECT_EQ(got->pixels, direct->pixels) << paths[i];
        EXPECT_FALSE(got->opaque);
        EXPECT_EQ(got->premultipliedPixels, direct->premultipliedPixels);
        EXPECT_EQ(store.get(paths[i]), got) << "held, not decoded again";
    }
    EXPECT_EQ(store.getCount(), paths.size());
}

TEST_F(PictureStoreThreadTest, ABadFileIsToldOnceAndGivesNoPicture) {
    std::string missing = (dir / "missing.png").string();
    std::string broken = (dir / "broken.png").string();
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\n not a picture", f);
    std::fclose(f);
    store.prefetch(missing);
    store.prefetch(broken);
    EXPECT_EQ(store.get(missing), nullptr);
    EXPECT_EQ(store.get(broken), nullptr);
    EXPECT_EQ(store.get(broken), nullptr);
    EXPECT_EQ(logLines().size(), 2u);
    EXPECT_EQ(store.getBytesHeld(), 0u);
}

TEST_F(PictureStoreThreadTest, PastTheBudgetTheLeastRecentlyAskedForGoFirst) {
    std::string a = write("a.png", 64, 64, 1), b = write("b.png", 64, 64, 2), c = write("c.png", 64, 64, 3);
    PictureStore::Handle first = store.get(a);
    const std::size_t one = first->bytes();
    store.setBudget(2 * one);
    store.get(b);
    store.get(a); // a is now the more recent
    store.get(c);
    EXPECT_EQ(store.getCount(), 2u);
    EXPECT_EQ(store.getBytesHeld(), 2 * one);
    // b went; a and c are held, and the handle kept outside still draws.
    EXPECT_EQ(store.get(a), first);
    EXPECT_EQ(first->width, 64);
}

TEST_F(PictureStoreThreadTest, ClearingWhileWorkersDecodeLeavesNothingHalfDone) {
    std::vector<std::string> paths;
    for (int i = 0; i < 16; ++i) {
        paths.push_back(write("q" + std::to_string(i) + ".png", 200, 100, i));
    }
    for (int round = 0; round < 3; ++round) {
        for (const auto& p : paths) {
            store.prefetch(p);
        }
        store.clear();
        EXPECT_EQ(store.getCount(), 0u);
        EXPECT_EQ(store.getBytesHeld(), 0u);
    }
    EXPECT_EQ(store.get(paths[3])->width, 200);
}

} // namespace
