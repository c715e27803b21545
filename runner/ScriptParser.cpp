/*
 * Reads a script line by line, turning each into a checked ScriptCommand and stopping at the first
 * bad one. A line is first tried as a bridge message, whose text must stay raw; otherwise it is
 * split into words, the first word selects the kind, and the rest are taken in order by the reader
 * for that kind. Helpers at any depth report a problem by throwing LineError, which the parse loop
 * catches and pairs with the line number. Words left over after a command's arguments are an error
 * too, so a typing slip doesn't pass unnoticed.
 */
#include "runner/ScriptParser.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace runner {

namespace {

using Kind = ScriptCommand::Kind;

// Thrown inside one line's parse and turned into the parser's error.
struct LineError {
    std::string why;
};

// Being noreturn lets callers use it as the end of a branch: code after a failed check can rely on
// the check having passed.
[[noreturn]] void fail(std::string why) {
    throw LineError{std::move(why)};
}

// How much of a word an error message echoes.
constexpr std::size_t kExcerpt = 40;

// Splits a line into words, removing quotes. Stops at a word that starts with '#'.
std::vector<std::string> splitWords(std::string_view line) {
    // Quotes may open and close inside a word, so a"b c"d is the one word ab cd, and "" is an
    // empty word. A '#' ends the line only where a word would start: a#b and "#b" are both kept.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        if (i == line.size() || line[i] == '#') {
            return words;
        }
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            ++i;
            while (true) {
                if (i == line.size()) {
                    fail("unterminated quote");
                }
                char c = line[i++];
                if (c == '"') {
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    c = line[i++];
                }
                word += c;
            }
        }
        words.push_back(std::move(word));
    }
}

// OutOfRange is kept apart from NotANumber because the word is still a number: callers use that to
// choose between a point and a path and to word the error.
enum class Reading { Number, NotANumber, OutOfRange };

// Points and times end up in floats on the way to the game, so a number must fit one:
// 0, or a magnitude from the smallest normal float to the largest.
Reading readNumber(const std::string& s, double& v) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        return Reading::NotANumber;
    }
    // from_chars also accepts "inf" and "nan"; as neither can be a coordinate or a time, they
    // count as ordinary words.
    if (ec == std::errc() && !std::isfinite(v)) {
        return Reading::NotANumber;
    }
    if (ec != std::errc()) {
        // Left as it was by from_chars; strtod tells a huge number from a tiny one.
        v = std::strtod(s.c_str(), nullptr);
        return Reading::OutOfRange;
    }
    // 1e39 and 1e-39 fit a double but not a normal float, so they are refused here. v keeps the
    // value read, which seconds() looks at even when the result is OutOfRange.
    if (std::fabs(v) > FLT_MAX || (v != 0 && std::fabs(v) < FLT_MIN)) {
        return Reading::OutOfRange;
    }
    return Reading::Number;
}

// Rules out empty segments, so "a/b" passes while "/a", "a/" and "a//b" don't.
bool isValidPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        return false;
    }
    return path.find("//") == std::string::npos;
}

// The words of one command, taken in order.
class Words {
public:
    // There must be at least one word, because command() reads the first unchecked. parseLine
    // ensures this by dropping blank and comment lines beforehand.
    Words(std::vector<std::string> words) : m_words(std::move(words)) {}

    const std::string& command() const { return m_words[0]; }
    bool atEnd() const { return m_next == m_words.size(); }
    const std::string& peek() const { return m_words[m_next]; }

    // Consumes the next word; what names the missing argument in the error.
    std::string take(const char* what) {
        if (atEnd()) {
            fail(command() + ": missing " + what);
        }
        return m_words[m_next++];
    }
    double number(const char* what) { return numberOf(what, take(what)); }
    // A time such as 1e39 skips numberOf and reaches the "more than a day" message, which is more
    // use than one about floats. Out-of-range values that aren't above the limit, such as 1e-50 or
    // -1e39, still go through numberOf and fail there.
    double seconds(const char* what) {
        std::string w = take(what);
        double v = 0;
        // Too big for a float is too long a time, and says so.
        if (readNumber(w, v) != Reading::OutOfRange || v <= ScriptParser::kMaxSeconds) {
            v = numberOf(what, w);
        }
        if (v < 0) {
            fail(command() + ": " + what + " cannot be negative");
        }
        if (v > ScriptParser::kMaxSeconds) {
            fail(command() + ": " + what + " " + ScriptParser::quoted(w) + " is more than a day (86400 s)");
        }
        return v;
    }
    int count(const char* what) {
        std::string w = take(what);
        int v = 0;
        const char* end = w.data() + w.size();
        auto [ptr, ec] = std::from_chars(w.data(), end, v);
        // A count too big for an int is still a whole number beyond the limit.
        bool tooBig = ec == std::errc::result_out_of_range && ptr == end && w.front() != '-';
        // "0", "-3", "2.5" and "-99999999999" fail here, while "99999999999" sets tooBig and gets
        // the message about the limit below. For an empty word ec is already an error, so front()
        // isn't reached.
        if (!tooBig && (ec != std::errc() || ptr != end || v < 1)) {
            fail(command() + ": " + what + " " + ScriptParser::quoted(w) +
                 " is not a whole number of at least 1");
        }
        if (tooBig || v > ScriptParser::kMaxMoves) {
            fail(command() + ": " + what + " " + ScriptParser::quoted(w) + " is more than " +
                 std::to_string(ScriptParser::kMaxMoves));
        }
        return v;
    }
    engine::Vec2 point() {
        double x = number("x");
        double y = number("y");
        return {x, y};
    }
    std::string path() {
        std::string p = take("node path");
        if (!isValidPath(p)) {
            fail(command() + ": " + ScriptParser::quoted(p) + " is not a node path (names joined by /)");
        }
        return p;
    }
    // `X Y` or a node path.
    ScriptCommand::Target target(const char* what) {
        if (atEnd()) {
            fail(command() + ": missing " + what);
        }
        ScriptCommand::Target t;
        double v = 0;
        // Only looks at the word, as point() or path() consumes it afterwards. An out-of-range
        // number still means a point, so 1e99 is reported as a bad x and not taken for a node. It
        // follows that a path made of a single numeric name can't be a target, though 12/lid can.
        if (readNumber(peek(), v) != Reading::NotANumber) {
            t.point = point();
            return t;
        }
        t.isNode = true;
        t.path = path();
        return t;
    }
    // Consumes a fixed keyword, such as the "to" of a drag, and otherwise names the word found in
    // its place.
    void expect(const char* word) {
        if (atEnd() || peek() != word) {
            fail(command() + ": expected \"" + word + "\"" +
                 (atEnd() ? "" : " before " + ScriptParser::quoted(peek())));
        }
        ++m_next;
    }
    void finish() {
        if (!atEnd()) {
            fail(command() + ": unexpected " + ScriptParser::quoted(peek()));
        }
    }

private:
    // Doesn't consume anything, so seconds() can pass a word it has already taken. The failing
    // cases need no break because fail never returns.
    double numberOf(const char* what, const std::string& w) const {
        double v = 0;
        switch (readNumber(w, v)) {
        case Reading::Number:
            return v;
        case Reading::NotANumber:
            fail(command() + ": " + what + " " + ScriptParser::quoted(w) + " is not a number");
        case Reading::OutOfRange:
            fail(command() + ": " + what + " " + ScriptParser::quoted(w) +
                 " is beyond the range of a float (0, or 1.2e-38 to 3.4e38 either way)");
        }
        return v;
    }

    std::vector<std::string> m_words;
    // Starts at 1 because word 0 is the command itself.
    std::size_t m_next = 1;
};

// "key" stands for two kinds: it maps to KeyBack here, and readKey changes that once it has seen
// the key's name.
const std::unordered_map<std::string, Kind>& commandKinds() {
    static const std::unordered_map<std::string, Kind> kinds = {
        {"wait", Kind::Wait},
        {"wait-for", Kind::WaitFor},
        {"down", Kind::Down},
        {"move", Kind::Move},
        {"up", Kind::Up},
        {"cancel", Kind::Cancel},
        {"tap", Kind::Tap},
        {"tap-node", Kind::TapNode},
        {"drag", Kind::Drag},
        {"rub", Kind::Rub},
        {"key", Kind::KeyBack},
        {"tilt", Kind::Tilt},
        {"bridge", Kind::Bridge},
        {"screenshot", Kind::Screenshot},
        {"expect-screen", Kind::ExpectScreen},
        {"expect-setting", Kind::ExpectSetting},
        {"expect-visible", Kind::ExpectVisible},
        {"expect-hidden", Kind::ExpectHidden},
        {"quit", Kind::Quit},
    };
    return kinds;
}

// In seconds; used when a wait-for has no "within".
constexpr double kDefaultWithin = 30;
// Moves between press and release, so a default drag is 22 touches in the player: one press, 20
// moves and one release.
constexpr int kDefaultDragSteps = 20;
constexpr int kDefaultRubMoves = 300;

// `bridge JSON`: the text is taken as it stands, so it is cut off before word splitting.
// Nothing when the line holds another command.
std::optional<ScriptCommand> bridgeLine(std::string_view rest) {
    // The character after the six letters must be a blank or the end of the line, so that a word
    // like "bridges" falls through to the unknown-command error.
    if (!rest.starts_with("bridge") || (rest.size() != 6 && rest[6] != ' ' && rest[6] != '\t')) {
        return std::nullopt;
    }
    std::size_t json = rest.find_first_not_of(" \t", 6);
    if (json == std::string_view::npos) {
        fail("bridge: missing message text");
    }
    ScriptCommand c;
    c.kind = Kind::Bridge;
    // Quotes, '#' and trailing blanks all stay part of the message.
    c.text = std::string(rest.substr(json));
    return c;
}

// `wait-for EV [key=value ...] [within S]`
void readWaitFor(Words& w, ScriptCommand& c) {
    c.text = w.take("event type");
    c.seconds = kDefaultWithin;
    while (!w.atEnd()) {
        std::string word = w.take("key=value");
        // "within S" has to come last: reading stops here, and any word after it is caught by
        // finish().
        if (word == "within") {
            c.seconds = w.seconds("time");
            return;
        }
        // The split is at the first '=', so a=b=c asks for the value b=c, and "a=" asks for an
        // empty value. A pair without a key is refused.
        std::size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) {
            fail("wait-for: expected key=value or \"within S\", not " + ScriptParser::quoted(word));
        }
        c.fields.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }
}

// `drag A to B [steps N]` and `rub A over B [moves N]`
void readGesture(Words& w, ScriptCommand& c) {
    bool drag = c.kind == Kind::Drag;
    c.from = w.target("start (X Y or node path)");
    w.expect(drag ? "to" : "over");
    c.to = w.target("end (X Y or node path)");
    // The default stands unless another word follows, which must then be the count's keyword.
    c.count = drag ? kDefaultDragSteps : kDefaultRubMoves;
    if (!w.atEnd()) {
        w.expect(drag ? "steps" : "moves");
        c.count = w.count("count");
    }
}

// `key back` or `key backspace`
void readKey(Words& w, ScriptCommand& c) {
    std::string key = w.take("key name (back or backspace)");
    if (key == "backspace") {
        c.kind = Kind::KeyBackspace;
    } else if (key != "back") {
        // "back" needs no action, as the kind is already KeyBack from the table.
        fail("key: unknown key " + ScriptParser::quoted(key) + " (back or backspace)");
    }
}

// The arguments of the command c names.
void readArguments(Words& w, ScriptCommand& c) {
    // Fills only the fields its kind uses and leaves the others at their defaults. The kinds at
    // the end take no arguments, so extra words after quit are left for finish() to reject.
    switch (c.kind) {
    case Kind::Wait:
        c.seconds = w.seconds("time");
        break;
    case Kind::WaitFor:
        readWaitFor(w, c);
        break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Cancel:
    case Kind::Tap:
        c.point = w.point();
        break;
    case Kind::TapNode:
    case Kind::ExpectVisible:
    case Kind::ExpectHidden:
        c.text = w.path();
        break;
    case Kind::Drag:
    case Kind::Rub:
        readGesture(w, c);
        break;
    case Kind::KeyBack:
        readKey(w, c);
        break;
    case Kind::Tilt:
        c.x = w.number("x");
        c.y = w.number("y");
        c.z = w.number("z");
        break;
    case Kind::Screenshot:
        c.text = w.take("file name");
        break;
    case Kind::ExpectScreen:
        c.text = w.take("screen name");
        break;
    case Kind::ExpectSetting:
        c.text = w.take("key");
        c.value = w.take("value");
        break;
    case Kind::KeyBackspace:
    case Kind::Bridge:
    case Kind::Quit:
        break;
    }
}

// The command on one line, or nothing for a blank or comment line.
std::optional<ScriptCommand> parseLine(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') {
        return std::nullopt;
    }
    // Must come before splitWords, which would strip the quotes of a JSON text and could fail on
    // its contents.
    if (auto bridge = bridgeLine(line.substr(start))) {
        return bridge;
    }
    Words w(splitWords(line));
    auto kind = commandKinds().find(w.command());
    if (kind == commandKinds().end()) {
        fail("unknown command " + ScriptParser::quoted(w.command()));
    }
    ScriptCommand c;
    c.kind = kind->second;
    readArguments(w, c);
    w.finish();
    return c;
}

} // namespace

std::string ScriptParser::quoted(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < kExcerpt; ++i) {
        // Unsigned, so that bytes from 0x80 up pass through unchanged instead of comparing as less
        // than 0x20.
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    // The limit counts bytes of the word, not of the output: a 45-byte word shows its first 40
    // followed by "(45 bytes)".
    if (s.size() > kExcerpt) {
        return out + "...\" (" + std::to_string(s.size()) + " bytes)";
    }
    return out + "\"";
}

std::string ScriptParser::Error::message() const {
    return "script:" + std::to_string(line) + ": " + why;
}

std::optional<Script> ScriptParser::parse(std::string_view text) {
    // Some editors start a UTF-8 file with a byte-order mark; it is no part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    Script script;
    int number = 0;
    while (!text.empty()) {
        ++number;
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // With no newline left, the line is the whole remainder and the text becomes empty, which
        // ends the loop. A newline at the very end adds no extra line.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (line.ends_with('\r')) {
            // Lets files with CRLF line ends parse like those with LF; otherwise the CR would
            // cling to the last word.
            line.remove_suffix(1);
        }
        try {
            if (auto command = parseLine(line)) {
                // Blank and comment lines are counted too, so the number matches what an editor
                // shows.
                command->line = number;
                script.add(std::move(*command));
            }
        } catch (const LineError& e) {
            // Set only on failure and not cleared on success, so error() tells about this call
            // only when it returned nothing.
            m_error = {number, e.why};
            return std::nullopt;
        }
    }
    return script;
}

} // namespace runner
