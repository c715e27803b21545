#pragma once

#include "GameFixture.h"

#include "game/scenes/GamePlayScenceRoomCleaning.h"

#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The room-cleaning scene built in-process on small fixture layouts (tests/fixtures/
// roomcleaning, found before the asset pack), with the launch settings and the scene's
// sounds, and a finger to touch it with.
class RoomSceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedRoot = files.getDefaultResourceRootPath();
        savedPaths = files.getSearchPaths();
        savedWritable = files.getWritablePath();
        files.setWritablePath(dir.string());
        files.setDefaultResourceRootPath(DAWN_SOURCE_DIR "/tests/fixtures/roomcleaning");
        files.clearSearchPaths();
        const std::string pack = DAWN_BINARY_DIR "/assets/";
        for (const char* folder : {"", "Armatures", "misc", "scenes", "sounds"}) {
            files.addSearchPath(pack + folder);
        }
        // Every sound the scene names exists, so each one is on the event log.
        std::filesystem::path sounds = dir / "pack";
        for (const char* name : kSounds) {
            std::filesystem::create_directories((sounds / name).parent_path());
            std::filesystem::copy_file(pack + "sounds/selection.mp3", sounds / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        files.addSearchPath(sounds.string());
        engine::Log::setSink([](const std::string& text) {
            engine::EventLog::getInstance().emit("log", {{"text", text}});
        });
        for (const char* key : {"soundState", "effectState"}) {
            store().setBoolForKey(key, true);
        }
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Log::setSink(nullptr);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(savedRoot);
        files.setWritablePath(savedWritable);
        files.clearSearchPaths();
        for (const auto& p : savedPaths) {
            files.addSearchPath(p);
        }
    }

    // Replaces the running scene at once, as the end of a fade does.
    GamePlayScenceRoomCleaning* startRoom() {
        engine::Director::instance().replaceScene(GamePlayScenceRoomCleaning::scene(), 0);
        return room();
    }
    // Any scene class of the table, started the same way.
    template <class T> T* startScene() {
        engine::Director::instance().replaceScene(T::scene(), 0);
        engine::Scene* s = engine::Director::instance().getRunningScene();
        return dynamic_cast<T*>(s->getChildren().front().get());
    }
    GamePlayScenceRoomCleaning* room() const {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        return s && !s->getChildren().empty()
                   ? dynamic_cast<GamePlayScenceRoomCleaning*>(s->getChildren().front().get())
                   : nullptr;
    }

    // The finger, in design space (the layer is not squeezed in these tests).
    void down(engine::Vec2 p) {
        finger = std::make_unique<engine::Touch>(++touchId, p, p);
        finger->setStart(p);
        dispatch(engine::EventDispatcher::TouchPhase::Began);
    }
    void move(engine::Vec2 p) {
        finger->moveTo(p, p);
        dispatch(engine::EventDispatcher::TouchPhase::Moved);
    }
    void up() { dispatch(engine::EventDispatcher::TouchPhase::Ended); }
    void cancel() { dispatch(engine::EventDispatcher::TouchPhase::Cancelled); }
    void tap(engine::Vec2 p) {
        down(p);
        frames(1);
        up();
    }
    // The centre of a node's box in layer space (its parent's transform applied).
    static engine::Vec2 centre(engine::Node* node) {
        engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(box.center());
    }
    // Down on the item, moves towards the target one a frame until the flag drops.
    void dragUntil(engine::Node* item, engine::Vec2 to, const std::function<bool()>& stillDragging,
                   int steps = 20) {
        engine::Vec2 from = centre(item);
        down(from);
        for (int i = 1; i <= steps && stillDragging(); ++i) {
            frames(1);
            move(from + (to - from) * (double(i) / steps));
        }
        up();
    }
    // Moves back and forth over a point, one a frame, n times.
    void rubOver(engine::Vec2 at, int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            move(at + engine::Vec2{i % 2 ? 4.0 : -4.0, 0});
        }
    }
    // Seconds until the flag is set, stepping a frame at a time; -1 if not within limit.
    double secondsUntil(const std::function<bool()>& flag, double limit = 20) {
        int n = 0;
        for (; !flag(); ++n) {
            if (n * kFrame > limit) {
                return -1;
            }
            frames(1);
        }
        return n / 30.0;
    }

    // The log entries of one type since the index, as "field" values.
    std::vector<std::string> logged(const std::string& ev, const std::string& field,
                                    std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto& all = engine::EventLog::getInstance().entries();
        for (std::size_t i = from; i < all.size(); ++i) {
            if (all[i].ev == ev) {
                const auto* v = all[i].find(field);
                out.push_back(v ? engine::EventLog::toText(*v) : "");
            }
        }
        return out;
    }
    std::size_t mark() const { return engine::EventLog::getInstance().entries().size(); }

    static constexpr const char* kSounds[] = {
        "sounds/cleaningsstart.mp3", "sounds/put-in-dustbin.mp3",     "sounds/put-in-dustbindrop.mp3",
        "sounds/dropexp1.mp3",       "sounds/dropexp2.mp3",           "sounds/dropexp3.m4a",
        "sounds/dustcleanstr.mp3",   "sounds/spider-cleaning.mp3",    "sounds/dustremove.mp3",
        "sounds/water-clean.mp3",    "sounds/pencils-arrangestr.mp3", "sounds/flowers-arrangingstr.mp3",
        "sounds/join-pieces.wav",    "sounds/cleaningat-last.m4a",    "sounds/tick-sound.mp3",
    };

    std::unique_ptr<engine::Touch> finger;
    int touchId = 0;

private:
    void dispatch(engine::EventDispatcher::TouchPhase phase) {
        engine::Director::instance().getEventDispatcher().dispatchTouch(phase, *finger);
    }
    std::string savedRoot;
    std::string savedWritable;
    std::vector<std::string> savedPaths;
};
