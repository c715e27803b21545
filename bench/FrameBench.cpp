// Frame costs: the director's update of a busy scene, and drawing sprites through the
// renderer against a hand-written SDL loop making the same calls.

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/services/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The two sprite benchmarks share kDrawnSprites, so their times are for the same number of copies.
// kFrame is the simulated step of one update, a thirtieth of a second.
constexpr int kUpdateNodes = 2000;
constexpr int kDrawnSprites = 200;
constexpr double kFrame = 1.0 / 30;

// Resetting the director first drops whatever scene an earlier benchmark left running. The
// returned pointer is not owned by the caller: the layer belongs to the scene handed to the
// director, so it must not be used after the next reset.
engine::Layer* freshScene() {
    engine::Director& d = engine::Director::getInstance();
    d.reset();
    d.setAnimationInterval(kFrame);
    auto scene = engine::Scene::create();
    engine::Layer* layer = scene->addChild(engine::Layer::create());
    d.runWithScene(std::move(scene));
    return layer;
}

// The library may call this several times with growing iteration counts, so the scene is built
// anew on each call and outside the timed loop.
void BM_FrameUpdate(benchmark::State& state) {
    using namespace engine::act;
    engine::Layer* layer = freshScene();
    for (int i = 0; i < kUpdateNodes; ++i) {
        auto* s = layer->addChild(engine::Sprite::create());
        s->setPosition(i % 960, (i * 7) % 640);
        // Repeating forever keeps every node busy however many iterations run. Each half second is
        // 15 frames at kFrame, out by 10 and back again, so nodes don't drift.
        s->runAction(forever(seq(moveBy(0.5, {10, 0}), moveBy(0.5, {-10, 0}))));
    }
    engine::Director& d = engine::Director::getInstance();
    for (auto _ : state) {
        d.mainLoop(kFrame);
    }
    // The inverted rate gives time per node per frame: a 1 ms frame over 2000 nodes shows as 500
    // ns.
    state.counters["per_node"] = benchmark::Counter(
        kUpdateNodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kUpdateNodes);
    d.reset();
}
BENCHMARK(BM_FrameUpdate);

// A 64 x 64 disc with soft alpha at its rim, as most of the game's pictures have.
std::string writeDisc() {
    // The process id keeps two benchmark processes from sharing a file. The caller removes it.
    std::string path =
        (std::filesystem::temp_directory_path() / ("framebench_" + std::to_string(::getpid()) + ".png"));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            double dx = x - 31.5, dy = y - 31.5;
            // Depth inside a circle of radius 32 around the centre. A corner lies about 44.5 away,
            // so its edge is negative and its alpha 0; a depth of 1 gives 127, and 2 or more gives
            // 255.
            double edge = 32 - std::sqrt(dx * dx + dy * dy);
            Uint8 a = edge <= 0 ? 0 : edge >= 2 ? 255 : Uint8(edge * 127);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, Uint8(x * 4), 180, Uint8(y * 4), a);
        }
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// The renderer draws into the surface's pixels, so surface must stay declared first and be freed
// last.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Centres stay within x 40 to 919 and y 40 to 599, so a 64 pixel sprite is never clipped. For i =
// 7 the result is (119, 537).
engine::Vec2 spritePosition(int i) {
    return {40.0 + (i * 137) % 880, 40.0 + (i * 71) % 560};
}

void BM_RenderSprites(benchmark::State& state) {
    std::string picture = writeDisc();
    engine::Layer* layer = freshScene();
    for (int i = 0; i < kDrawnSprites; ++i) {
        layer->addChild(engine::Sprite::create(picture))->setPosition(spritePosition(i));
    }
    Target target;
    engine::SdlRenderer renderer(target.renderer);
    engine::Director& d = engine::Director::getInstance();
    // The picture is decoded on first use; that belongs to the scene's start, not a frame.
    renderer.beginFrame();
    d.render(renderer);
    renderer.endFrame();
    // Drops the warm-up frame's copies, which would otherwise break the exact count checked after
    // the loop.
    renderer.resetDrawCounts();
    for (auto _ : state) {
        renderer.beginFrame();
        d.render(renderer);
        renderer.endFrame();
    }
    // The comparison holds only if each sprite cost one plain copy. On a mismatch the run is
    // marked as an error, which RatioReporter leaves out.
    if (renderer.getDrawCounts().copies != std::uint64_t(state.iterations()) * kDrawnSprites) {
        state.SkipWithError("the renderer did not take the plain copy for every sprite");
    }
    state.SetItemsProcessed(state.iterations() * kDrawnSprites);
    d.reset();
    engine::TextureCache::getInstance().removeAllTextures();
    std::remove(picture.c_str());
}
BENCHMARK(BM_RenderSprites);

void BM_RawSdlSprites(benchmark::State& state) {
    std::string picture = writeDisc();
    Target target;
    SDL_Surface* pixels = IMG_Load(picture.c_str());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target.renderer, pixels);
    SDL_FreeSurface(pixels);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_FRect> rects;
    for (int i = 0; i < kDrawnSprites; ++i) {
        engine::Vec2 p = spritePosition(i);
        // Scene y grows upwards and SDL's downwards: centre (40, 40) becomes a rectangle with its
        // top left at (8, 568).
        rects.push_back({float(p.x - 32), float(640 - p.y - 32), 64, 64});
    }
    const SDL_Rect src{0, 0, 64, 64};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (const SDL_FRect& r : rects) {
            SDL_RenderCopyF(target.renderer, texture, &src, &r);
        }
        // SDL may queue draw calls, so without the flush the loop could time the queueing and not
        // the drawing.
        SDL_RenderFlush(target.renderer);
    }
    state.SetItemsProcessed(state.iterations() * kDrawnSprites);
    SDL_DestroyTexture(texture);
    std::remove(picture.c_str());
}
BENCHMARK(BM_RawSdlSprites);

// Prints the renderer's cost over the raw loop's after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The median of repetitions when there are any, else the single run.
        for (const Run& r : runs) {
            if (r.error_occurred) {
                continue;
            }
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            // With repetitions, the first single run holds the place until the median overwrites
            // it.
            if (median ||
                (r.run_type == Run::RT_Iteration && !m_perIteration.count(r.run_name.function_name))) {
                m_perIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ours = m_perIteration.find("BM_RenderSprites");
        auto raw = m_perIteration.find("BM_RawSdlSprites");
        // A benchmark that was filtered out or failed has no entry, and then no ratio is printed.
        if (ours != m_perIteration.end() && raw != m_perIteration.end() && raw->second > 0) {
            std::printf("renderer / raw SDL loop: %.3f\n", ours->second / raw->second);
        }
    }

private:
    std::map<std::string, double> m_perIteration;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
