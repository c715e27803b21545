/*
 * Gives layout tests a fixed set of assets and a log they can read. SetUp points the shared
 * FileUtils at the fixture folder, empties the layout, particle and texture caches, and sends log
 * lines and events where linesWith and events can search them. TearDown puts the old root and
 * search folders back and empties the caches again.
 */
#pragma once

#include "EngineFixture.h"

#include "engine/core/Random.h"
#include "engine/layout/LayoutFile.h"
#include "engine/layout/ParticleSystem.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include <string>
#include <vector>

// Assets from tests/fixtures/layout, with the log lines and events of the test kept.
class LayoutFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        m_savedRoot = files.getDefaultResourceRootPath();
        m_savedSearch = files.getSearchPaths();
        files.setDefaultResourceRootPath(DAWN_SOURCE_DIR "/tests/fixtures/layout");
        files.clearSearchPaths();
        // The caches outlive a test; left full, they could answer with a file or picture of the
        // same name loaded from another root.
        engine::LayoutFile::clearCache();
        engine::ParticleSystem::clearCache();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Log::setQuiet(true);
        // The sink holds this, so TearDown has to take it off before the fixture is gone.
        engine::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
        engine::EventLog::getInstance().setKeep(true);
        engine::EventLog::getInstance().clear();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::seed(1);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(m_savedRoot);
        files.clearSearchPaths();
        // Search folders are kept as full paths; the root is taken off again so that
        // adding them back does not put it in twice.
        for (const auto& dir : m_savedSearch) {
            // Searching backwards from position 0 tests for a prefix. With the root "assets/", the
            // folder "assets/ui/" goes back as "ui/", while a path that starts with a slash is
            // added whole.
            bool underRoot = dir.rfind(m_savedRoot, 0) == 0 && dir.front() != '/';
            files.addSearchPath(underRoot ? dir.substr(m_savedRoot.size()) : dir);
        }
        engine::LayoutFile::clearCache();
        engine::ParticleSystem::clearCache();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Log::setSink(nullptr);
        engine::Log::setQuiet(false);
        engine::EventLog::getInstance().setKeep(false);
        engine::EventLog::getInstance().clear();
    }

    // The log lines holding every one of the pieces.
    std::vector<std::string> linesWith(std::initializer_list<std::string> pieces) const {
        std::vector<std::string> out;
        for (const auto& line : logLines) {
            bool all = true;
            for (const auto& p : pieces) {
                // The pieces may stand in any order within the line.
                all = all && line.find(p) != std::string::npos;
            }
            if (all) {
                out.push_back(line);
            }
        }
        return out;
    }

    std::vector<const engine::EventLog::Entry*> events(const std::string& ev) const {
        std::vector<const engine::EventLog::Entry*> out;
        for (const auto& e : engine::EventLog::getInstance().entries()) {
            if (e.ev == ev) {
                // These point into the log's own entries, so use the result before the log is
                // cleared.
                out.push_back(&e);
            }
        }
        return out;
    }

    std::vector<std::string> logLines;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedSearch;
};
