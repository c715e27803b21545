#include "EngineFixture.h"

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using engine::SdlRenderer;
using engine::Vec2;
using Kind = SdlRenderer::DrawKind;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Lets GoogleTest print a colour as (r,g,b) in a failed comparison; without it the message would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// A 40 x 40 picture in four colours: red top left, green top right, blue bottom left,
// white bottom right, so that every flip and turn shows where it went.
std::string writeQuadrants(const std::filesystem::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_FillRect overwrites pixels, alpha included, without blending, so alpha 255 here makes
    // the saved picture fully opaque. The test with the covering picture depends on that.
    auto fill = [s](int x, int y, Rgb c) {
        SDL_Rect r{x, y, 20, 20};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255));
    };
    fill(0, 0, kRed);
    fill(20, 0, kGreen);
    fill(0, 20, kBlue);
    fill(20, 20, kWhite);
    std::string path = (dir / "quadrants.png").string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

class RendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder, which TearDown deletes whole.
        dir = std::filesystem::temp_directory_path() / ("renderer_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        picture = writeQuadrants(dir);
        output(960, 640);
    }
    // Undoes output from the top down: SdlRenderer was given the raw SDL renderer, and that one
    // draws into the surface, so each goes before the thing it uses. The texture cache is a shared
    // instance, and emptying it keeps this test's pictures out of the next one.
    void TearDown() override {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        engine::TextureCache::getInstance().removeAllTextures();
        std::filesystem::remove_all(dir);
        EngineFixture::TearDown();
    }

    // Puts both renderers on a new surface of w x h pixels. On the first call, from SetUp, sdl is
    // still null and there is nothing to destroy. A failed ASSERT_NE returns from this function
    // alone and leaves renderer null.
    void output(int w, int h) {
        renderer.reset();
        if (sdl) {
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl);
    }

    void drawFrame() {
        renderer->beginFrame();
        engine::Director::getInstance().render(*renderer);
        renderer->endFrame();
    }

    Rgb pixel(int x, int y) const {
        // pitch is the row length in bytes, so y * pitch / 4 is the index of the row's first
        // 32-bit pixel: with a pitch of 3840, row 2 starts at 1920. x and y must lie on the
        // surface.
        Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(v, surface->format, &r, &g, &b);
        return {r, g, b};
    }
    // At a design point, for a 960 x 640 output.
    Rgb at(Vec2 p) const { return pixel(int(p.x), int(640 - p.y)); }

    std::filesystem::path dir;
    std::string picture;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

// Gives the counter that belongs to a kind. A value outside the listed kinds falls through to 0,
// which fails the caller's check for 1.
std::uint64_t countOf(const SdlRenderer::DrawCounts& c, Kind k) {
    switch (k) {
    case Kind::Copy:
        return c.copies;
    case Kind::FlippedCopy:
        return c.flippedCopies;
    case Kind::RotatedCopy:
        return c.rotatedCopies;
    case Kind::Geometry:
        return c.geometry;
    case Kind::Fill:
        return c.fills;
    case Kind::FillGeometry:
        return c.fillGeometry;
    }
    return 0;
}

} // namespace

// Each case places the quadrant picture centred on (200, 200) and names the call it must
// take and where its red (top-left) quadrant must land.
TEST_F(RendererTest, TakesTheCheapestExactCallAndDrawsItRight) {
    // place runs after the default position is set, so a case may override it. expect pairs a
    // design point with the colour due there: (190, 210) is pixel (190, 430), inside the upper
    // left quadrant, which covers x 180 to 200 and y 200 to 220.
    struct Case {
        const char* name;
        std::function<void(engine::Node& parent, engine::Sprite& s)> place;
        Kind kind;
        std::vector<std::pair<Vec2, Rgb>> expect;
    };
    // Positive angles turn clockwise, so an offset (x, y) from the centre goes to (x cos a + y sin
    // a, y cos a - x sin a). The middle of red lies at (-10, 10), and 30 degrees takes it to
    // (-3.7, 13.7), hence the point (196.3, 213.7). A half turn equals a flip on both axes, which
    // is why it is expected as a flipped copy.
    const std::vector<Case> cases = {
        {"plain",
         [](auto&, auto&) {},
         Kind::Copy,
         {{{190, 210}, kRed},
          {{210, 210}, kGreen},
          {{190, 190}, kBlue},
          {{210, 190}, kWhite},
          {{230, 200}, kBlack}}},
        {"flipped x",
         [](auto&, auto& s) { s.setFlippedX(true); },
         Kind::FlippedCopy,
         {{{210, 210}, kRed}, {{190, 210}, kGreen}}},
        {"flipped y",
         [](auto&, auto& s) { s.setFlippedY(true); },
         Kind::FlippedCopy,
         {{{190, 190}, kRed}, {{190, 210}, kBlue}}},
        {"half turn",
         [](auto&, auto& s) { s.setRotation(180); },
         Kind::FlippedCopy,
         {{{210, 190}, kRed}, {{190, 210}, kWhite}}},
        {"quarter turn",
         [](auto&, auto& s) { s.setRotation(90); },
         Kind::RotatedCopy,
         {{{210, 210}, kRed}, {{210, 190}, kGreen}, {{190, 210}, kBlue}}},
        {"30 degrees",
         [](auto&, auto& s) { s.setRotation(30); },
         Kind::RotatedCopy,
         {{{196.3, 213.7}, kRed}, {{213.7, 203.7}, kGreen}}},
        {"stretched then turned",
         [](auto&, auto& s) {
             // The stretch acts before the turn: the middle of red goes from (-10, 10) to (-20,
             // 10), and the quarter turn takes that to (10, 20), hence (210, 220).
             s.setScale(2, 1);
             s.setRotation(90);
         },
         Kind::RotatedCopy,
         {{{210, 220}, kRed}, {{210, 180}, kGreen}, {{190, 220}, kBlue}}},
        {"mirrored and turned",
         [](auto&, auto& s) {
             // The mirror puts the middle of red at (10, 10), and the turn takes it on to (13.7,
             // 3.7).
             s.setScaleX(-1);
             s.setRotation(30);
         },
         Kind::RotatedCopy,
         {{{213.7, 203.7}, kRed}, {{196.3, 213.7}, kGreen}}},
        {"turned inside a stretched parent",
         [](auto& p, auto& s) {
             // The parent stretches a square that is already turned, which makes a rhombus; no
             // rotated rectangle has that shape, so the quad needs geometry. The parent also
             // doubles x, so position 100 lands on 200. The middle of blue goes to (-14.1, 0) and
             // then to (-28.3, 0), which leaves x 180 well inside blue.
             p.setScale(2, 1);
             s.setPosition(100, 200);
             s.setRotation(45);
         },
         Kind::Geometry,
         {{{200, 213}, kRed}, {{200, 187}, kWhite}, {{180, 200}, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer->removeAllChildren();
        auto* parent = layer->addChild(engine::Node::create());
        auto* sprite = parent->addChild(engine::Sprite::create(picture));
        sprite->setPosition(200, 200);
        c.place(*parent, *sprite);
        renderer->resetDrawCounts();
        drawFrame();
        const auto& counts = renderer->getDrawCounts();
        EXPECT_EQ(countOf(counts, c.kind), 1u);
        // The sum over the four picture calls rules out a second draw by another route, which the
        // check of the expected kind alone would miss.
        EXPECT_EQ(counts.copies + counts.flippedCopies + counts.rotatedCopies + counts.geometry, 1u);
        for (const auto& [p, colour] : c.expect) {
            EXPECT_EQ(at(p), colour) << "at " << p.x << "," << p.y;
        }
    }
}

TEST_F(RendererTest, FadeIsASolidFillOverTheScene) {
    layer->addChild(engine::Sprite::create(picture))->setPosition(200, 200);
    auto next = engine::Scene::create();
    engine::Director::getInstance().replaceScene(std::move(next), 0.5);
    frames(4); // a quarter through: the old scene under black at about half strength
    renderer->resetDrawCounts();
    drawFrame();
    EXPECT_EQ(renderer->getDrawCounts().fills, 1u);
    EXPECT_EQ(renderer->getDrawCounts().copies, 1u);
    Rgb red = at({190, 210});
    EXPECT_NEAR(red.r, 255 * (1 - 8.0 / 15), 3);
    EXPECT_EQ(red.g, 0);
}

// Three overlapping sprites would each show another colour at (210, 210): raised green, under red,
// last white. The colour read there therefore names the sprite on top.
TEST_F(RendererTest, DrawsByGlobalZAndKeepsTreeOrderWithinOne) {
    std::string red = (dir / "quadrants.png").string();
    auto* raised = layer->addChild(engine::Sprite::create(red));
    raised->setPosition(200, 200);
    raised->setGlobalZOrder(1);
    auto* under = layer->addChild(engine::Sprite::create(red));
    under->setPosition(220, 200); // its left half would cover raised's right half
    auto* last = layer->addChild(engine::Sprite::create(red));
    last->setPosition(200, 200); // same z as under, later in the tree: over under
    last->setFlippedY(true);
    drawFrame();
    EXPECT_EQ(at({210, 210}), kGreen); // raised's top right, over both later siblings
    EXPECT_EQ(at({235, 210}), kGreen); // under's top right, not covered
    raised->setVisible(false);
    drawFrame();
    EXPECT_EQ(at({210, 210}), kWhite); // last, upside down, over under
}

TEST_F(RendererTest, StretchesTheDesignAreaToAnyOutputWithYUp) {
    // x scales by 480/960 = 0.5 and y by 200/640 = 0.3125 with its direction reversed, so the
    // aspect ratio is not kept and design y 0 lands on the bottom edge, 200.
    auto m = SdlRenderer::outputTransform({960, 640}, {480, 200});
    EXPECT_EQ(m.apply(Vec2{0, 0}), (Vec2{0, 200}));
    EXPECT_EQ(m.apply(Vec2{960, 640}), (Vec2{480, 0}));
    EXPECT_EQ(m.apply(Vec2{960, 0}), (Vec2{480, 200}));
    EXPECT_EQ(m.apply(Vec2{480, 320}), (Vec2{240, 100}));

    output(480, 200);
    // 80 x 80 design points in the bottom-left and top-right corners: 40 x 25 pixels each.
    auto* low = layer->addChild(engine::Sprite::create(picture));
    low->setAnchorPoint({0, 0});
    low->setScale(2);
    auto* high = layer->addChild(engine::Sprite::create(picture));
    high->setAnchorPoint({1, 1});
    high->setScale(2);
    high->setPosition(960, 640);
    drawFrame();
    // The low picture covers columns 0 to 39 and rows 175 to 199, the high one columns 440 to 479
    // and rows 0 to 24. The probes sit a pixel or two on either side of those edges, so a small
    // error in scale or offset shows.
    EXPECT_EQ(pixel(1, 199), kBlue); // bottom-left corner of the design: the picture's bottom left
    EXPECT_EQ(pixel(1, 176), kRed);  // its top left, 25 pixels up
    EXPECT_EQ(pixel(38, 199), kWhite);
    EXPECT_EQ(pixel(1, 174), kBlack); // just above it
    EXPECT_EQ(pixel(41, 199), kBlack);
    EXPECT_EQ(pixel(478, 0), kGreen); // top-right corner
    EXPECT_EQ(pixel(441, 24), kBlue);
    EXPECT_EQ(pixel(478, 26), kBlack);
}

TEST_F(RendererTest, KeepsDecodedPicturesOnlyWhileTheyAreDrawn) {
    auto* s = layer->addChild(engine::Sprite::create(picture));
    s->setPosition(100, 100);
    auto* broken = layer->addChild(engine::Sprite::create());
    broken->setTexture(std::make_shared<engine::Texture>("gone.png", (dir / "gone.png").string(), 8, 8));
    drawFrame();
    drawFrame();
    EXPECT_EQ(renderer->getTextureCount(), 2u); // the undecodable one is remembered, not retried
    EXPECT_EQ(renderer->getDrawCounts().copies, 2u);

    renderer->releaseTextures();
    EXPECT_EQ(renderer->getTextureCount(), 0u);
    drawFrame();
    EXPECT_EQ(renderer->getTextureCount(), 2u);

    renderer->setTextureKeepFrames(10);
    layer->removeAllChildren();
    for (int i = 0; i < 60; ++i) {
        drawFrame();
    }
    EXPECT_EQ(renderer->getTextureCount(), 0u);

    // A short keep, as headless runs use (they draw only for screenshots), is looked at as
    // often as it needs.
    renderer->setTextureKeepFrames(1);
    layer->addChild(engine::Sprite::create(picture));
    drawFrame();
    layer->removeAllChildren();
    drawFrame();
    drawFrame();
    EXPECT_EQ(renderer->getTextureCount(), 0u);
}

// Blending is left out only where it cannot change a pixel, and quads that cannot show
// are not drawn at all.
TEST_F(RendererTest, SkipsOnlyWhatCannotShowAndBlendsWhatSeesThrough) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 128));
    std::string glass = (dir / "glass.png").string();
    IMG_SavePNG(s, glass.c_str());
    SDL_FreeSurface(s);

    layer->addChild(engine::Sprite::create(picture))->setPosition(200, 200);
    layer->addChild(engine::Sprite::create(glass))->setPosition(200, 200);
    auto* faded = layer->addChild(engine::Sprite::create(picture));
    faded->setPosition(400, 200);
    faded->setOpacity(128);
    // Centred on x -100 and 40 wide, it spans -120 to -80 and misses the output altogether, so the
    // copies below come from the other three sprites.
    layer->addChild(engine::Sprite::create(picture))->setPosition(-100, 200); // off the output
    renderer->resetDrawCounts();
    drawFrame();
    EXPECT_EQ(renderer->getDrawCounts().copies, 3u);
    Rgb under = at({210, 190}); // white through half-transparent red
    EXPECT_EQ(under.r, 255);
    // White keeps 1 - 128/255 of its green and blue under the glass, about 127, while red stays
    // full because both layers have it at 255.
    EXPECT_NEAR(under.g, 127, 2);
    EXPECT_NEAR(under.b, 127, 2);
    Rgb half = at({410, 190}); // white at half opacity over black
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 128, 2);

    // An opaque picture over the whole output hides everything drawn before it.
    auto* cover = layer->addChild(engine::Sprite::create(picture));
    cover->setPosition(480, 320);
    // 40 x 40 scaled by 24 and 16 is exactly 960 x 640, and the centre matches too, so no strip of
    // the output stays uncovered.
    cover->setScale(24, 16);
    renderer->resetDrawCounts();
    drawFrame();
    EXPECT_EQ(renderer->getDrawCounts().copies, 1u);
    EXPECT_EQ(at({100, 600}), kRed);
    EXPECT_EQ(at({900, 40}), kWhite);
    // One step below full opacity is enough to let the scene through, so the three earlier copies
    // come back and cover makes four.
    cover->setOpacity(254);
    renderer->resetDrawCounts();
    drawFrame();
    EXPECT_EQ(renderer->getDrawCounts().copies, 4u);
}

// SDL turns, mirrors or scales a copy over the output's edge through a surface of its whole
// size: one far larger than the output (a particle grown without bound) is left out, with
// one line, before SDL is asked.
TEST_F(RendererTest, LeavesOutACopyFarLargerThanTheOutputWithOneLine) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    auto* sprite = layer->addChild(engine::Sprite::create(picture));
    sprite->setPosition(480, 320);
    sprite->setRotation(30);
    sprite->setScale(30); // 1200 pixels a side: over the whole output, still drawn
    renderer->resetDrawCounts();
    drawFrame();
    EXPECT_EQ(renderer->getDrawCounts().rotatedCopies, 1u);
    EXPECT_TRUE(lines.empty());

    sprite->setScale(8000); // 320000 pixels a side
    renderer->resetDrawCounts();
    drawFrame();
    sprite->setRotation(0);
    sprite->setFlippedX(true);
    drawFrame();
    sprite->setFlippedX(false);
    drawFrame();
    EXPECT_EQ(renderer->getDrawCounts().rotatedCopies, 0u);
    EXPECT_EQ(renderer->getDrawCounts().flippedCopies, 0u);
    EXPECT_EQ(renderer->getDrawCounts().copies, 0u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is left out"), std::string::npos) << lines[0];
    engine::Log::setSink(nullptr);
}
