// Layout, timeline and particle files. The input is read as "a.csb" and as "a.plist" of an
// asset folder, from memory (the two formats share no fields, so one text may be both, and
// a layout may nest itself or place the emitter), loaded, played through every animation
// and drawn.
#include "FuzzSupport.h"

#include "engine/layout/LayoutFile.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/ParticleSystem.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/services/FileUtils.h"

#include <SDL.h>

#include <string>

namespace {

// The input being run.
std::string input;

// The asset source: both of the input's names read the input, and every other file is
// read once from the disk and kept.
SDL_RWops* openAsset(const std::string& path) {
    static const std::string csb = fuzz::scratchDir() + "a.csb", plist = fuzz::scratchDir() + "a.plist";
    if (path == csb || path == plist) {
        return SDL_RWFromConstMem(input.data(), int(input.size()));
    }
    return fuzz::openCached(path);
}

// Drawn by the real software renderer onto a small surface, so that whatever numbers a
// file gives reach the drawing code as they would in a window.
void draw() {
    static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    static engine::SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface));
    renderer.beginFrame();
    engine::Director::getInstance().render(renderer);
    renderer.endFrame();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(fuzz::scratchDir());
    files.setSource(openAsset);
    files.clearSearchPaths();
    // Pictures the seeds name, from the built pack; one that is missing is only a log line.
    files.addSearchPath(DAWN_ASSET_DIR);
    files.addSearchPath(DAWN_ASSET_DIR "/Armatures");
    files.addSearchPath(DAWN_SOURCE_DIR "/tests/fixtures/layout");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input.assign(reinterpret_cast<const char*>(data), size);
    engine::LayoutFile::clearCache();
    engine::ParticleSystem::clearCache();

    engine::Layer* layer = fuzz::freshScene();
    if (auto emitter = engine::ParticleSystem::create("a.plist")) {
        engine::ParticleSystem* ps = layer->addChild(std::move(emitter));
        fuzz::frames(3);
        draw();
        ps->stopSystem();
        fuzz::frames(1);
        ps->resetSystem();
        fuzz::frames(1);
    }

    auto root = engine::LayoutLoader::createNode("a.csb");
    if (!root) {
        return 0;
    }
    engine::Node* placed = layer->addChild(std::move(root));
    auto timeline = engine::Timeline::create("a.csb");
    if (!timeline) {
        fuzz::frames(1);
        draw();
        return 0;
    }
    auto* tl = static_cast<engine::Timeline*>(placed->runAction(std::move(timeline)));
    const auto& def = *engine::LayoutFile::load("a.csb")->getTimeline();
    fuzz::frames(1);
    for (const auto& anim : def.animations) {
        tl->play(anim.name, engine::Loop::Yes);
        fuzz::frames(3);
        tl->play(anim.name, engine::Loop::No);
        fuzz::frames(2);
        tl->gotoFrameAndPause(anim.end);
    }
    for (const auto& track : def.tracks) {
        for (const auto& key : track.keys) {
            tl->gotoFrameAndPause(key.frame);
            tl->gotoFrameAndPause(key.frame + 1);
        }
    }
    tl->gotoFrameAndPlay(0, def.duration, engine::Loop::Yes);
    fuzz::frames(3);
    draw();
    return 0;
}
