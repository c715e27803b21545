#pragma once

#include "EngineFixture.h"

#include "game/bridge/NDKHelper.h"

#include "engine/platform/JavaBridge.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// EngineFixture plus what the game's screens need: a settings store in a fresh folder,
// the event log kept in memory and the Java side replaced by a recorder.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("dawn-test-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::SettingsStore::getInstance().open(dir.string());
        // The built asset pack, looked up as the game does.
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(DAWN_BINARY_DIR "/assets");
        files.clearSearchPaths();
        for (const char* folder : {"Armatures", "misc", "scenes", "sounds"}) {
            files.addSearchPath(folder);
        }
        engine::EventLog::getInstance().clear();
        engine::EventLog::getInstance().setKeep(true);
        NDKHelper::clearRegistry();
        toJava.clear();
        engine::JavaBridge::setSender([this](const std::string& json) { toJava.emplace_back(now(), json); });
    }
    void TearDown() override {
        engine::JavaBridge::setSender(nullptr);
        NDKHelper::clearRegistry();
        EngineFixture::TearDown();
        engine::EventLog::getInstance().setKeep(false);
        engine::EventLog::getInstance().clear();
        engine::SettingsStore::getInstance().close();
        engine::FileUtils::getInstance().clearSearchPaths();
        engine::FileUtils::getInstance().setDefaultResourceRootPath(DAWN_BINARY_DIR "/assets");
        std::filesystem::remove_all(dir);
    }

    // The messages sent to the Java side, each with the time it was sent.
    std::vector<std::pair<double, std::string>> toJava;
    // "name@time" for each message, for compact comparisons.
    std::vector<std::string> sentNames() const {
        std::vector<std::string> out;
        for (const auto& [t, json] : toJava) {
            auto start = json.find("\"calling_method_name\":\"") + 23;
            char at[32];
            std::snprintf(at, sizeof at, "@%.4g", t);
            out.push_back(json.substr(start, json.find('"', start) - start) + at);
        }
        return out;
    }
    engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    // Screens of the test read small layouts of tests/fixtures/<folder> instead of the pack
    // (the pack comes back with the next test's set-up).
    void useFixtureAssets(const std::string& folder) {
        engine::FileUtils::getInstance().setDefaultResourceRootPath(std::string(DAWN_SOURCE_DIR) +
                                                                    "/tests/fixtures/" + folder);
    }

    std::filesystem::path dir;

private:
    static inline int s_counter = 0;
};
