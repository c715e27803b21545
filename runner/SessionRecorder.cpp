#include "runner/SessionRecorder.h"

#include "runner/ScriptParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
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

bool SessionRecorder::open(const std::string& path, const std::string& replayFlags,
                           const std::string& dataDir, std::string& why) {
    if (!m_file.open(path, why)) {
        return false;
    }
    m_file.write("# A recorded session. To replay it from the state it started in, copy the data folder");
    m_file.write("# " + shellWord(dataDir) + " before the session starts, and replay on the copy:");
    m_file.write("#   dawnmeadow --headless" + replayFlags +
                 " --data-dir COPY --events replay-events.jsonl --script " + shellWord(path));
    // A header that did not fit is told on standard error as any failed line is.
    why.clear();
    return !m_file.failed();
}

std::string SessionRecorder::shellWord(const std::string& word) {
    static const char* hex = "0123456789abcdef";
    bool plain = !word.empty();
    bool control = false;
    for (unsigned char c : word) {
        plain = plain && (std::isalnum(c) || std::strchr("_-./:=@%+,", c));
        control = control || c < 0x20 || c == 0x7f;
    }
    if (plain) {
        return word;
    }
    // $'...' spells out control bytes, so the word stays on its line.
    std::string out = control ? "$'" : "'";
    for (unsigned char c : word) {
        if (control && (c < 0x20 || c == 0x7f || c == '\\' || c == '\'')) {
            out += c == '\\' || c == '\'' ? std::string("\\") + char(c)
                                          : std::string("\\x") + hex[c >> 4] + hex[c & 15];
        } else if (!control && c == '\'') {
            out += "'\\''";
        } else {
            out += char(c);
        }
    }
    return out + "'";
}

std::string SessionRecorder::waitFor(long frames) {
    // A day of frames at most a line, the most a script's wait may be.
    const long most = std::lround(ScriptParser::kMaxSeconds * 30);
    std::string text;
    for (; frames > 0; frames -= std::min(frames, most)) {
        const long n = std::min(frames, most);
        // Thousandths land on the same frame when rounded back: they are within 0.015 of a frame.
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", double(n) * kFrameSeconds);
        std::string s = seconds;
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') {
            s.pop_back();
        }
        text += "wait " + s + " # " + std::to_string(n) + (n == 1 ? " frame" : " frames") + "\n";
    }
    return text;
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
    if (!m_file.isOpen() || text.empty()) {
        return;
    }
    // An input command takes its frame.
    waitUntil(m_frame - 1);
    m_file.write(text);
    m_written = m_frame;
}

void SessionRecorder::screenshot() {
    if (!m_file.isOpen()) {
        return;
    }
    // Asked for between frames, of the frame last drawn; a screenshot takes no frame.
    waitUntil(m_frame);
    m_file.write("screenshot recorded-" + std::to_string(++m_screenshots) + ".png");
}

void SessionRecorder::close(End end) {
    if (!m_file.isOpen()) {
        return;
    }
    if (m_lastStepped >= 0) {
        waitUntil(m_lastStepped);
        m_file.write("quit");
    } else if (end == End::ByTheGame) {
        // The game ends itself in the last frame; the replay's does too.
        waitUntil(m_frame);
        m_file.write("# the game ended here by itself");
    } else {
        waitUntil(m_frame);
        m_file.write("quit");
    }
    m_file.close();
}

void SessionRecorder::waitUntil(long frame) {
    if (frame > m_written) {
        std::string waits = waitFor(frame - m_written);
        waits.pop_back();
        m_file.write(waits);
        m_written = frame;
    }
}

} // namespace runner
