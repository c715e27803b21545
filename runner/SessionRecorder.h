#pragma once

#include "engine/platform/InputQueue.h"

#include <cstdio>
#include <string>

namespace runner {

// Writes a session as it goes as a script of the automation commands: every input that
// reached the game, with the waits between them counted in frames, so that the script
// replays the session headless frame for frame. Each line is written whole as it comes,
// so a killed session leaves every line up to its last input.
class SessionRecorder {
public:
    SessionRecorder() = default;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;
    ~SessionRecorder();

    // Starts the file with a comment saying how to replay it; false, with the reason, when
    // the file cannot be written.
    bool open(const std::string& path, const std::string& replayFlags, std::string& why);
    bool isOpen() const { return m_file != nullptr; }

    // A new frame begins (called before anything else in it).
    void frameStarted() { ++m_frame; }
    // The frame that just began ends the run before the director steps it.
    void endedBeforeStep() { m_lastStepped = m_frame - 1; }
    void input(const engine::InputQueue::Item& item);
    // A screenshot of the frame last drawn, written beside the replay.
    void screenshot();
    enum class End { Closed, ByTheGame };
    // The session ended (the window closed, a script quit, or the game itself ended):
    // waits out its last frames and quits where it did.
    void close(End end);

    // The script text of one input; empty for one a script cannot give (a key press).
    static std::string command(const engine::InputQueue::Item& item);

private:
    void waitUntil(long frame);
    void line(const std::string& text);

    std::FILE* m_file = nullptr;
    long m_frame = 0;        // frames begun
    long m_lastStepped = -1; // -1: every frame begun was stepped
    long m_written = 0;      // the frame the script has reached
    int m_screenshots = 0;
    bool m_failed = false;
};

} // namespace runner
