#pragma once

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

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

// Thousands of bad inputs a second would otherwise each print their line.
inline void quietLog() {
    engine::Log::setQuiet(true);
}

inline void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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

// Stops the run with a message libFuzzer records as a crash, for broken properties.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace fuzz
