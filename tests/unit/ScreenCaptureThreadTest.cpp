// The photo writer deflates its picture in strips on threads: pictures whose sizes put the
// strips' edges in awkward places read back pixel for pixel through SDL_image, and their
// files hold up, chunk by chunk, to zlib's own reader.
#include "engine/services/Log.h"
#include "engine/services/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::uint32_t bigEndian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// What zlib reads in a PNG file: every chunk's CRC checked, IDAT chunks inflated as one
// zlib stream (its header and adler32 checked), nothing behind IEND.
struct ZlibReading {
    std::string error;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int idatChunks = 0;
    std::vector<std::uint8_t> raw; // filter byte and R, G, B, A bytes, row after row
};

ZlibReading readWithZlib(const std::string& path) {
    ZlibReading r;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        r.error = "no PNG signature";
        return r;
    }
    std::vector<std::uint8_t> stream;
    std::size_t at = 8;
    bool ended = false;
    while (at < file.size() && !ended) {
        if (file.size() - at < 12) {
            r.error = "a cut-off chunk";
            return r;
        }
        std::uint32_t size = bigEndian(&file[at]);
        if (file.size() - at - 12 < size) {
            r.error = "a chunk longer than the file";
            return r;
        }
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* data = type + 4;
        if (crc32(0, type, 4 + size) != bigEndian(data + size)) {
            r.error = "a wrong CRC on " + std::string(type, type + 4);
            return r;
        }
        std::string name(type, type + 4);
        if (name == "IHDR") {
            if (size != 13 || data[8] != 8 || data[9] != 6 || data[10] || data[11] || data[12]) {
                r.error = "an IHDR other than 8-bit RGBA, uninterlaced";
                return r;
            }
            r.width = bigEndian(data);
            r.height = bigEndian(data + 4);
        } else if (name == "IDAT") {
            ++r.idatChunks;
            stream.insert(stream.end(), data, data + size);
        }
        ended = name == "IEND";
        at += 12 + size;
    }
    if (!ended || at != file.size()) {
        r.error = "no IEND at the end";
        return r;
    }
    r.raw.resize((1 + std::size_t(r.width) * 4) * r.height);
    z_stream z{};
    inflateInit(&z);
    z.next_in = stream.data();
    z.avail_in = uInt(stream.size());
    z.next_out = r.raw.data();
    z.avail_out = uInt(r.raw.size());
    int result = inflate(&z, Z_FINISH);
    if (result != Z_STREAM_END) {
        r.error = std::string("inflate: ") + (z.msg ? z.msg : "the stream is short or too long");
    } else if (z.avail_out != 0 || z.avail_in != 0) {
        r.error = "image data of the wrong length";
    }
    inflateEnd(&z);
    return r;
}

// Smooth gradients with rows of noise among them, so that strips compress unevenly.
SDL_Surface* makePicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(std::uint32_t(w * 7919 + h));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            row[x] = y % 7 == 3 ? Uint32(rng())
                                : SDL_MapRGBA(s->format, Uint8(x * 7), Uint8(y * 11), Uint8(x * y),
                                              Uint8(255 - x - y));
        }
    }
    return s;
}

// The bytes the file's image data must hold for s: unfiltered rows of R, G, B, A.
std::vector<std::uint8_t> expectedRaw(const SDL_Surface* s) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < s->h; ++y) {
        raw.push_back(0);
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            raw.insert(raw.end(), {r, g, b, a});
        }
    }
    return raw;
}

class ScreenCaptureThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/dawn-strips-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

struct Size {
    int w;
    int h;
    bool split; // whether the picture is large enough to be deflated in several strips
};

TEST_F(ScreenCaptureThreadTest, EverySizeReadsBackWholeAndValid) {
    const Size sizes[] = {{1, 1, false},     // one pixel
                          {960, 1, false},   // one row
                          {37, 23, false},   // small: one strip
                          {300, 301, true},  // rows not a multiple of the strips
                          {960, 640, true},  // a frame
                          {2, 50000, true},  // tall and thin
                          {20000, 3, true}}; // fewer rows than strips would be: a row a strip
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        SDL_Surface* s = makePicture(size.w, size.h);
        ASSERT_NE(s, nullptr);
        const std::string path = (dir / "p.png").string();
        ASSERT_TRUE(engine::ScreenCapture::savePng(s, path));

        SDL_Surface* raw = IMG_Load(path.c_str());
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        SDL_Surface* back = SDL_ConvertSurfaceFormat(raw, s->format->format, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->w, s->w);
        ASSERT_EQ(back->h, s->h);
        int differentRows = 0;
        for (int y = 0; y < s->h; ++y) {
            differentRows +=
                std::memcmp(static_cast<Uint8*>(back->pixels) + y * back->pitch,
                            static_cast<Uint8*>(s->pixels) + y * s->pitch, std::size_t(s->w) * 4) != 0;
        }
        EXPECT_EQ(differentRows, 0);
        SDL_FreeSurface(back);

        ZlibReading read = readWithZlib(path);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.width, std::uint32_t(size.w));
        EXPECT_EQ(read.height, std::uint32_t(size.h));
        EXPECT_TRUE(read.raw == expectedRaw(s));
        EXPECT_EQ(read.idatChunks > 1, size.split) << read.idatChunks << " IDAT chunks";
        SDL_FreeSurface(s);
    }
}

// A frame of no pixels is refused with one line, and no file is left.
TEST_F(ScreenCaptureThreadTest, AnEmptyFrameWritesNothing) {
    std::vector<std::string> logs;
    engine::Log::setQuiet(true);
    engine::Log::setSink([&](const std::string& line) { logs.push_back(line); });
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    const std::string path = (dir / "empty.png").string();
    engine::Status saved = engine::ScreenCapture::savePng(s, path);
    SDL_FreeSurface(s);
    engine::Log::setSink(nullptr);
    engine::Log::setQuiet(false);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.message(), "the picture has no pixels");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], "capture: cannot write " + path + ": the picture has no pixels");
    EXPECT_TRUE(fs::is_empty(dir));
}

} // namespace
