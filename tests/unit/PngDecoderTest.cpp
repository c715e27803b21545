/*
 * Builds small PNG files byte by byte and checks what the decoder makes of them. The helpers nest:
 * pixel rows are compressed, wrapped in chunks with length and checksum, and joined behind the
 * signature, and the fixture writes the result to a directory of its own. One test compares the
 * decoded bytes for each kind of pixel, the other damages files in different ways and follows the
 * messages. The fixture's log sink collects the lines that both tests judge.
 */
#include "engine/services/PngDecoder.h"
#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using engine::PngDecoder;

namespace {

using Bytes = std::string;

// PNG stores its numbers with the highest byte first: 258 becomes 00 00 01 02. Each cast keeps the
// low eight bits of the shifted value.
Bytes be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// One chunk; a CRC other than the right one when crc is given.
Bytes chunk(const Bytes& kind, const Bytes& data, std::optional<std::uint32_t> crc = {}) {
    // The checksum covers the kind and the data, while the length in front counts the data alone.
    // A given crc is used whatever its value, even 0, since the optional is tested for presence.
    Bytes body = kind + data;
    auto right = std::uint32_t(::crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    return be32(std::uint32_t(data.size())) + body + be32(crc.value_or(right));
}

Bytes deflated(const Bytes& raw) {
    // The bound is the worst case. compress() writes the real length back into size, and without
    // the cut to it the chunk would carry trailing zero bytes.
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    out.resize(size);
    return out;
}

// A w x h picture of colour type type and 8-bit depth, every row the given pixel bytes.
Bytes png(int w, int h, int type, const Bytes& pixel, const Bytes& extra = "", std::size_t idatCut = 0) {
    Bytes rows;
    for (int y = 0; y < h; ++y) {
        // Every row starts with its filter type. 0 means unfiltered, so the pixel bytes stand as
        // they are: 3 x 2 RGBA gives 2 * (1 + 12) = 26 bytes.
        rows += '\0';
        for (int x = 0; x < w; ++x) {
            rows += pixel;
        }
    }
    Bytes idat = deflated(rows);
    // 0 leaves the data whole. The cut comes before chunk() computes length and checksum, so the
    // chunk itself stays valid and just the picture data runs out.
    if (idatCut) {
        idat.resize(idatCut);
    }
    Bytes ihdr = be32(std::uint32_t(w)) + be32(std::uint32_t(h)) + Bytes{8, char(type), 0, 0, 0};
    // The extra chunks go between header and data, where a palette and its transparency have to
    // stand.
    return Bytes("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + extra + chunk("IDAT", idat) +
           chunk("IEND", "");
}

class PngDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("png_decoder_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Log::setSink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must go before the fixture does.
        engine::Log::setSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string file(const std::string& name, const Bytes& bytes) {
        std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path dir;
    std::vector<std::string> logs;
};

TEST_F(PngDecoderTest, EveryColourTypeComesOutAsRgbOrRgbaBytes) {
    const Bytes plte = chunk("PLTE", Bytes("\x10\x20\x30\x40\x50\x60", 6));
    struct Case {
        const char* what;
        int type;
        Bytes pixel, extra;
        std::uint32_t format;
        Bytes out; // the first pixel's bytes
    };
    // Grey is repeated into three channels, and a fourth byte appears just where the file has
    // alpha. Pixel 1 of the palette is the second entry, 40 50 60, and the second tRNS byte gives
    // it alpha 0.
    const Case cases[] = {
        {"rgba", 6, Bytes("\x11\x22\x33\x44", 4), "", SDL_PIXELFORMAT_RGBA32, Bytes("\x11\x22\x33\x44", 4)},
        {"rgb", 2, Bytes("\x11\x22\x33", 3), "", SDL_PIXELFORMAT_RGB24, Bytes("\x11\x22\x33", 3)},
        {"grey", 0, Bytes("\x7f", 1), "", SDL_PIXELFORMAT_RGB24, Bytes("\x7f\x7f\x7f", 3)},
        {"grey and alpha", 4, Bytes("\x7f\x80", 2), "", SDL_PIXELFORMAT_RGBA32, Bytes("\x7f\x7f\x7f\x80", 4)},
        {"palette", 3, Bytes("\x01", 1), plte, SDL_PIXELFORMAT_RGB24, Bytes("\x40\x50\x60", 3)},
        {"palette with alpha", 3, Bytes("\x01", 1), plte + chunk("tRNS", Bytes("\xff\x00", 2)),
         SDL_PIXELFORMAT_RGBA32, Bytes("\x40\x50\x60\x00", 4)},
    };
    for (const Case& c : cases) {
        std::string why;
        SDL_Surface* s = PngDecoder::load(file("p.png", png(3, 2, c.type, c.pixel, c.extra)), why);
        ASSERT_NE(s, nullptr) << c.what << ": " << why;
        EXPECT_EQ(s->format->format, c.format) << c.what;
        EXPECT_EQ((std::pair{s->w, s->h}), (std::pair{3, 2})) << c.what;
        EXPECT_EQ(Bytes(static_cast<const char*>(s->pixels), c.out.size()), c.out) << c.what;
        SDL_FreeSurface(s);
    }
    EXPECT_TRUE(logs.empty());
}

// libpng's complaints reach the log, naming the file, and never standard error.
TEST_F(PngDecoderTest, WarningsAndErrorsNameTheFile) {
    const Bytes red("\xff\x00\x00\xff", 4);
    std::string warned = file("warned.png", png(2, 2, 6, red, chunk("tEXt", Bytes("Comment\0hi", 10), 1)));
    std::string cut = file("cut.png", png(2, 2, 6, red, "", 8));
    // 8 bytes of signature and 25 of IHDR make 33, so a file of 40 bytes stops within the 8 bytes
    // that open the IDAT chunk.
    std::string shortFile = file("short.png", png(2, 2, 6, red).substr(0, 40));
    testing::internal::CaptureStderr();
    std::string why;
    SDL_Surface* s = PngDecoder::load(warned, why);
    ASSERT_NE(s, nullptr) << why;
    SDL_FreeSurface(s);
    EXPECT_EQ(PngDecoder::load(cut, why), nullptr);
    EXPECT_EQ(why, "libpng error: Not enough image data");
    EXPECT_EQ(PngDecoder::load(shortFile, why), nullptr);
    EXPECT_EQ(why, "libpng error: the file ends early");
    EXPECT_EQ(PngDecoder::load((dir / "none.png").string(), why), nullptr);
    EXPECT_EQ(why, "the file cannot be opened");
    // Through the picture store, as every picture is drawn.
    EXPECT_EQ(engine::PictureStore::decode(cut), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    // Only the log's own echo of its lines: none of libpng's own "libpng warning: ..." lines.
    EXPECT_TRUE(err.rfind("libpng", 0) != 0 && err.find("\nlibpng") == std::string::npos) << err;
    // A warning is logged while loading goes on. A failed load hands its message back in why
    // without logging it, and the store writes the line, so the direct failures above add nothing
    // here.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0], "picture " + warned + ": libpng warning: tEXt: CRC error");
    EXPECT_EQ(logs[1], "renderer: cannot decode " + cut + ": libpng error: Not enough image data");
}

} // namespace
