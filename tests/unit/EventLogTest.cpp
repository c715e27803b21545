/*
 * Checks the lines the event log hands to its sink, using jansson as the yardstick. One test
 * parses each line back and compares the string field; the other builds the same object in jansson
 * and compares the text byte for byte. Both collect the lines in a local vector through a sink set
 * on the shared log, emit a table of cases, and clear the sink before comparing, because it refers
 * to that vector.
 */
#include "engine/services/EventLog.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

namespace {

using engine::EventLog;

// Every field is written, whatever its bytes: text that is not UTF-8 shows its odd bytes
// as \xNN, and each line stays one valid JSON object.
TEST(EventLogTest, StringsThatAreNotUtf8AreWrittenWithTheirOddBytesShown) {
    // value goes in and written is what a parser reads back. An odd byte turns into four
    // characters, so "a\xc3" comes back as a, backslash, x, c, 3, while valid sequences beside it
    // stay as they are.
    struct Case {
        std::string value;
        std::string written;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xf0\x9f\x8c\xbc", "caf\xc3\xa9 \xf0\x9f\x8c\xbc"},
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
        {"\xff", "\\xff"},
        {"a\xc3", "a\\xc3"},                          // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                   // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}, // past U+10FFFF
        {"{\"a\":\"\xfe\"}\xe2\x82\xac", "{\"a\":\"\\xfe\"}\xe2\x82\xac"},
    };
    EventLog& log = EventLog::getInstance();
    std::vector<std::string> lines;
    log.setSink([&](const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        log.emit("from-java", {{"json", c.value}, {"after", 1}});
    }
    log.setSink(nullptr);

    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        json_error_t error;
        json_t* obj = json_loadb(lines[i].data(), lines[i].size(), JSON_ALLOW_NUL, &error);
        ASSERT_NE(obj, nullptr) << error.text;
        json_t* text = json_object_get(obj, "json");
        ASSERT_TRUE(json_is_string(text));
        EXPECT_EQ(std::string(json_string_value(text), json_string_length(text)), cases[i].written);
        EXPECT_EQ(json_integer_value(json_object_get(obj, "after")), 1);
        json_decref(obj);
    }
}

// Each line reads as jansson writes the same object, awkward keys and values included
// (repeated keys, exponents, odd bytes).
TEST(EventLogTest, LinesAreWrittenAsJanssonWritesThem) {
    using Fields = std::vector<EventLog::Field>;
    const Fields cases[] = {
        {},
        {{"file", "a/b.png"}, {"loop", true}, {"id", 7}, {"n", -1234567890123LL}},
        {{"text", "quote \" back \\ tab \t nl \n cr \r bs \b ff \f bell \x07 esc \x1b del \x7f"}},
        {{"text", std::string("nul\0in", 7)}, {"uni", "caf\xc3\xa9 \xf0\x9f\x8c\xbc"}},
        {{"v", 0.0}, {"w", -0.0}, {"x", 1.5}, {"y", 0.1 + 0.2}, {"z", 123456789.0}},
        {{"big", 1e20}, {"small", 1e-7}, {"huge", 12345678901.0}},
        {{"k\"ey", 1}, {"k\\ey", 2}, {"\xc3\xa9", 3}},
        {{"same", 1}, {"same", 2}},
        {{"t", 5}, {"ev", "other"}},
        {{"bad", "\xff"}, {"after", 1}},
        {{std::string("a\0b", 3), 1}},
        {{"\xff", 1}, {"ok", 2}},
    };
    EventLog& log = EventLog::getInstance();
    std::vector<std::string> lines;
    log.setSink([&](const std::string& line) { lines.push_back(line); });
    for (const Fields& f : cases) {
        log.emit("e\"v", f);
    }
    log.setSink(nullptr);

    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        json_t* obj = json_object();
        json_object_set_new(obj, "t", json_real(0));
        json_object_set_new(obj, "ev", json_string("e\"v"));
        for (const EventLog::Field& f : cases[i]) {
            json_t* v = nullptr;
            if (auto* b = std::get_if<bool>(&f.value)) {
                v = json_boolean(*b);
            } else if (auto* n = std::get_if<long long>(&f.value)) {
                v = json_integer(*n);
            } else if (auto* d = std::get_if<double>(&f.value)) {
                v = json_real(*d);
            } else {
                const std::string& text = std::get<std::string>(f.value);
                v = json_stringn(text.data(), text.size());
                // json_stringn returns null for text that is not UTF-8; the one such value in the
                // table is \xff, expected as its escaped spelling.
                v = v ? v : json_string(text == "\xff" ? "\\xff" : "");
            }
            // The expectation inherits jansson's rules for keys: a repeated key replaces the value
            // in its first place, so {"t", 5} overwrites the leading 0.0; c_str() cuts "a\0b" to
            // "a"; and a key that is not UTF-8 is rejected, which drops the field.
            json_object_set_new(obj, f.key.c_str(), v);
        }
        // Ten significant digits, so 0.1 + 0.2 reads as 0.3 and 12345678901.0 goes to an exponent.
        char* want = json_dumps(obj, JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(10));
        json_decref(obj);
        EXPECT_EQ(lines[i], want) << "case " << i;
        std::free(want);
    }
}

} // namespace
