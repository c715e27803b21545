#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/EventDispatcher.h"
#include "engine/services/EventLog.h"
#include "runner/Script.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {
class Platform;
}

namespace runner {

// Plays a script against the running app. frame() is called once at the start of every
// frame (the platform's frame hook); it runs commands until one has to wait for frames.
// A failing command prints "script:LINE: why" to stderr; the end of the script, `quit`
// or a failure ends the director.
class ScriptPlayer {
public:
    static constexpr double kFrameSeconds = 1.0 / 30;

    ScriptPlayer(Script script, engine::Platform& platform);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    void frame();

    bool isFinished() const { return m_finished; }
    // Every command has been played, its last input handed in, though the script has not
    // yet come to its end: the app may end in that frame, as the exit dialog's yes button
    // ends it in a recording of the session.
    bool isPlayedOut() const {
        return m_next == m_script.size() && m_touches.empty() && m_waitFrames == 0 && !m_waitingFor;
    }
    // 0 when the script ran to its end or `quit`, 1 when a command failed.
    int getStatus() const { return m_status; }
    const std::string& getFailure() const { return m_failure; }
    // The line of the command being played, 0 before the first and after the last.
    int getCurrentLine() const;

private:
    enum class Step { Next, Yield, Stop };
    using Phase = engine::EventDispatcher::TouchPhase;

    Step run(const ScriptCommand& c);
    // The commands that take more than a line of run: tap, tap-node, drag, rub, screenshot
    // and the expect- checks.
    Step tap(const ScriptCommand& c);
    Step gesture(const ScriptCommand& c);
    Step screenshot(const ScriptCommand& c);
    Step expectScreen(const ScriptCommand& c);
    Step expectSetting(const ScriptCommand& c);
    Step expectShown(const ScriptCommand& c);
    Step fail(const ScriptCommand& c, const std::string& why);
    void finish(int status);
    bool sendPendingTouch();
    // Sees each event once, as it is logged.
    void watch(const engine::EventLog::Entry& e);
    // Where a target is on screen, or nothing (with the reason in why) if its node is not there.
    std::optional<engine::Vec2> locate(const ScriptCommand::Target& t, std::string& why) const;
    std::optional<std::string> settingText(const std::string& key) const;

    Script m_script;
    engine::Platform& m_platform;
    std::size_t m_next = 0;
    const ScriptCommand* m_current = nullptr;

    std::deque<std::pair<Phase, engine::Vec2>> m_touches;
    long m_waitFrames = 0;
    // wait-for: whether an event logged since its start matched, and the frames it has left.
    bool m_waitingFor = false;
    bool m_waitMatched = false;
    long m_waitForLeft = 0;
    // The last value of each setting written in this run, as the log writes it.
    std::unordered_map<std::string, std::string> m_settingsLogged;

    bool m_finished = false;
    int m_status = 0;
    std::string m_failure;
};

} // namespace runner
