#pragma once

#include <array>
#include <optional>
#include <string>

// The two cross-promotion texts the maker's server sends, read the same way by every
// reader. Malformed text never reads out of range: missing parts are empty.
class PromotionText {
public:
    static constexpr int kSlots = 9;
    using Parts = std::array<std::string, kSlots>;

    // Splits at each separator into nine slots; once eight pieces are taken, the rest of
    // the text, separators and all, is the ninth. Each piece loses the line breaks at its
    // ends.
    static Parts split(const std::string& text, char separator);

    // The exit list: "<ids>" id0 "," id1 "," id2 "," id3 "</ids>" "<img>" address "</img>".
    static std::array<std::string, 4> exitAppIds(const std::string& exitList);
    static std::string exitImageUrl(const std::string& exitList);

    // The start rules: nine "key=value" fields split at "|"; a field's value is its text
    // after the last "=", or the whole field.
    static Parts ruleValues(const std::string& rules);
    // The range a start rules number may take: a mode (1 to 3) or a number of seconds, so
    // that the timings made from it (seconds + 1) stay small and never negative.
    static constexpr int kRuleMin = 0;
    static constexpr int kRuleMax = 3600;
    // A field that is a whole decimal integer from kRuleMin to kRuleMax (blanks around it
    // allowed), else nothing.
    static std::optional<int> ruleInteger(const std::string& value);
    // Field 5: up to four ids split at ","; the fourth is the text after the last comma.
    static std::array<std::string, 4> newAppIds(const std::string& field);

    // The store page of an app.
    static std::string storeLink(const std::string& id) { return "market://details?id=" + id; }
};
