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

} // namespace
