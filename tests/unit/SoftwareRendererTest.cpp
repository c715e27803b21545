/*
 * Holds the software compositor to SDL's software renderer by drawing the same quads with both and
 * comparing the frames byte for byte. The tests on pixels hand a list of quads to
 * expectSdlsPixels, which compares the frame with SDL's on x86-64 and checks its CRC against a
 * file of stored digests, keyed by test and case name. When digests are being renewed they are
 * gathered during the test and written in TearDown, provided the test did not fail. Two tests
 * stand apart: one looks for the log line of a copy too large to draw, the other compares frames
 * drawn by one thread and by four.
 */
#include "engine/platform/SoftwareRenderer.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"
#include "engine/services/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

using engine::AffineTransform;
using engine::BlendMode;
using engine::Quad;
using engine::Rect;

namespace {

// The compositor against SDL's software renderer, quad for quad on the same frame.
class SoftwareRendererTest : public ::testing::Test {
protected:
    // The two pictures go through PNG files because a Texture is made here from a path. Their
    // sizes, 37 by 29 and 53 by 41, share no side, so a mixed-up width, height or row length would
    // show.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("software_renderer_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Every pixel its own colour and alpha (see-through, soft and solid), so a pixel
        // sampled from the wrong place or blended with the wrong weight shows.
        std::mt19937 rng(7);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 29, 32, SDL_PIXELFORMAT_ARGB8888);
        // Without an alpha channel: SDL fades such a picture by another blitter.
        SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 53, 41, 32, SDL_PIXELFORMAT_RGB888);
        for (int i = 0; i < 37 * 29; ++i) {
            // About a third of the pixels come out clear, a third solid and the rest with a random
            // alpha. That random alpha is drawn for every pixel, picked or not.
            std::uint32_t alpha[] = {0, 255, std::uint32_t(rng() & 255u)};
            static_cast<std::uint32_t*>(s->pixels)[i] =
                (alpha[rng() % 3] << 24) | std::uint32_t(rng() & 0xffffffu);
        }
        for (int i = 0; i < 53 * 41; ++i) {
            static_cast<std::uint32_t*>(solid->pixels)[i] = 0xff000000u | std::uint32_t(rng() & 0xffffffu);
        }
        IMG_SavePNG(s, (dir / "noise.png").c_str());
        IMG_SavePNG(solid, (dir / "solid.png").c_str());
        SDL_FreeSurface(s);
        SDL_FreeSurface(solid);
        noise = std::make_unique<engine::Texture>("noise", (dir / "noise.png").string(), 37, 29);
        opaque = std::make_unique<engine::Texture>("solid", (dir / "solid.png").string(), 53, 41);
    }
    void TearDown() override {
        storeUpdated();
        // The picture store belongs to the whole process and outlives the test, so it is emptied
        // before the files its pictures came from are removed.
        engine::PictureStore::getInstance().clear();
        std::filesystem::remove_all(dir);
    }

    // Draws the quads with the compositor and holds its frame to the stored digest of the
    // x86-64 frame named `name`, which does not move with the processor. Where SDL is the
    // x86-64 build, the frame must also be SDL's software renderer's, pixel for pixel.
    // With DAWN_UPDATE_REFERENCES set (tests/pictures/update-references), the digests of the
    // frames that are SDL's are stored instead.
    void expectSdlsPixels(const std::vector<Quad>& quads, const std::string& name) {
        SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        {
            engine::SoftwareRenderer ours(a);
            draw(ours, quads);
        }
        const auto* pixels = static_cast<const Bytef*>(a->pixels);
        // Rows of 960 pixels of 4 bytes need no padding in an SDL surface, so the pixels are one
        // run of 2457600 bytes. The inner call only gives zlib's start value.
        const unsigned long crc = crc32(crc32(0, nullptr, 0), pixels, 960 * 640 * 4);
        char digest[16];
        std::snprintf(digest, sizeof digest, "%08lx", crc);
#if defined(__x86_64__)
        SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(b);
        {
            engine::SdlRenderer reference(sdl);
            draw(reference, quads);
        }
        int largest = 0;
        std::string where;
        // Each byte is a colour channel or alpha, so i / 4 is the pixel: byte 4000 is in pixel
        // 1000, which lies at x 40, y 1.
        for (int i = 0; i < 960 * 640 * 4; ++i) {
            int d = std::abs(int(pixels[i]) - int(static_cast<Uint8*>(b->pixels)[i]));
            // Compared before largest is raised, so where names the first pixel with the greatest
            // difference.
            if (d > largest) {
                where = "at " + std::to_string(i / 4 % 960) + "," + std::to_string(i / 4 / 960);
            }
            largest = std::max(largest, d);
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(b);
        EXPECT_EQ(largest, 0) << name << " " << where;
#endif
        SDL_FreeSurface(a);
        // The digest is stored under this key, so renaming a test or a case leaves its frame
        // without a stored digest until the file is renewed.
        const std::string key = std::string(testName()) + "/" + name;
        // A frame that differed from SDL's is gathered as well; storeUpdated drops the lot when
        // the test has failed.
        if (updating()) {
            updated[key] = digest;
            return;
        }
        const auto& stored = references();
        auto it = stored.find(key);
        EXPECT_TRUE(it != stored.end() && it->second == digest)
            << name << ": " << (it == stored.end() ? "no stored frame" : "not the stored frame") << " in "
            << referenceFile()
            << "; if the change is meant, on x86-64 run: tests/pictures/update-references BUILD";
    }

    static void draw(engine::FrameRenderer& r, const std::vector<Quad>& quads) {
        r.beginFrame();
        for (const Quad& q : quads) {
            r.submit(q);
        }
        r.endFrame();
    }

    static const char* testName() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // Only where the frames are checked against SDL first.
    static bool updating() {
#if defined(__x86_64__)
        return std::getenv("DAWN_UPDATE_REFERENCES") != nullptr;
#else
        return false;
#endif
    }
    static std::filesystem::path referenceFile() {
        return std::filesystem::path(DAWN_SOURCE_DIR) /
               "tests/pictures/references/SoftwareRendererTest.digests";
    }
    // Lines "TEST/CASE CRC32" of the frame's pixels.
    static std::map<std::string, std::string> readReferences() {
        // A file that cannot be opened gives an empty map, and a frame then fails as having no
        // stored digest.
        std::map<std::string, std::string> stored;
        std::ifstream in(referenceFile());
        for (std::string line; std::getline(in, line);) {
            // The line is split at its last space because case names have spaces of their own: in
            // the line for "1:1 blended" only the last word is the digest.
            const auto space = line.rfind(' ');
            if (space != std::string::npos) {
                stored[line.substr(0, space)] = line.substr(space + 1);
            }
        }
        return stored;
    }
    static const std::map<std::string, std::string>& references() {
        static const std::map<std::string, std::string> stored = readReferences();
        return stored;
    }
    // A test's digests replace its own stored ones, and only when all of its frames were SDL's.
    void storeUpdated() {
        if (!updating() || updated.empty() || HasFailure()) {
            return;
        }
        // Read again and not taken from references(), because each test rewrites the file in turn,
        // and a copy kept for the whole run would lose the digests written by the tests before.
        std::map<std::string, std::string> stored = readReferences();
        // merge leaves a key that is already there untouched, so this test's old digests have to
        // go first. The slash ends the prefix, so a test whose name merely begins alike keeps its
        // own.
        std::erase_if(stored,
                      [](const auto& e) { return e.first.starts_with(std::string(testName()) + "/"); });
        stored.merge(updated);
        std::ofstream out(referenceFile(), std::ios::trunc);
        for (const auto& [key, digest] : stored) {
            out << key << " " << digest << "\n";
        }
        // flush brings a failed write to light here; left to the destructor it would go
        // unreported.
        ASSERT_TRUE(out.flush()) << "cannot write " << referenceFile();
    }

    // Key and digest of each frame this test has drawn, filled only while updating. gtest makes a
    // new fixture for each test, so no other test's digests are in it.
    std::map<std::string, std::string> updated;
    std::filesystem::path dir;
    std::unique_ptr<engine::Texture> noise, opaque;
};

Quad quadOf(const engine::Texture* t, Rect source, Rect dest, AffineTransform m = {}) {
    Quad q;
    q.texture = t;
    q.source = source;
    q.dest = dest;
    q.toWorld = m;
    return q;
}

TEST_F(SoftwareRendererTest, CopiesAndFillsGiveSdlsPixels) {
    struct Case {
        const char* what;
        std::function<void(Quad&)> change;
    };
    // Each on a backdrop of the opaque picture, so blending has something to blend with.
    const Case cases[] = {
        {"1:1 blended", [](Quad&) {}},
        {"scaled up, fractional place",
         [](Quad& q) {
             // The place runs from 100.4 to 213.7 in x and from 200.7 to 298.3 in y, so no edge
             // falls on a pixel boundary.
             q.dest = {100.4, 200.7, 113.3, 97.6};
         }},
        {"scaled down",
         [](Quad& q) {
             q.dest = {300, 300, 20.5, 11};
         }},
        {"scaled only down the picture",
         [](Quad& q) {
             // The width stays within a pixel of the picture's 37 while the height goes from 29 to
             // 311, so rows repeat and columns hardly change.
             q.dest = {300, 100, 37.9, 311};
         }},
        {"partly off the left and top",
         [](Quad& q) {
             q.dest = {-31.3, 600.2, 177, 91};
         }},
        {"partly off the right and bottom",
         [](Quad& q) {
             q.dest = {900.6, -20.3, 143, 77};
         }},
        {"a source within the picture",
         [](Quad& q) {
             // Pixels 5 to 25 across and 3 to 20 down the picture. Sampling past these bounds
             // would bring in the neighbours' colours, which the noise makes visible.
             q.source = {5, 3, 20, 17};
             q.dest = {10, 10, 63, 41};
         }},
        {"faded", [](Quad& q) { q.a = 140; }},
        {"faded, scaled and partly off the output",
         [](Quad& q) {
             q.a = 129;
             q.dest = {-10, -2, 979, 561};
         }},
        {"an opaque picture scaled only down it, off the top",
         [&](Quad& q) {
             // The part starts 3 pixels in and 2 down and is as wide as its place, 47, so only the
             // rows are scaled, 37 of them to 390.4.
             q.texture = opaque.get();
             q.source = {3, 2, 47, 37};
             q.dest = {20.6, -30.2, 47, 390.4};
         }},
        {"an opaque picture shrunk only down it, off the left",
         [&](Quad& q) {
             q.texture = opaque.get();
             q.source = {0, 0, 53, 41};
             q.dest = {-20.6, 70.2, 53, 13.4};
         }},
        {"a faded picture without alpha",
         [&](Quad& q) {
             // Changing the picture means changing source as well, since the quad comes in with
             // the noise picture's 37 by 29. Its place stays at that size, so the 53 by 41 picture
             // is shrunk into it.
             q.texture = opaque.get();
             q.source = {0, 0, 53, 41};
             q.a = 99;
         }},
        {"a faded picture without alpha, scaled",
         [&](Quad& q) {
             q.texture = opaque.get();
             q.source = {0, 0, 53, 41};
             q.dest = {200, 100, 300, 231};
             q.a = 180;
         }},
        {"a faded picture without alpha, scaled over the edge",
         [&](Quad& q) {
             q.texture = opaque.get();
             q.source = {0, 0, 53, 41};
             q.dest = {369.2, 333.08, 296.8, 331.3};
             q.a = 57;
         }},
        {"faded and scaled",
         [](Quad& q) {
             q.a = 77;
             q.dest = {50, 50, 300, 211};
         }},
        {"additive",
         [](Quad& q) {
             q.blend = BlendMode::Additive;
             q.dest = {50, 50, 300, 211};
         }},
        {"tinted",
         [](Quad& q) {
             q.r = 200;
             q.g = 90;
             q.dest = {50, 50, 300, 211};
         }},
        {"mirrored", [](Quad& q) { q.toWorld = {-1, 0, 0, 1, 700, 0}; }},
        {"turned",
         [](Quad& q) { q.toWorld = AffineTransform::rotation(30) * AffineTransform::translation(200, 100); }},
        {"skewed", [](Quad& q) { q.toWorld = {1, 0.3, 0.2, 1.1, 40, 30}; }},
        {"skewed, stretched, faded and tinted",
         [](Quad& q) {
             q.toWorld = {3.1, -0.7, 1.4, 2.2, -50, 80};
             q.a = 150;
             q.g = 100;
         }},
        {"skewed additive, part of the picture, off the edge",
         [](Quad& q) {
             q.toWorld = {-2.5, 0.4, 0.9, 4.0, 300, 0};
             q.source = {4, 2, 30, 25};
             q.blend = BlendMode::Additive;
         }},
        {"fill",
         [](Quad& q) {
             // With no texture the quad becomes a fill in its own colour. It runs from 12.5 to
             // 345.8 and from 40.2 to 50.8, so all four edges cut through pixels.
             q.texture = nullptr;
             q.r = 30;
             q.g = 200;
             q.b = 90;
             q.dest = {12.5, 40.2, 333.3, 10.6};
         }},
        {"see-through fill",
         [](Quad& q) {
             // Reaches at least ten pixels beyond all four sides, from -10 to 970 and from -10 to
             // 690, so the whole output is blended over.
             q.texture = nullptr;
             q.r = 250;
             q.a = 100;
             q.dest = {-10, -10, 980, 700};
         }},
        {"additive fill",
         [](Quad& q) {
             q.texture = nullptr;
             q.b = 20;
             q.a = 90;
             q.blend = BlendMode::Additive;
         }},
        {"turned fill",
         [](Quad& q) {
             q.texture = nullptr;
             q.toWorld = AffineTransform::rotation(20);
         }},
    };
    for (const Case& c : cases) {
        // From -5.5 to 969.5 and from -7.25 to 652.75 the backdrop covers the whole output, so the
        // quad never lies on bare black.
        Quad backdrop = quadOf(opaque.get(), {0, 0, 53, 41}, {-5.5, -7.25, 975, 660});
        Quad q = quadOf(noise.get(), {0, 0, 37, 29}, {400, 300, 37, 29});
        // change works on a new quad for each case, so nothing carries over, and globalZ is set
        // after it to keep the quad above the backdrop.
        c.change(q);
        q.globalZ = 1;
        expectSdlsPixels({backdrop, q}, c.what);
    }
}

// A picture of one colour throughout is blended from that colour alone, by each blitter.
TEST_F(SoftwareRendererTest, PicturesOfOneColourGiveSdlsPixels) {
    auto picture = [&](const char* name, std::uint32_t argb, std::uint32_t format) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, format);
        SDL_FillRect(s, nullptr, argb);
        IMG_SavePNG(s, (dir / name).c_str());
        SDL_FreeSurface(s);
        return std::make_unique<engine::Texture>(name, (dir / name).string(), 24, 16);
    };
    // shade has alpha 0x66, or 102 of 255; clear keeps a colour under an alpha of 0, so a blitter
    // that left the alpha out would show it; grey is in a format without alpha.
    const auto shade = picture("shade.png", 0x662b1e19u, SDL_PIXELFORMAT_ARGB8888);
    const auto clear = picture("clear.png", 0x002b1e19u, SDL_PIXELFORMAT_ARGB8888);
    const auto grey = picture("grey.png", 0xff808080u, SDL_PIXELFORMAT_RGB888);
    struct Case {
        const char* what;
        const engine::Texture* texture;
        Rect dest;
        std::uint8_t a = 255, g = 255;
        BlendMode blend = BlendMode::Alpha;
    };
    const Case cases[] = {
        {"as it is", shade.get(), {400, 300, 24, 16}},
        {"stretched over the edges", shade.get(), {-10, 84, 979, 561}},
        {"stretched within", shade.get(), {50, 40, 500, 333}},
        {"faded and tinted", shade.get(), {50, 40, 501, 333}, 130, 90},
        {"additive", shade.get(), {-3, 40, 600, 333}, 255, 255, BlendMode::Additive},
        {"wholly clear", clear.get(), {50, 40, 500, 333}},
        {"without alpha, faded", grey.get(), {33, 20, 400, 300}, 77},
    };
    for (const Case& c : cases) {
        // Here the noise is the backdrop, so the one colour is blended over many different ones.
        Quad backdrop = quadOf(noise.get(), {0, 0, 37, 29}, {-5.5, -7.25, 975, 660});
        Quad q = quadOf(c.texture, {0, 0, 24, 16}, c.dest);
        q.a = c.a;
        q.g = c.g;
        q.blend = c.blend;
        q.globalZ = 1;
        expectSdlsPixels({backdrop, q}, c.what);
    }
}

// What later opaque quads replace whole is left out beneath them: every kind of quad partly
// or wholly under such covers, and under quads that only look like covers.
TEST_F(SoftwareRendererTest, QuadsUnderOpaqueOnesGiveSdlsPixels) {
    auto under = [&](Rect dest, AffineTransform m = {}) {
        return quadOf(noise.get(), {0, 0, 37, 29}, dest, m);
    };
    auto cover = [&](Rect dest) { return quadOf(opaque.get(), {0, 0, 53, 41}, dest); };
    auto fill = [](Rect dest, std::uint8_t a = 255) {
        Quad q;
        q.dest = dest;
        q.r = 200;
        q.g = 40;
        q.a = a;
        return q;
    };
    std::vector<Quad> quads = {
        under({100, 80, 120, 90}, {1, 0.3, 0.2, 1.1, 0, 0}), // skewed
        under({0, 0, 80, 60},
              AffineTransform::rotation(30) * AffineTransform::translation(400, 90)), // turned
        under({0, 0, 80, 60},
              AffineTransform::scaling(-1, 1) * AffineTransform::translation(700, 60)), // mirrored
        under({600, 300, 200, 150}),                                                    // scaled
        fill({300, 400, 200, 100}, 120),                                                // see-through
        under({40, 420, 100, 80}),
        under({820, 420, 60, 60}),
        // Across the first four's width over some of their rows.
        cover({50.5, 120.2, 860, 40.6}),
        fill({0, 340, 960, 30}),
        // The fifth and sixth wholly under one, the seventh under one narrower than it.
        [&] {
            // Spans 20 to 520 and 380 to 540, which holds the fifth quad, 300 to 500 by 400 to
            // 500, and the sixth, 40 to 140 by 420 to 500. The narrower cover after it, 830 to
            // 860, leaves the seventh, 820 to 880, showing 10 pixels on one side and 20 on the
            // other.
            Quad q = cover({20, 380, 500, 160});
            q.r = 120; // tinted, still opaque
            return q;
        }(),
        cover({830, 400, 30, 100}),
        // Faded, and a part of nothing: no covers.
        [&] {
            // Alpha 200 lets what is beneath show through. The source of the next quad starts at
            // (60, 50), outside the 53 by 41 picture, so it has nothing to put over the others.
            Quad q = cover({0, 200, 960, 50});
            q.a = 200;
            return q;
        }(),
        quadOf(opaque.get(), {60, 50, 10, 10}, {0, 260, 960, 50}),
    };
    // Places the quads in list order, later ones on top, as the covers have to be; the backdrop
    // added below goes under them all at -1.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        quads[i].globalZ = int(i);
    }
    expectSdlsPixels(quads, "on black");
    Quad backdrop = quadOf(opaque.get(), {0, 0, 53, 41}, {-5.5, -7.25, 975, 660});
    backdrop.globalZ = -1;
    quads.insert(quads.begin(), backdrop);
    expectSdlsPixels(quads, "on a backdrop");
}

TEST_F(SoftwareRendererTest, TurnedMirroredAndTintedCopiesGiveSdlsPixelsExactly) {
    using T = AffineTransform;
    // A turn about the picture's middle, then placed; the middle lands at (480, 320).
    auto about = [](T m) { return T::translation(480, 320) * m * T::translation(-18.5, -14.5); };
    struct Case {
        const char* what;
        T toWorld;
        std::function<void(Quad&)> change = [](Quad&) {};
    };
    const Case cases[] = {
        {"mirrored across", about(T::scaling(-1, 1))},
        {"mirrored down", about(T::scaling(1, -1))},
        {"mirrored both ways, scaled", about(T::scaling(-2.7, -1.3))},
        {"quarter turn", about({0, -1, 1, 0, 0, 0})},
        {"half turn", about({-1, 0, 0, -1, 0, 0})},
        {"three quarters", about({0, 1, -1, 0, 0, 0})},
        {"quarter turn mirrored", about({0, 1, 1, 0, 0, 0})},
        {"quarter turn by sines", about(T::rotation(90))},
        {"almost a quarter turn", about(T::rotation(89.9))},
        {"odd turn", about(T::rotation(30))},
        {"odd turn backwards", about(T::rotation(-123.7))},
        {"eighth turn, scaled", about(T::rotation(45) * T::scaling(3.3, 2.1))},
        {"turned and mirrored", about(T::rotation(17.3) * T::scaling(-1.6, 1.6))},
        {"turned, scaled down", about(T::rotation(200) * T::scaling(0.45, 0.6))},
        {"turned, fractional place", T::translation(100.37, 200.81) * T::rotation(11)},
        {"turned part of the picture", about(T::rotation(-40) * T::scaling(2, 2)),
         [](Quad& q) { q.source = {5, 3, 20, 17}; }},
        {"turned, faded", about(T::rotation(63)), [](Quad& q) { q.a = 140; }},
        {"turned, tinted", about(T::rotation(-8) * T::scaling(4, 4)),
         [](Quad& q) {
             q.r = 200;
             q.g = 90;
         }},
        {"turned, tinted and faded", about(T::rotation(150) * T::scaling(2, 3)),
         [](Quad& q) {
             q.b = 30;
             q.a = 77;
         }},
        {"turned additive", about(T::rotation(33) * T::scaling(5, 5)),
         [](Quad& q) { q.blend = BlendMode::Additive; }},
        {"turned additive, tinted and faded", about(T::rotation(-71) * T::scaling(5, 2)),
         [](Quad& q) {
             q.blend = BlendMode::Additive;
             q.r = 10;
             q.a = 200;
         }},
        {"mirrored, tinted", about(T::scaling(-3, 3)), [](Quad& q) { q.g = 120; }},
        {"partly off the top left", T::translation(-20, 630) * T::rotation(25) * T::scaling(4, 4)},
        {"partly off the bottom right", T::translation(950, -10) * T::rotation(-150) * T::scaling(3, 5)},
        {"mirrored off the left", T::translation(10, 300) * T::scaling(-3, 2)},
        {"an opaque picture turned", about(T::rotation(12) * T::scaling(2, 2)),
         [&](Quad& q) {
             // dest stays 37 by 29, so the 53 by 41 picture is squeezed into it and then doubled
             // to 74 by 58 as it is turned.
             q.texture = opaque.get();
             q.source = {0, 0, 53, 41};
         }},
        {"an opaque picture turned unscaled, faded", about(T::rotation(-100)),
         [&](Quad& q) {
             // dest takes the picture's own size, so nothing is scaled; the turn is still about
             // (18.5, 14.5), which is not the middle of this larger picture.
             q.texture = opaque.get();
             q.source = {0, 0, 53, 41};
             q.dest = {0, 0, 53, 41};
             q.a = 99;
         }},
        {"an opaque picture mirrored", about(T::scaling(-2.2, 1.5)),
         [&](Quad& q) {
             q.texture = opaque.get();
             q.source = {0, 0, 53, 41};
         }},
        {"an opaque picture mirrored and tinted", about(T::scaling(1.5, -1.5)),
         [&](Quad& q) {
             q.texture = opaque.get();
             q.source = {0, 0, 53, 41};
             q.r = 40;
             q.b = 222;
         }},
        {"tinted, unturned", T::translation(50, 50) * T::scaling(7, 6), [](Quad& q) { q.b = 0; }},
        {"tinted, unturned, unscaled", T::translation(50.5, 50.25), [](Quad& q) { q.r = 128; }},
        {"tinted and faded, unturned, off the edge", T::translation(-50, 500) * T::scaling(7, 6),
         [](Quad& q) {
             q.g = 7;
             q.a = 180;
         }},
        {"an opaque picture tinted, unturned", T::translation(50, 50) * T::scaling(3, 2),
         [&](Quad& q) {
             q.texture = opaque.get();
             q.source = {0, 0, 53, 41};
             q.r = 99;
         }},
    };
    for (const Case& c : cases) {
        Quad backdrop = quadOf(opaque.get(), {0, 0, 53, 41}, {-5.5, -7.25, 975, 660});
        // Laid at the origin, since about turns the quad round (18.5, 14.5), the middle of 37 by
        // 29 only when it starts there.
        Quad q = quadOf(noise.get(), {0, 0, 37, 29}, {0, 0, 37, 29}, c.toWorld);
        c.change(q);
        q.globalZ = 1;
        expectSdlsPixels({backdrop, q}, c.what);
    }
}

TEST_F(SoftwareRendererTest, ManyTurnedCopiesInARow) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-100, 1000), scale(0.3, 9), turn(-180, 180);
    std::vector<Quad> quads;
    for (int i = 0; i < 150; ++i) {
        bool solid = i % 4 == 0;
        // Drawn one at a time: the order a call's arguments are worked out in is the
        // compiler's, and differs between processors.
        const double x = pos(rng), y = pos(rng) * 0.7;
        // Each seventh copy gets a multiple of a quarter turn: i = 0 gives 0 degrees, 7 gives 270,
        // 14 gives 180 and 21 gives 90.
        const double angle = i % 7 ? turn(rng) : 90 * (i % 4);
        const double sx = scale(rng) * (i % 3 ? 1 : -1), sy = scale(rng);
        AffineTransform m = AffineTransform::translation(x, y) * AffineTransform::rotation(angle) *
                            AffineTransform::scaling(sx, sy);
        Quad q = quadOf(solid ? opaque.get() : noise.get(), {0, 0, solid ? 53.0 : 37.0, solid ? 41.0 : 29.0},
                        {0, 0, solid ? 53.0 : 37.0, solid ? 41.0 : 29.0}, m);
        // rng is drawn from only when the 255 is not taken, so changing one of these divisors
        // shifts the random numbers of all later quads and with them the stored digest.
        q.a = std::uint8_t(i % 3 ? 255 : rng() & 255u);
        q.r = std::uint8_t(i % 5 ? 255 : rng() & 255u);
        q.blend = i % 6 ? BlendMode::Alpha : BlendMode::Additive;
        q.globalZ = i;
        quads.push_back(q);
    }
    expectSdlsPixels(quads, "all");
}

TEST_F(SoftwareRendererTest, ATurnedCopyTooLargeToStepThroughIsLeftOutWithOneLine) {
    std::vector<std::string> logs;
    engine::Log::setQuiet(true);
    engine::Log::setSink([&](const std::string& line) { logs.push_back(line); });
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        engine::SoftwareRenderer ours(out);
        // Scaled 3000 times, the picture would be 111000 pixels wide and 87000 high. It is
        // submitted in two frames, as the line must come once and not once a frame.
        for (int frame = 0; frame < 2; ++frame) {
            ours.beginFrame();
            ours.submit(quadOf(noise.get(), {0, 0, 37, 29}, {0, 0, 37, 29},
                               AffineTransform::translation(480, 320) * AffineTransform::rotation(10) *
                                   AffineTransform::scaling(3000, 3000)));
            ours.endFrame();
        }
    }
    // The sink writes to a local vector, so it is taken off before an assertion can leave the
    // test.
    engine::Log::setSink(nullptr);
    engine::Log::setQuiet(false);
    // Only the clear to black is drawn.
    bool black = true;
    for (int i = 0; i < 960 * 640; ++i) {
        black = black && static_cast<std::uint32_t*>(out->pixels)[i] == 0xff000000u;
    }
    SDL_FreeSurface(out);
    EXPECT_TRUE(black);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("too large"), std::string::npos) << logs[0];
}

TEST_F(SoftwareRendererTest, ManyScaledCopiesInARow) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> pos(-100, 1000), size(3, 400);
    std::vector<Quad> quads;
    for (int i = 0; i < 200; ++i) {
        // The random numbers stand in braces, which C++ works out from left to right, so their
        // order does not depend on the compiler.
        Quad q = quadOf(i % 5 ? noise.get() : opaque.get(), {0, 0, i % 5 ? 37.0 : 53.0, i % 5 ? 29.0 : 41.0},
                        {pos(rng), pos(rng) * 0.7, size(rng), size(rng)});
        q.a = std::uint8_t(i % 3 ? 255 : rng() & 255u);
        q.globalZ = i;
        quads.push_back(q);
    }
    expectSdlsPixels(quads, "all");
}

} // namespace

namespace {

using SoftwareRendererThreadTest = SoftwareRendererTest;

// Every band draws every quad over its own rows: the bands must meet without a seam,
// whatever the output's height, and give the frame one thread draws.
TEST_F(SoftwareRendererThreadTest, BandsOnFourThreadsGiveTheFrameOfOne) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> pos(-100, 1000), size(3, 400), unit(-1, 1);
    std::vector<Quad> quads;
    for (int i = 0; i < 240; ++i) {
        const bool solid = i % 5 == 0;
        Quad q = quadOf(solid ? opaque.get() : noise.get(), {0, 0, solid ? 53.0 : 37.0, solid ? 41.0 : 29.0},
                        {pos(rng), pos(rng) * 0.7, size(rng), size(rng)});
        switch (i % 4) {
        case 1: // turned or mirrored
            // At the origin the quad turns about its own corner; left in place it would swing far
            // round the origin, often out of the output.
            q.dest.origin = {0, 0};
            q.toWorld = AffineTransform::translation(pos(rng), pos(rng) * 0.7) *
                        AffineTransform::rotation(180 * unit(rng)) *
                        AffineTransform::scaling(i % 3 ? 1 : -1, 1);
            break;
        case 2: // skewed
            q.toWorld = {1, 0.4 * unit(rng), 0.4 * unit(rng), 1, 0, 0};
            break;
        case 3:
            // i = 3, 11, 19 and so on become fills; 7, 15, 23 and so on keep their picture.
            q.texture = i % 8 == 3 ? nullptr : q.texture;
            break;
        }
        q.a = std::uint8_t(i % 3 ? 255 : rng() & 255u);
        q.g = std::uint8_t(i % 7 ? 255 : rng() & 255u);
        q.blend = i % 6 ? BlendMode::Alpha : BlendMode::Additive;
        q.globalZ = i;
        quads.push_back(q);
    }
    // Seven rows do not divide evenly among four threads, and a single row leaves more threads
    // than rows.
    for (auto [w, h] : {std::pair{960, 640}, std::pair{333, 7}, std::pair{101, 1}}) {
        SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* four = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        {
            engine::SoftwareRenderer byOne(one, {960, 640}, 1), byFour(four, {960, 640}, 4);
            // A few frames: the threads are kept from one to the next.
            for (int frame = 0; frame < 3; ++frame) {
                for (engine::SoftwareRenderer* r : {&byOne, &byFour}) {
                    r->beginFrame();
                    // Frames start at quad 0, 20 and 40, so the list differs from frame to frame
                    // and a band left over from the last one could show.
                    for (std::size_t i = std::size_t(frame) * 20; i < quads.size(); ++i) {
                        r->submit(quads[i]);
                    }
                    r->endFrame();
                }
                // Read straight after endFrame, so all four threads must have finished by the time
                // it returns.
                const auto* a = static_cast<const std::uint32_t*>(one->pixels);
                const auto* b = static_cast<const std::uint32_t*>(four->pixels);
                int differ = 0;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        // pitch is in bytes, so the next row is pitch / 4 pixels on: with a width
                        // of 333 the pitch is 1332, and row 1 starts at 333.
                        differ += a[y * one->pitch / 4 + x] != b[y * four->pitch / 4 + x];
                    }
                }
                EXPECT_EQ(differ, 0) << w << "x" << h << " frame " << frame;
            }
        }
        SDL_FreeSurface(one);
        SDL_FreeSurface(four);
    }
}

} // namespace
