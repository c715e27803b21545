// A photo as the frame pays for it: a 960 x 640 frame of the game (the playground, scene 10,
// taken by the runner's screenshot) written as a PNG, temporary file and rename included.

#include "GameRun.h"

#include "engine/services/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// The frame in the platforms' format, or null with the reason in failure.
SDL_Surface* gameFrame(const std::string& dir, std::string& failure) {
    const std::string shot = dir + "/frame.png";
    bench::GameRun run({.scene = 10}, "wait 12\nscreenshot " + shot + "\nquit\n");
    if (!run.play({}, [](const bench::FrameSample&) {})) {
        failure = run.failure();
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    if (!loaded) {
        failure = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return frame;
}

void BM_SavePhoto(benchmark::State& state) {
    char tmpl[] = "/tmp/dawn-capture-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string dir = tmpl;
    // Played once for all repetitions.
    static std::string failure;
    static SDL_Surface* frame = gameFrame(dir, failure);
    if (!frame) {
        state.SkipWithError(("no game frame: " + failure).c_str());
        std::filesystem::remove_all(dir);
        return;
    }
    const std::string path = dir + "/photo.png";
    for (auto _ : state) {
        if (!engine::ScreenCapture::savePng(frame, path)) {
            state.SkipWithError("the photo was not written");
            break;
        }
    }
    std::error_code error;
    state.counters["bytes"] = double(std::filesystem::file_size(path, error));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SavePhoto)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    bench::GameRun::setUpProcess();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
