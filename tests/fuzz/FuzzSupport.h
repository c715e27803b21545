#pragma once

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <unordered_map>

// What every fuzz target shares: a scratch folder removed at exit, a quiet log and a fresh
// director with a running scene, stepped at 30 frames a second.
namespace fuzz {

// "/tmp/dawn-fuzz-XXXXXX/", made on first use.
inline const std::string& scratchDir() {
    // Never freed, so that the removal at exit still has it.
    static const std::string* dir = [] {
        char pattern[] = "/tmp/dawn-fuzz-XXXXXX";
        if (!::mkdtemp(pattern)) {
            throw std::runtime_error("fuzz: no scratch folder");
        }
        std::atexit([] { std::filesystem::remove_all(*dir); });
        return new std::string(std::string(pattern) + "/");
    }();
    return *dir;
}

// The asset source for fuzzing: each file is read from the disk once and kept, so that an
// input does no file system work of its own. Decoding threads call it too.
inline SDL_RWops* openCached(const std::string& path) {
    static std::mutex mutex;
    // Never freed: the sources handed out read from it.
    static auto* files = new std::unordered_map<std::string, std::optional<std::string>>();
    std::lock_guard lock(mutex);
    auto [it, added] = files->try_emplace(path);
    std::error_code ec;
    if (added && std::filesystem::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        it->second = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return it->second ? SDL_RWFromConstMem(it->second->data(), int(it->second->size())) : nullptr;
}

// Thousands of bad inputs a second would otherwise each print their line.
inline void quietLog() {
    engine::Log::setQuiet(true);
}

// A new running scene with one layer in it; what the last input built is gone.
inline engine::Layer* freshScene() {
    engine::Director& d = engine::Director::getInstance();
    d.reset();
    d.setAnimationInterval(1.0 / 30);
    auto scene = engine::Scene::create();
    engine::Layer* layer = scene->addChild(engine::Layer::create());
    d.runWithScene(std::move(scene));
    return layer;
}

inline void frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance().mainLoop(1.0 / 30);
    }
}

// About that many seconds in frames of a tenth of a second: every timed step comes due as
// in play, in a third of the frames.
inline void play(double seconds) {
    for (long i = std::lround(seconds * 10); i > 0; --i) {
        engine::Director::getInstance().mainLoop(0.1);
    }
}

// Stops the run with a message libFuzzer records as a crash, for broken properties.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace fuzz
