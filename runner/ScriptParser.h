#pragma once

#include "runner/Script.h"

#include <optional>
#include <string>
#include <string_view>

namespace runner {

// Turns the text of a script into commands, one a line. Blank lines and lines starting
// with '#' are skipped; outside `bridge`, a word starting with '#' ends the line. Words
// may be quoted "like this" (with \" and \\) to hold spaces.
class ScriptParser {
public:
    // Limits that keep a script's run finite and its memory small: a day of simulated time,
    // and a few thousand moves for one gesture.
    static constexpr double kMaxSeconds = 86400;
    static constexpr int kMaxMoves = 5000;

    struct Error {
        int line = 0;
        std::string why;
        // "script:LINE: why"
        std::string message() const;
    };

    // A word as a message shows it: in quotes, cut to 40 bytes, with control bytes (NUL
    // included) written as \xNN so that the message stays one whole line.
    static std::string quoted(const std::string& word);

    // The script, or the first error; nothing is half-parsed.
    std::optional<Script> parse(std::string_view text);
    const Error& error() const { return m_error; }

private:
    Error m_error;
};

} // namespace runner
