// The game's own frames and scene builds. The day (tests/fixtures/day.script, the whole-day
// end-to-end test, without its screenshots) is played in-process as the headless runner
// plays it; probe runs draw every frame to find each screen's densest steady frame (the
// most quads) and its costliest update. The densest frame's drawing (software, 960 x 640)
// is then timed alone in fresh runs, one sample a run, by the compositor, the compositor on
// one thread and SDL's software renderer, and its quads replayed by a hand-written SDL loop
// with the cheapest exact call for each; the costliest update is timed apart, with what it
// does.

#include "GameRun.h"

#include "game/scenes/SceneTable.h"
#include "game/screens/GamePlaySceneSelection.h"
#include "game/screens/GamePlaySceneSnapShot.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Splash.h"

#include "engine/core/Renderer.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/services/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kProbeRuns = 2;
constexpr int kCandidates = 3;
constexpr int kPickRuns = 3;
// SCENEBENCH_RUNS=N times each frame in N runs instead, for a profiler.
const int kTimedRuns = std::getenv("SCENEBENCH_RUNS") ? std::atoi(std::getenv("SCENEBENCH_RUNS")) : 11;
constexpr std::uint64_t kWarmFrames = 5;
// Longer than a fade and SDL's second of keeping textures.
constexpr std::uint64_t kUpdateWarmFrames = 40;
// Frames slower than this are listed one by one: the budget is 16.7 ms, and a frame near it
// on a quiet machine misses it on a busy one.
constexpr double kSlowFrameMs = 12;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---- finding the frames to time

struct Probe {
    // Per frame, the cheapest of the probe runs, so that a stall of the machine does not
    // make a frame look busy.
    std::map<std::uint64_t, bench::FrameSample> best;
    // Per screen, the costliest frame that decoded pictures (the screen's first frames).
    std::map<std::string, bench::FrameSample> coldest;
    bool deterministic = true;

    // Every frame over the given time, in the order played: which screens miss, and why.
    std::vector<bench::FrameSample> over(double ms) const {
        std::vector<bench::FrameSample> out;
        for (const auto& [frame, s] : best) {
            if (s.drawMs >= 0 && s.updateMs + s.drawMs > ms) {
                out.push_back(s);
            }
        }
        return out;
    }

    // The costliest frame of the day, first draws included; photos: also the frames that
    // write a photo (drawn once more and encoded as a PNG in the frame).
    bench::FrameSample worst(bool photos = true) const {
        bench::FrameSample w;
        for (const auto& [frame, s] : best) {
            if (s.drawMs >= 0 && (photos || !s.captured) && s.updateMs + s.drawMs > w.updateMs + w.drawMs) {
                w = s;
            }
        }
        return w;
    }
};

// reference: drawn by SDL's software renderer, pictures decoded at their first draw.
Probe probeDay(bool reference = false) {
    Probe p;
    for (int run = 0; run < kProbeRuns; ++run) {
        bench::GameRun game({.scene = 0, .sdlSoftware = reference, .decodeAhead = !reference},
                            bench::GameRun::dayScript());
        bench::GameRun::Plan plan;
        plan.drawAll = true;
        plan.paceFades = true;
        bool ok = game.play(plan, [&](const bench::FrameSample& s) {
            if (s.decoded) {
                auto& c = p.coldest[s.screen];
                if (s.updateMs + s.drawMs > c.updateMs + c.drawMs) {
                    c = s;
                }
            }
            auto [it, added] = p.best.try_emplace(s.frame, s);
            if (!added) {
                if (it->second.quads != s.quads || it->second.screen != s.screen) {
                    p.deterministic = false;
                }
                if (s.updateMs + s.drawMs < it->second.updateMs + it->second.drawMs) {
                    it->second = s;
                }
            }
        });
        if (!ok) {
            std::fprintf(stderr, "scenebench: the day script failed: %s\n", game.failure().c_str());
            std::exit(1);
        }
    }
    return p;
}

// How a timed frame is drawn: the compositor as it ships, the compositor on one thread,
// or SDL's software renderer, the reference.
enum class Path { Compositor, OneThread, SdlSoftware };

// One fresh run to the frame, drawn from warm frames before it; its update and draw.
bench::FrameSample timeFrame(std::uint64_t frame, Path path = Path::Compositor,
                             std::uint64_t warm = kWarmFrames) {
    bench::GameRun game({.scene = 0,
                         .sdlSoftware = path == Path::SdlSoftware,
                         .drawThreads = path == Path::OneThread ? 1 : 0},
                        bench::GameRun::dayScript());
    bench::GameRun::Plan plan;
    plan.drawFrom = frame > warm ? frame - warm : 1;
    plan.stopAfter = frame;
    // SCENEBENCH_REDRAW=N draws the frame N times more at its stop, for a profiler.
    if (const char* redraw = std::getenv("SCENEBENCH_REDRAW")) {
        plan.atStop = [times = std::atoi(redraw)](engine::FrameRenderer& renderer) {
            for (int i = 0; i < times; ++i) {
                renderer.beginFrame();
                engine::Director::getInstance().render(renderer);
                renderer.endFrame();
            }
        };
    }
    bench::FrameSample at;
    game.play(plan, [&](const bench::FrameSample& s) {
        if (s.frame == frame) {
            at = s;
        }
    });
    return at;
}

// A frame the figures name: its screen, number, quads and what its update does.
struct Named {
    std::string screen;
    std::uint64_t frame = 0;
    std::size_t quads = 0;
    std::string what;
};

// A steady frame: it decodes no picture, writes no photo, builds nothing, tears nothing
// down and is no frame of a fade; those are the scene changes the worst frame of the day
// counts.
bool steady(const bench::FrameSample& s) {
    return !s.decoded && !s.captured && !s.built && !s.released && !s.fading && s.drawMs >= 0;
}

// Per screen, the steady frame with the most quads, the earliest of equals: quads are the
// same in every run, so the frame is too, however busy the machine.
std::vector<Named> findDensest(const Probe& p) {
    std::map<std::string, bench::FrameSample> densest;
    for (const auto& [frame, s] : p.best) {
        if (!steady(s)) {
            continue;
        }
        auto [it, added] = densest.try_emplace(s.screen, s);
        if (!added && s.quads > it->second.quads) {
            it->second = s;
        }
    }
    std::vector<Named> out;
    for (const auto& [screen, s] : densest) {
        out.push_back({screen, s.frame, s.quads, s.what()});
    }
    return out;
}

// Per screen, the frame whose update is the costliest: the few costliest of the probe runs,
// apart from each other, each timed again in fresh runs.
std::vector<Named> findWorstUpdates(const Probe& p) {
    std::map<std::string, std::vector<bench::FrameSample>> byScreen;
    for (const auto& [frame, s] : p.best) {
        if (s.drawMs >= 0) {
            byScreen[s.screen].push_back(s);
        }
    }
    std::vector<Named> out;
    for (auto& [screen, frames] : byScreen) {
        std::stable_sort(frames.begin(), frames.end(),
                         [](const auto& a, const auto& b) { return a.updateMs > b.updateMs; });
        std::vector<bench::FrameSample> candidates;
        for (const auto& s : frames) {
            bool near = std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) {
                return std::llabs(static_cast<long long>(c.frame) - static_cast<long long>(s.frame)) < 10;
            });
            if (!near) {
                candidates.push_back(s);
            }
            if (candidates.size() == kCandidates) {
                break;
            }
        }
        Named worst{screen, 0, 0, ""};
        double worstMs = -1;
        for (const auto& c : candidates) {
            std::vector<double> ms;
            for (int i = 0; i < kPickRuns; ++i) {
                ms.push_back(timeFrame(c.frame, Path::Compositor, kUpdateWarmFrames).updateMs);
            }
            if (median(ms) > worstMs) {
                worstMs = median(ms);
                worst = {screen, c.frame, c.quads, c.what()};
                for (const std::string& ev : c.events) {
                    worst.what += (ev == c.events.front() ? "; logs " : ", ") + ev;
                }
            }
        }
        out.push_back(worst);
    }
    return out;
}

// ---- timing the named frames

// The frame's drawing alone; its update beside it.
void BM_DenseFrame(benchmark::State& state, Named n, Path path) {
    for (auto _ : state) {
        bench::FrameSample s = timeFrame(n.frame, path);
        if (s.frame != n.frame || s.screen != n.screen || (n.quads && s.quads != n.quads)) {
            state.SkipWithError("the run did not reach the same frame");
            return;
        }
        state.SetIterationTime(s.drawMs / 1000);
        state.counters["update_ms"] = s.updateMs;
        state.counters["draw_ms"] = s.drawMs;
        state.counters["quads"] = double(s.quads);
        state.counters["frame"] = double(n.frame);
    }
}

// The frame's update alone, after frames drawn long enough for the renderer to hold what a
// window's would (SDL's textures are kept for a second).
void BM_WorstUpdate(benchmark::State& state, Named n, Path path) {
    for (auto _ : state) {
        bench::FrameSample s = timeFrame(n.frame, path, kUpdateWarmFrames);
        if (s.frame != n.frame || s.screen != n.screen) {
            state.SkipWithError("the run did not reach the frame on the same screen");
            return;
        }
        state.SetIterationTime(s.updateMs / 1000);
        state.counters["update_ms"] = s.updateMs;
        state.counters["frame"] = double(n.frame);
    }
}

// ---- the day without drawing, launch included, process start not

void BM_DayHeadless(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        bench::GameRun game({0}, bench::GameRun::dayScript());
        std::uint64_t frames = 0;
        // The photos' frames draw (a capture decodes the scene's pictures and writes a PNG);
        // the budget is for the day without drawing, so their time is also given apart.
        double photoMs = 0;
        bench::Clock::time_point t0 = bench::Clock::now();
        bool ok = game.play({}, [&](const bench::FrameSample& s) {
            frames = s.frame;
            photoMs += s.captured ? s.updateMs : 0;
        });
        double ms = bench::millisSince(t0, bench::Clock::now());
        if (!ok) {
            state.SkipWithError(game.failure().c_str());
            return;
        }
        state.SetIterationTime(ms / 1000);
        simulated = frames / 30.0;
        state.counters["simulated_s"] = simulated;
        state.counters["times_real_time"] = simulated * 1000 / ms;
        state.counters["photo_ms"] = photoMs;
        state.counters["times_real_time_without_photos"] = simulated * 1000 / (ms - photoMs);
    }
}

// ---- the hand-written loop

// A quad with what it needs after its scene is gone.
struct KeptQuad {
    engine::Quad quad;
    std::string picture;
};

class QuadRecorder : public engine::Renderer {
public:
    void submit(const engine::Quad& q) override {
        m_quads.push_back({q, q.texture ? q.texture->getPath() : ""});
        m_quads.back().quad.texture = nullptr;
        m_textured.push_back(q.texture != nullptr);
    }
    std::vector<KeptQuad> m_quads;
    std::vector<bool> m_textured;
};

std::vector<KeptQuad> quadsOf(const Named& b) {
    QuadRecorder recorder;
    bench::GameRun game({0}, bench::GameRun::dayScript());
    bench::GameRun::Plan plan;
    plan.drawFrom = b.frame;
    plan.stopAfter = b.frame;
    plan.atStop = [&](engine::FrameRenderer&) { engine::Director::getInstance().render(recorder); };
    game.play(plan, [](const bench::FrameSample&) {});
    for (std::size_t i = 0; i < recorder.m_quads.size(); ++i) {
        if (!recorder.m_textured[i]) {
            recorder.m_quads[i].picture.clear();
        }
    }
    std::stable_sort(recorder.m_quads.begin(), recorder.m_quads.end(),
                     [](const KeptQuad& a, const KeptQuad& b) { return a.quad.globalZ < b.quad.globalZ; });
    return recorder.m_quads;
}

// One SDL call, worked out beforehand.
struct Call {
    engine::SdlRenderer::DrawKind kind;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Vertex v[4]{};
};

// No see-through pixel: such a picture may be copied without blending.
bool opaquePixels(SDL_Surface* s) {
    if (SDL_ISPIXELFORMAT_INDEXED(s->format->format) || SDL_HasColorKey(s)) {
        return false;
    }
    if (s->format->Amask == 0) {
        return true;
    }
    if (s->format->BytesPerPixel != 4) {
        return false;
    }
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        opaque = std::all_of(row, row + s->w,
                             [&](Uint32 p) { return (p & s->format->Amask) == s->format->Amask; });
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// The loop a person would write for this one frame: calls worked out beforehand, nothing
// drawn off the output or under a full opaque cover, no blending where it changes nothing.
struct RawFrame {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::map<std::string, SDL_Texture*> textures;
    std::set<SDL_Texture*> opaque;
    std::vector<Call> calls;

    explicit RawFrame(const std::vector<KeptQuad>& quads) {
        using Kind = engine::SdlRenderer::DrawKind;
        const engine::AffineTransform out = engine::SdlRenderer::outputTransform({960, 640}, {960, 640});
        for (const KeptQuad& k : quads) {
            const engine::Quad& q = k.quad;
            if (q.a == 0 || q.dest.size.width == 0 || q.dest.size.height == 0) {
                continue;
            }
            engine::Quad shape = q;
            static const engine::Texture any("", "", 1, 1);
            shape.texture = k.picture.empty() ? nullptr : &any;
            Call c;
            c.kind = engine::SdlRenderer::classify(shape, out);
            engine::AffineTransform m = out * q.toWorld;
            const engine::Rect& d = q.dest;
            engine::Vec2 tl = m.apply({d.origin.x, d.origin.y + d.size.height});
            engine::Vec2 across = m.apply({d.origin.x + d.size.width, d.origin.y + d.size.height}) - tl;
            engine::Vec2 down = m.apply({d.origin.x, d.origin.y}) - tl;
            c.color = {q.r, q.g, q.b, q.a};
            c.blend = q.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            c.dst = {float(std::min(tl.x, tl.x + across.x)), float(std::min(tl.y, tl.y + down.y)),
                     float(std::abs(across.x)), float(std::abs(down.y))};
            engine::Vec2 p[4] = {tl, tl + across, tl + across + down, tl + down};
            int tw = 1, th = 1;
            if (!k.picture.empty()) {
                SDL_Texture*& t = textures[k.picture];
                if (!t) {
                    SDL_Surface* pixels = IMG_Load(k.picture.c_str());
                    t = pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
                    if (t && opaquePixels(pixels)) {
                        opaque.insert(t);
                    }
                    SDL_FreeSurface(pixels);
                }
                if (!t) {
                    continue;
                }
                c.texture = t;
                SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            }
            c.src = {int(std::lround(q.source.origin.x)), int(std::lround(q.source.origin.y)),
                     int(std::lround(q.source.size.width)), int(std::lround(q.source.size.height))};
            float u0 = float(c.src.x) / tw, v0 = float(c.src.y) / th;
            float u1 = float(c.src.x + c.src.w) / tw, v1 = float(c.src.y + c.src.h) / th;
            SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            for (int i = 0; i < 4; ++i) {
                c.v[i] = {{float(p[i].x), float(p[i].y)}, c.color, c.texture ? uv[i] : SDL_FPoint{0, 0}};
            }
            if (c.kind == Kind::FlippedCopy) {
                c.flip = SDL_RendererFlip((across.x < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                          (down.y < 0 ? SDL_FLIP_VERTICAL : 0));
            } else if (c.kind == Kind::RotatedCopy) {
                double w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
                engine::Vec2 mid = tl + (across + down) * 0.5;
                c.dst = {float(mid.x - w / 2), float(mid.y - h / 2), float(w), float(h)};
                c.angle = std::atan2(across.y, across.x) * 180 / std::numbers::pi;
                c.flip = across.x * down.y - across.y * down.x < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            }
            double x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}),
                   x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
            double y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
                   y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
            if (x1 <= 0 || y1 <= 0 || x0 >= 960 || y0 >= 640) {
                continue;
            }
            bool plain = c.kind == Kind::Fill || c.kind == Kind::Copy || c.kind == Kind::FlippedCopy;
            bool solid = !c.texture || opaque.count(c.texture);
            if (plain && solid && q.a == 255 && q.blend == engine::BlendMode::Alpha) {
                c.blend = SDL_BLENDMODE_NONE;
                if (x0 <= 0 && y0 <= 0 && x1 >= 960 && y1 >= 640) {
                    calls.clear(); // everything so far is covered
                }
            }
            calls.push_back(c);
        }
    }
    ~RawFrame() {
        for (auto& [path, t] : textures) {
            if (t) {
                SDL_DestroyTexture(t);
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // With timed, each call is flushed and its time kept in callMs.
    void draw(bool timed = false) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        callMs.clear();
        for (const Call& c : calls) {
            if (timed) {
                SDL_RenderFlush(renderer);
                auto t0 = bench::Clock::now();
                drawOne(c);
                SDL_RenderFlush(renderer);
                callMs.push_back(bench::millisSince(t0, bench::Clock::now()));
            } else {
                drawOne(c);
            }
        }
        SDL_RenderFlush(renderer);
    }
    std::vector<double> callMs;

    void drawOne(const Call& c) {
        using Kind = engine::SdlRenderer::DrawKind;
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        {
            if (!c.texture) {
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
                if (c.kind == Kind::Fill) {
                    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                    SDL_RenderFillRectF(renderer, &c.dst);
                } else {
                    SDL_RenderGeometry(renderer, nullptr, c.v, 4, indices, 6);
                }
                return;
            }
            SDL_SetTextureBlendMode(c.texture, c.blend);
            if (c.kind == Kind::Geometry) {
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                SDL_RenderGeometry(renderer, c.texture, c.v, 4, indices, 6);
                return;
            }
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.kind == Kind::Copy) {
                SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
            } else {
                SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
            }
        }
    }
};

void BM_RawSdlFrame(benchmark::State& state, Named b) {
    RawFrame raw(quadsOf(b));
    if (std::getenv("SCENEBENCH_LIST")) {
        // Each call of the frame: its time alone, kind, source and destination sizes, colour and alpha.
        raw.draw(true);
        for (std::size_t i = 0; i < raw.calls.size(); ++i) {
            const Call& c = raw.calls[i];
            std::fprintf(stderr,
                         "%.3f ms kind %d src %dx%d dst %.0fx%.0f at %.0f,%.0f rgba %d %d %d %d angle %.1f\n",
                         raw.callMs[i], int(c.kind), c.src.w, c.src.h, c.dst.w, c.dst.h, c.dst.x, c.dst.y,
                         c.color.r, c.color.g, c.color.b, c.color.a, c.angle);
        }
    }
    raw.draw();
    for (auto _ : state) {
        raw.draw();
    }
    state.counters["calls"] = double(raw.calls.size());
}

// ---- building scenes

using SceneMaker = std::unique_ptr<engine::Scene> (*)();

// Sets up the store, files and the Java side as a launch does, on a running empty scene.
class BuildStage {
public:
    BuildStage() {
        char tmpl[] = "/tmp/dawn-build-XXXXXX";
        m_dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        engine::Director& d = engine::Director::getInstance();
        d.reset();
        d.setAnimationInterval(1.0 / 30);
        engine::SettingsStore::getInstance().close();
        engine::SettingsStore::getInstance().open(m_dir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setWritablePath(m_dir);
        files.clearSearchPaths();
        for (const char* folder : {"Armatures", "misc", "scenes", "sounds"}) {
            files.addSearchPath(folder);
        }
        Policy::writeLaunchValues();
        installNativeCallHandler();
        m_standIn.install();
        d.runWithScene(engine::Scene::create());
    }
    ~BuildStage() {
        engine::Director::getInstance().reset();
        m_standIn.uninstall();
        engine::SettingsStore::getInstance().close();
        std::filesystem::remove_all(m_dir);
    }

private:
    std::string m_dir;
    runner::JavaSideStandIn m_standIn{runner::JavaSideStandIn::Settings{}};
};

// Arg 0: the build alone (create + enter); arg 1: and its first software frame, which
// waits for the pictures it shows to be decoded.
void BM_SceneBuild(benchmark::State& state, SceneMaker make) {
    BuildStage stage;
    engine::Director& d = engine::Director::getInstance();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    // Drawn as a headless run draws, by the compositor.
    std::optional<engine::SoftwareRenderer> renderer;
    renderer.emplace(surface);
    // Pictures are decoded as a drawing run decodes them: ahead, on the store's workers.
    engine::PictureStore::getInstance().setDecodeAhead(true);
    for (auto _ : state) {
        engine::TextureCache::getInstance().removeAllTextures();
        d.replaceScene(make(), 0);
        if (state.range(0) == 1) {
            renderer->beginFrame();
            d.render(*renderer);
            renderer->endFrame();
        }
        state.PauseTiming();
        d.replaceScene(engine::Scene::create(), 0);
        d.mainLoop(1.0 / 30); // the old scene is deleted at the end of a frame
        renderer->releaseTextures();
        engine::PictureStore::getInstance().clear();
        state.ResumeTiming();
    }
    renderer.reset();
    SDL_FreeSurface(surface);
}

// ---- summary

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                m_median[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, ms] : m_median) {
            if (name.rfind("BM_DenseFrame/", 0) != 0) {
                continue;
            }
            std::string screen = name.substr(14);
            auto raw = m_median.find("BM_RawSdlFrame/" + screen);
            if (raw != m_median.end() && raw->second > 0) {
                std::printf("densest frame of %s drawn: %.3f ms, raw SDL loop %.3f ms, ratio %.3f\n",
                            screen.c_str(), ms, raw->second, ms / raw->second);
            }
        }
    }

private:
    std::map<std::string, double> m_median;
};

// One sample a fresh run, timed by the run itself.
void timedInRuns(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kTimedRuns)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    bench::GameRun::setUpProcess();

    std::vector<Named> densest, updates;
    // SCENEBENCH_FRAME=SCREEN:FRAME times that frame without probing, for profiling.
    if (const char* given = std::getenv("SCENEBENCH_FRAME")) {
        std::string text = given;
        auto colon = text.find(':');
        densest.push_back({text.substr(0, colon), std::stoull(text.substr(colon + 1)), 0, ""});
        updates = densest;
    } else {
        Probe probe = probeDay();
        if (!probe.deterministic) {
            std::fprintf(stderr, "scenebench: the probe runs drew different frames; figures are rough\n");
        }
        for (const auto& [screen, s] : probe.coldest) {
            std::printf(
                "first drawn frame of %s (pictures decoded): frame %llu, update %.3f ms, draw %.3f ms\n",
                screen.c_str(), static_cast<unsigned long long>(s.frame), s.updateMs, s.drawMs);
        }
        for (const bench::FrameSample& s : probe.over(kSlowFrameMs)) {
            std::printf("frame over %.0f ms: frame %llu (t = %.2f s), %s, update %.3f ms, draw %.3f ms%s%s\n",
                        kSlowFrameMs, static_cast<unsigned long long>(s.frame), s.frame / 30.0,
                        s.screen.c_str(), s.updateMs, s.drawMs, s.decoded ? ", first draw of a picture" : "",
                        s.captured ? ", a photo written" : "");
        }
        bench::FrameSample drawn = probe.worst(false);
        std::printf("worst frame of the day apart from photos: %.3f ms (frame %llu, %s)\n",
                    drawn.updateMs + drawn.drawMs, static_cast<unsigned long long>(drawn.frame),
                    drawn.screen.c_str());
        densest = findDensest(probe);
        // SCENEBENCH_PROBE=1 stops here: the day's slow and densest frames alone, quickly.
        if (std::getenv("SCENEBENCH_PROBE")) {
            for (const Named& n : densest) {
                std::printf("densest frame of %s: frame %llu, %zu quads\n", n.screen.c_str(),
                            static_cast<unsigned long long>(n.frame), n.quads);
            }
            for (const auto& [frame, s] : probe.best) {
                if (s.released) {
                    std::printf("teardown: frame %llu, %s, update %.3f ms\n",
                                static_cast<unsigned long long>(frame), s.screen.c_str(), s.updateMs);
                }
            }
            return 0;
        }
        updates = findWorstUpdates(probe);
        bench::FrameSample ours = probe.worst(), before = probeDay(true).worst();
        std::printf("worst frame of the day: %.3f ms (frame %llu, %s); SDL's software renderer decoding at "
                    "first draw: %.3f ms (frame %llu, %s)\n",
                    ours.updateMs + ours.drawMs, static_cast<unsigned long long>(ours.frame),
                    ours.screen.c_str(), before.updateMs + before.drawMs,
                    static_cast<unsigned long long>(before.frame), before.screen.c_str());
    }
    for (const Named& n : densest) {
        std::printf("densest frame of %s: frame %llu (t = %.2f s), %zu quads\n", n.screen.c_str(),
                    static_cast<unsigned long long>(n.frame), n.frame / 30.0, n.quads);
        for (auto [path, name] : {std::pair{Path::Compositor, "BM_DenseFrame/"},
                                  std::pair{Path::OneThread, "BM_DenseFrameOneThread/"},
                                  std::pair{Path::SdlSoftware, "BM_DenseFrameSdl/"}}) {
            timedInRuns(benchmark::RegisterBenchmark((name + n.screen).c_str(), BM_DenseFrame, n, path));
        }
        benchmark::RegisterBenchmark(("BM_RawSdlFrame/" + n.screen).c_str(), BM_RawSdlFrame, n)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Named& n : updates) {
        std::printf("worst update of %s: frame %llu (t = %.2f s), %zu quads, %s\n", n.screen.c_str(),
                    static_cast<unsigned long long>(n.frame), n.frame / 30.0, n.quads, n.what.c_str());
        for (auto [path, name] : {std::pair{Path::Compositor, "BM_WorstUpdate/"},
                                  std::pair{Path::SdlSoftware, "BM_WorstUpdateSdl/"}}) {
            timedInRuns(benchmark::RegisterBenchmark((name + n.screen).c_str(), BM_WorstUpdate, n, path));
        }
    }
    timedInRuns(benchmark::RegisterBenchmark("BM_DayHeadless", BM_DayHeadless));
    std::vector<std::pair<const char*, SceneMaker>> scenes = {
        {"Policy", Policy::scene},
        {"Splash", Splash::scene},
        {"MainMenu", MainMenu::scene},
        {"GamePlaySceneSelection", GamePlaySceneSelection::scene},
    };
    for (const SceneEntry& e : sceneTable()) {
        scenes.emplace_back(e.name, e.factory);
    }
    scenes.emplace_back("GamePlaySceneSnapShot", GamePlaySceneSnapShot::scene);
    for (const auto& [name, make] : scenes) {
        benchmark::RegisterBenchmark((std::string("BM_SceneBuild/") + name).c_str(), BM_SceneBuild, make)
            ->Arg(0)
            ->Arg(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
