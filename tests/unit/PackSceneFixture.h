#pragma once

#include "RoomSceneFixture.h"

#include "game/screens/LevelUp.h"

#include <algorithm>
#include <string>
#include <vector>

// A mini-game scene of class T built in-process on the real asset pack (the room fixture's
// own folder holds only room cleaning's layouts and a quick panel), with the room fixture's
// finger and log helpers.
template <class T> class PackSceneFixture : public RoomSceneFixture {
protected:
    // Replaces the running scene at once, as the end of a fade does.
    T* start() {
        engine::Director::instance().replaceScene(T::scene(), 0);
        engine::Scene* s = engine::Director::instance().getRunningScene();
        return dynamic_cast<T*>(s->getChildren().front().get());
    }
    static LevelUp* panel(T* scene) {
        for (const auto& c : scene->getChildren()) {
            if (auto* p = dynamic_cast<LevelUp*>(c.get())) {
                return p;
            }
        }
        return nullptr;
    }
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
};
