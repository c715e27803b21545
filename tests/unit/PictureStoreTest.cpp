/*
 * Writes small PNG files and checks how the picture store decodes, shares, claims and drops them.
 * prefetch() and claim() hand work to the store's threads, while get() waits for a picture or
 * decodes it and returns a shared handle. A budget in bytes decides what stays: unclaimed pictures
 * go first by age, claimed ones stay. Further tests clear the store in the middle of decoding and
 * check the visible spans that decode() works out from the alpha values.
 */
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
        // The process id in the name keeps test processes that run side by side out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() / ("picture_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Workers can log too, so the sink may be called from several threads at once and takes
        // the lock before it touches the list.
        engine::Log::setSink([this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logs.push_back(line);
        });
        store.setDecodeAhead(true);
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // gone.
        engine::Log::setSink(nullptr);
        std::filesystem::remove_all(dir);
    }

    // A w x h picture whose pixel values tell it and its place apart; half see-through.
    std::string write(const std::string& name, int w, int h, int seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < w * h; ++i) {
            // Odd pixels are opaque, even ones take the low byte of i * 7 + seed: pixel 2 with
            // seed 5 gets alpha 19. The remainder below keeps the colour within 24 bits, so it
            // cannot spill into the alpha on top.
            std::uint32_t alpha = i % 2 ? 255u : std::uint32_t(i * 7 + seed) & 255u;
            static_cast<std::uint32_t*>(s->pixels)[i] =
                (alpha << 24) | std::uint32_t(i * 31 + seed * 977) % 0xffffffu;
        }
        std::string path = (dir / name).string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }
    // Returns a copy made under the lock, so the caller can read it while workers go on logging.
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
        // Each width occurs once, from 40 to 63, so a picture handed out under the wrong path
        // shows at once.
        paths.push_back(write("p" + std::to_string(i) + ".png", 40 + i, 30, i));
    }
    for (const auto& p : paths) {
        store.prefetch(p);
    }
    // Asked for at once, before most are done: each waits for its decode or does it.
    for (int i = int(paths.size()) - 1; i >= 0; --i) {
        PictureStore::Handle got = store.get(paths[i]);
        // Decoded outside the store, as the reference for what the threads produced.
        PictureStore::Handle direct = PictureStore::decode(paths[i]);
        ASSERT_TRUE(got && direct) << paths[i];
        EXPECT_EQ(got->width, 40 + i);
        EXPECT_EQ(got->pixels, direct->pixels) << paths[i];
        EXPECT_FALSE(got->opaque);
        EXPECT_EQ(got->visibleRows.size(), direct->visibleRows.size());
        EXPECT_EQ(store.get(paths[i]), got) << "held, not decoded again";
    }
    EXPECT_EQ(store.getCount(), paths.size());
}

TEST_F(PictureStoreThreadTest, ABadFileIsToldOnceAndGivesNoPicture) {
    std::string missing = (dir / "missing.png").string();
    std::string broken = (dir / "broken.png").string();
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    // Starts with the PNG signature, so the file looks like a picture by its first bytes and fails
    // when it is decoded.
    std::fputs("\x89PNG\r\n\x1a\n not a picture", f);
    std::fclose(f);
    store.prefetch(missing);
    store.prefetch(broken);
    EXPECT_EQ(store.get(missing), nullptr);
    EXPECT_EQ(store.get(broken), nullptr);
    EXPECT_EQ(store.get(broken), nullptr);
    // One line a file, although the broken one was prefetched and then asked for twice: the
    // failure is remembered.
    EXPECT_EQ(logLines().size(), 2u);
    EXPECT_EQ(store.getBytesHeld(), 0u);
}

TEST_F(PictureStoreThreadTest, ASeeThroughPictureIsHeldOnceInMemory) {
    // 200 x 100 pixels of 4 bytes, and each row's visible span: no second copy of them.
    PictureStore::Handle p = store.get(write("see-through.png", 200, 100, 5));
    ASSERT_TRUE(p);
    ASSERT_FALSE(p->opaque);
    const std::size_t pixels = 200 * 100 * 4, spans = 100 * sizeof(PictureStore::Picture::Span);
    EXPECT_EQ(p->bytes(), pixels + spans);
    EXPECT_EQ(store.getBytesHeld(), pixels + spans);
}

TEST_F(PictureStoreThreadTest, PastTheBudgetTheLeastRecentlyAskedForGoFirst) {
    // Three pictures of the same size with see-through pixels take the same number of bytes, which
    // lets the budget be set to exactly two of them.
    std::string a = write("a.png", 64, 64, 1), b = write("b.png", 64, 64, 2), c = write("c.png", 64, 64, 3);
    PictureStore::Handle first = store.get(a);
    const std::size_t one = first->bytes();
    store.setBudget(2 * one);
    store.get(b);
    // This order decides the result: it leaves b as the one asked for longest ago when c goes over
    // the budget.
    store.get(a); // a is now the more recent
    store.get(c);
    EXPECT_EQ(store.getCount(), 2u);
    EXPECT_EQ(store.getBytesHeld(), 2 * one);
    // b went; a and c are held, and the handle kept outside still draws.
    EXPECT_EQ(store.get(a), first);
    EXPECT_EQ(first->width, 64);
}

TEST_F(PictureStoreThreadTest, ClaimedPicturesStayPastTheBudgetAndGoOldestReleasedFirst) {
    std::string a = write("a.png", 64, 64, 1), b = write("b.png", 64, 64, 2), c = write("c.png", 64, 64, 3),
                d = write("d.png", 64, 64, 4);
    // With no budget at all, a claim is the one thing that can keep all three pictures.
    store.setBudget(0);
    PictureStore::Claim ca = store.claim(a), cb = store.claim(b), cc = store.claim(c);
    ASSERT_TRUE(ca && cb && cc);
    PictureStore::Handle pa = store.get(a), pb = store.get(b), pc = store.get(c);
    EXPECT_EQ(store.getCount(), 3u) << "claimed: kept whatever the budget";
    // A second claim of a held picture, as the next scene's texture makes, queues nothing
    // new: the same decoded picture, decoded once.
    PictureStore::Claim again = store.claim(a);
    // a has two claims at this point; letting go of one must not release it while the other
    // stands.
    ca.reset();
    EXPECT_EQ(store.get(a), pa);

    // Room for two. c is still claimed and d is the newest, so b and a, released in that order,
    // have to go.
    store.setBudget(2 * pa->bytes());
    cb.reset();
    again.reset(); // a released after b
    store.get(d);  // unclaimed, asked for last
    EXPECT_EQ(store.getCount(), 2u);
    EXPECT_NE(store.get(c), nullptr);
    EXPECT_EQ(store.get(c), pc) << "still claimed";
    EXPECT_EQ(store.getBytesHeld(), 2 * pa->bytes()) << "b and a went, oldest released first";
    // Asked for last, because bringing b back can push others out. pb still holds the old picture,
    // so the new one cannot have the same address by chance and the comparison is sound.
    EXPECT_NE(store.get(b), pb) << "b was dropped and decoded again";
}

TEST_F(PictureStoreThreadTest, AClaimFromBeforeAClearDoesNotLetGoOfALaterOne) {
    std::string a = write("a.png", 32, 32, 1), b = write("b.png", 32, 32, 2);
    PictureStore::Claim before = store.claim(a);
    // Clearing drops a together with what its first claim stood for; the claim made next belongs
    // to a new entry for the same path.
    store.clear();
    PictureStore::Claim after = store.claim(a);
    PictureStore::Handle pa = store.get(a);
    store.setBudget(0);
    // A release matched by path alone would take away the later claim here. Asking for b with a
    // budget of 0 would then push a out, and the check below would get a different picture.
    before.reset();
    store.get(b);
    EXPECT_EQ(store.get(a), pa) << "still claimed by the later texture";
    after.reset();
    store.get(b);
    // One picture remains even with a budget of 0; the limit does not empty the store.
    EXPECT_EQ(store.getCount(), 1u);
}

TEST_F(PictureStoreThreadTest, WithoutDecodingAheadAClaimIsNothing) {
    store.setDecodeAhead(false);
    // The caller gets a null claim and nothing is loaded, so code that holds claims has to accept
    // null.
    EXPECT_EQ(store.claim(write("a.png", 8, 8, 1)), nullptr);
    EXPECT_EQ(store.getCount(), 0u);
}

TEST_F(PictureStoreThreadTest, ClearingWhileWorkersDecodeLeavesNothingHalfDone) {
    std::vector<std::string> paths;
    for (int i = 0; i < 16; ++i) {
        paths.push_back(write("q" + std::to_string(i) + ".png", 200, 100, i));
    }
    std::vector<std::string> unwanted;
    for (int i = 0; i < 16; ++i) {
        unwanted.push_back(write("u" + std::to_string(i) + ".png", 200, 100, i));
    }
    for (int round = 0; round < 3; ++round) {
        for (const auto& p : paths) {
            store.prefetch(p);
        }
        // Claims let go at once, many before their decode starts.
        for (const auto& p : unwanted) {
            // The returned claim is a temporary and is released at the end of this statement, so
            // its decode may not have begun by then.
            store.claim(p);
        }
        // Called with work both queued and under way. The counts are read straight after it, so it
        // has to leave nothing behind from either, and the next round queues the same paths again.
        store.clear();
        EXPECT_EQ(store.getCount(), 0u);
        EXPECT_EQ(store.getBytesHeld(), 0u);
    }
    // The store still works after the clears: a path that was dropped three times decodes in full.
    EXPECT_EQ(store.get(paths[3])->width, 200);
}

} // namespace

namespace {

// A picture of w x h whose pixel at (x, y) has the alpha alphaAt gives it.
template <class AlphaAt> std::string writeShaped(const std::string& path, int w, int h, AlphaAt alphaAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Alpha goes in the top byte over one fixed colour, so the pictures differ in nothing
            // but their alpha.
            static_cast<std::uint32_t*>(s->pixels)[y * w + x] =
                (std::uint32_t(alphaAt(x, y)) << 24) | 0x336699u;
        }
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

} // namespace

TEST(PictureStoreVisibleTest, EachRowAndTheWholeKnowWhereTheirPixelsWithAlphaLie) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("picture_visible_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    using Box = PictureStore::Picture::Box;
    // Clear margins, a faint pixel at a row's end, a clear row inside.
    auto shaped = PictureStore::decode(writeShaped(dir + "/shaped.png", 12, 8, [](int x, int y) {
        // Rows 0, 5 and 7 are clear. The others have alpha 128 from x = 2 to 8, and row 3 also has
        // alpha 1 at x = 11, the faintest value that still counts as visible.
        return y == 0 || y == 5 || y == 7 ? 0 : x == 11 && y == 3 ? 1 : x >= 2 && x < 9 ? 128 : 0;
    }));
    ASSERT_TRUE(shaped);
    ASSERT_EQ(shaped->visibleRows.size(), 8u);
    // Spans are half-open: pixels 2 to 8 give {2, 9}. Row 3 runs on to {2, 12}, over the clear
    // pixels 9 and 10, since a row has a single span. A clear row gives {0, 0}.
    const std::vector<std::pair<int, int>> rows = {{0, 0}, {2, 9}, {2, 9}, {2, 12},
                                                   {2, 9}, {0, 0}, {2, 9}, {0, 0}};
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(shaped->visibleRows[y].from, rows[y].first) << y;
        EXPECT_EQ(shaped->visibleRows[y].to, rows[y].second) << y;
    }
    const Box box = shaped->visible;
    // The box is half-open as well: the first visible row is 1 and the last is 6, hence 1 and 7,
    // and the faint pixel in row 3 moves the right edge from 9 to 12.
    EXPECT_EQ((std::vector<int>{box.x0, box.y0, box.x1, box.y1}), (std::vector<int>{2, 1, 12, 7}));

    auto opaque = PictureStore::decode(writeShaped(dir + "/opaque.png", 5, 3, [](int, int) { return 255; }));
    ASSERT_TRUE(opaque);
    // An opaque picture stores no row spans, so code that walks the rows must take an empty list
    // as fully visible, not as clear.
    EXPECT_TRUE(opaque->visibleRows.empty());
    EXPECT_EQ(
        (std::vector<int>{opaque->visible.x0, opaque->visible.y0, opaque->visible.x1, opaque->visible.y1}),
        (std::vector<int>{0, 0, 5, 3}));

    auto clear = PictureStore::decode(writeShaped(dir + "/clear.png", 5, 3, [](int, int) { return 0; }));
    ASSERT_TRUE(clear);
    // With nothing visible the box is empty. The test asks just for x0 >= x1, so callers should
    // compare the edges and not expect particular values.
    EXPECT_GE(clear->visible.x0, clear->visible.x1);
    std::filesystem::remove_all(dir);
}
