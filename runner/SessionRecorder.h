#pragma once

#include "engine/platform/InputQueue.h"
#include "runner/LineFile.h"

#include <string>

namespace runner {

// Writes a session as it goes as a script of the automation commands: every input that
// reached the game, with the waits between them counted in frames, so that the script
// replays the session headless frame for frame. Each line is written whole as it comes,
// so a killed session, or one whose disk filled up, leaves every whole line up to its
// last input.
class SessionRecorder {
public:
    SessionRecorder() = default;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Starts the file with a comment saying how to replay it: with replayFlags, on a copy
    // of dataDir taken before the session. False, with the reason, when the file cannot be
    // written; with none when the header could not be, which was told as it failed.
    bool open(const std::string& path, const std::string& replayFlags, const std::string& dataDir,
              std::string& why);
    bool isOpen() const { return m_file.isOpen(); }
    // A line could not be written (told on standard error); the file holds the lines before it.
    bool failed() const { return m_file.failed(); }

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
    // The wait commands that take a script over this many frames, as short exact times
    // ("wait 27.533 # 826 frames"), each within the longest wait a script may hold.
    static std::string waitFor(long frames);
    // A word a POSIX shell reads back as it stands.
    static std::string shellWord(const std::string& word);

private:
    void waitUntil(long frame);

    LineFile m_file{"the recording"};
    long m_frame = 0;        // frames begun
    long m_lastStepped = -1; // -1: every frame begun was stepped
    long m_written = 0;      // the frame the script has reached
    int m_screenshots = 0;
};

} // namespace runner
