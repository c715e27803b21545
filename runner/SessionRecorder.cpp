/*
 * Turns the input of a running session into script lines. input(), screenshot() and close() first
 * call waitUntil(), which brings the script's clock, m_written, up to the frame the event belongs
 * to, and then write their own text through line(). m_frame has to be raised before the input of
 * that frame arrives, because the gap between the two counters is the wait that gets written.
 * After a failed write line() drops all further text, while the counters go on as before.
 */
#include "runner/SessionRecorder.h"

#include "engine/services/Log.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace runner {

namespace {

// Has the same value as ScriptPlayer::kFrameSeconds: waits are written in seconds, so the two must
// agree for a wait to cover the same count of frames.
constexpr double kFrameSeconds = 1.0 / 30;

// The shortest text that reads back as the same number, so a replayed point is exact.
std::string number(double v) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the two ends. The shortest
    // form of a double fits in 24 characters.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string point(engine::Vec2 p) {
    return number(p.x) + " " + number(p.y);
}

} // namespace

// A file is still open here if close() never ran, as after an open() whose header lines failed.
// The handle is released without a closing quit line.
SessionRecorder::~SessionRecorder() {
    if (m_file) {
        std::fclose(m_file);
    }
}

bool SessionRecorder::open(const std::string& path, const std::string& replayFlags, std::string& why) {
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        why = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    line("# A recorded session. Replay it with the same seed and data folder:");
    line("#   dawnmeadow --headless" + replayFlags + " --script " + path);
    // line() flushes, so a file that opens but cannot be written already shows here.
    return !m_failed;
}

std::string SessionRecorder::command(const engine::InputQueue::Item& item) {
    using Kind = engine::InputQueue::Kind;
    using Phase = engine::EventDispatcher::TouchPhase;
    switch (item.kind) {
    case Kind::Touch:
        switch (item.phase) {
        case Phase::Began:
            return "down " + point(item.at);
        case Phase::Moved:
            return "move " + point(item.at);
        case Phase::Ended:
            return "up " + point(item.at);
        case Phase::Cancelled:
            return "cancel " + point(item.at);
        }
        return "";
    case Kind::Key:
        // The game listens for releases; a script's key gives press and release at once.
        if (item.pressed) {
            return "";
        }
        if (item.key == engine::KeyCode::Back) {
            return "key back";
        }
        return item.key == engine::KeyCode::Backspace ? "key backspace" : "";
    case Kind::Acceleration:
        return "tilt " + number(item.acc.x) + " " + number(item.acc.y) + " " + number(item.acc.z);
    }
    return "";
}

void SessionRecorder::input(const engine::InputQueue::Item& item) {
    std::string text = command(item);
    // An input without script text leaves m_written alone, so its frames become part of the next
    // wait.
    if (!m_file || text.empty()) {
        return;
    }
    // An input command takes its frame.
    waitUntil(m_frame - 1);
    line(text);
    // With m_written at 3, an input in frame 10 waits 6 frames and takes the tenth itself. A
    // second input in frame 10 finds 9 behind m_written and gets no wait.
    m_written = m_frame;
}

void SessionRecorder::screenshot() {
    if (!m_file) {
        return;
    }
    // Asked for between frames, of the frame last drawn; a screenshot takes no frame.
    waitUntil(m_frame);
    line("screenshot recorded-" + std::to_string(++m_screenshots) + ".png");
}

void SessionRecorder::close(End end) {
    if (!m_file) {
        return;
    }
    // Tested before the reason for the end, since the last frame begun was never stepped: with 50
    // begun, the script waits up to 49.
    if (m_lastStepped >= 0) {
        waitUntil(m_lastStepped);
        line("quit");
    } else if (end == End::ByTheGame) {
        // The game ends itself in the last frame; the replay's does too.
        waitUntil(m_frame);
        line("# the game ended here by itself");
    } else {
        waitUntil(m_frame);
        line("quit");
    }
    if (std::fclose(m_file) != 0 && !m_failed) {
        engine::Log::print("recording: the file could not be finished: %s", std::strerror(errno));
    }
    // The handle is gone even when fclose fails; null keeps a second close() and the destructor
    // away from it.
    m_file = nullptr;
}

void SessionRecorder::waitUntil(long frame) {
    if (frame > m_written) {
        // From m_written 10 to frame 40 this gives 30 frames, written as "wait 1 # 30 frames".
        const long frames = frame - m_written;
        line("wait " + number(frames * kFrameSeconds) + " # " + std::to_string(frames) +
             (frames == 1 ? " frame" : " frames"));
        m_written = frame;
    }
}

void SessionRecorder::line(const std::string& text) {
    if (m_failed) {
        return;
    }
    std::string whole = text + "\n";
    if (std::fwrite(whole.data(), 1, whole.size(), m_file) != whole.size() || std::fflush(m_file) != 0) {
        engine::Log::print("recording: cannot write: %s", std::strerror(errno));
        m_failed = true;
    }
}

} // namespace runner
