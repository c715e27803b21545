/*
 * Lets tests drive the HTTP client against a real server on the loopback address while the engine
 * runs frame by frame. Set-up points the client at that server and starts capturing events and log
 * lines; a test then runs frames until its condition holds and checks what was captured. The
 * client, the log and the event log are singletons, so tear-down has to put back each setting for
 * the tests that follow.
 */
#pragma once

#include "EngineFixture.h"
#include "TestHttpServer.h"

#include "engine/services/CurlMulti.h"
#include "engine/services/EventLog.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A running scene, a local server as the maker's web server, short time-outs, and the
// event log and log lines kept for checks.
class HttpFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::HttpClient& http = engine::HttpClient::getInstance();
        http.shutdown();
        http.setBaseUrl(server.url());
        http.setTimeoutForConnect(2);
        http.setTimeoutForRead(2);
        engine::EventLog::getInstance().setKeep(true);
        engine::EventLog::getInstance().clear();
        engine::Log::setQuiet(true);
        // The sink holds this fixture's address, so tear-down must remove it before the fixture is
        // destroyed.
        engine::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::HttpClient& http = engine::HttpClient::getInstance();
        http.shutdown();
        http.setBaseUrl("");
        http.setTimeoutForConnect(30);
        http.setTimeoutForRead(30);
        // Set-up leaves this alone; the reset is for tests that switched it on themselves.
        engine::CurlMulti::getInstance().setWaitForTransfers(false);
        engine::Log::setSink(nullptr);
        engine::Log::setQuiet(false);
        engine::EventLog::getInstance().setKeep(false);
        engine::EventLog::getInstance().clear();
        EngineFixture::TearDown();
    }

    // Frames until done() holds; the network is real, so the bound is wall-clock time.
    bool runUntil(const std::function<bool()>& done, double wallSeconds = 3) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        // A condition that already holds costs no frame. Each pass advances the engine by 1/30 s
        // however little real time went by, so engine time and wallSeconds can drift apart.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            frames(1);
        }
        return true;
    }

    // The pointers refer to the log's own entries: use them before the log is cleared or grows.
    std::vector<const engine::EventLog::Entry*> events(const std::string& ev) const {
        std::vector<const engine::EventLog::Entry*> found;
        for (const auto& e : engine::EventLog::getInstance().entries()) {
            if (e.ev == ev) {
                found.push_back(&e);
            }
        }
        return found;
    }
    // A missing key gives a text that a comparison can show; e itself must not be null.
    static std::string field(const engine::EventLog::Entry* e, const std::string& key) {
        const engine::EventLog::Value* v = e->find(key);
        return v ? engine::EventLog::toText(*v) : "<none>";
    }

    TestHttpServer server;
    std::vector<std::string> logLines;
};
