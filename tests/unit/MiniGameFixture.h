#pragma once

#include "GameFixture.h"

#include "game/screens/LevelUp.h"

#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/ScreenCapture.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A mini-game scene built in-process on the asset pack, with the launch settings, the game's
// debug lines on the event log, and a finger to touch it with.
class MiniGameFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedRoot = files.getDefaultResourceRootPath();
        savedPaths = files.getSearchPaths();
        savedWritable = files.getWritablePath();
        files.setWritablePath(dir.string());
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

    // Replaces the running scene at once, as the end of a fade does, and closes the
    // advertisement at once, as a player does: the loading card takes every touch while up.
    template <class T> T* start() {
        engine::Director::getInstance().replaceScene(T::scene(), 0);
        T* scene = running<T>();
        closeCard(scene);
        return scene;
    }
    // The card taken down by a closed interstitial, long enough ago for the buttons to answer.
    static void closeCard(loadAd* screen) {
        if (screen) {
            screen->onCloseReturn(nullptr, nullptr);
            screen->stopActionByTag(loadAd::kQuietTag);
        }
    }
    template <class T> T* running() const {
        engine::Scene* s = engine::Director::getInstance().getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren().front().get()) : nullptr;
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
    // The tool picked up and rubbed back and forth over the target, one move a frame, until
    // the flag drops; the moves it took.
    int rubUntil(engine::Node* tool, engine::Node* target, const std::function<bool()>& stillDragging) {
        down(centre(tool));
        int moves = 0;
        while (stillDragging() && moves < 1000) {
            frames(1);
            move(centre(target) + engine::Vec2{moves % 2 ? 4.0 : -4.0, 0});
            ++moves;
        }
        up();
        return moves;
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
    static std::size_t count(const std::vector<std::string>& v, const std::string& s) {
        return std::count(v.begin(), v.end(), s);
    }
    // The animations of one layout file played since the index.
    std::vector<std::string> played(const std::string& file, std::size_t from) const {
        std::vector<std::string> names = logged("anim", "name", from), files = logged("anim", "file", from),
                                 out;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (files[i] == file) {
                out.push_back(names[i]);
            }
        }
        return out;
    }

    // The level-complete panel on the scene's layer, or on the running one; null while none shows.
    static LevelUp* panel(engine::Node* layer) {
        for (const auto& c : layer->getChildren()) {
            if (auto* p = dynamic_cast<LevelUp*>(c.get())) {
                return p;
            }
        }
        return nullptr;
    }
    LevelUp* panel() const { return panel(running<engine::Node>()); }

    // Answers the pending screen capture with a blank frame, or with a failure.
    static void fulfilCapture(bool succeeds = true) {
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
        engine::ScreenCapture::getInstance().fulfil(succeeds ? frame : nullptr);
        SDL_FreeSurface(frame);
    }

    std::unique_ptr<engine::Touch> finger;
    int touchId = 0;

private:
    void dispatch(engine::EventDispatcher::TouchPhase phase) {
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(phase, *finger);
    }
    std::string savedRoot;
    std::string savedWritable;
    std::vector<std::string> savedPaths;
};
