#include "game/promotion/PromotionText.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Servers and editors end lines in "\n" or "\r\n"; that is never part of a field.
std::string withoutLineEnds(const std::string& field) {
    std::size_t first = field.find_first_not_of("\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return field.substr(first, field.find_last_not_of("\r\n") - first + 1);
}

} // namespace

PromotionText::Parts PromotionText::split(const std::string& text, char separator) {
    Parts parts;
    std::size_t start = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        std::size_t at = text.find(separator, start);
        if (slot == kSlots - 1 || at == std::string::npos) {
            parts[slot] = withoutLineEnds(text.substr(start));
            break;
        }
        parts[slot] = withoutLineEnds(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

std::array<std::string, 4> PromotionText::exitAppIds(const std::string& exitList) {
    Parts parts = split(exitList, ',');
    std::array<std::string, 4> ids;
    ids[1] = parts[1];
    ids[2] = parts[2];
    std::string first = parts[0];
    if (auto at = first.rfind("<ids>"); at != std::string::npos) {
        first = first.substr(at + 5);
    }
    ids[0] = first;
    // Without the closing tag find gives npos, and substr then keeps the whole piece.
    ids[3] = parts[3].substr(0, parts[3].find("</ids>"));
    return ids;
}

std::string PromotionText::exitImageUrl(const std::string& exitList) {
    // The fourth piece holds the last id and the picture tag: "d</ids><img>u</img>" gives "u". The
    // address must contain no comma, since split would cut it before its closing tag.
    std::string rest = split(exitList, ',')[3];
    auto ids = rest.rfind("</ids>");
    auto img = rest.rfind("<img>");
    if (ids == std::string::npos || img == std::string::npos || img < ids) {
        return {};
    }
    rest = rest.substr(img + 5);
    auto end = rest.find("</img>");
    return end == std::string::npos ? std::string{} : rest.substr(0, end);
}

PromotionText::Parts PromotionText::ruleValues(const std::string& rules) {
    Parts parts = split(rules, '|');
    for (std::string& field : parts) {
        if (auto eq = field.rfind('='); eq != std::string::npos) {
            field = field.substr(eq + 1);
        }
    }
    return parts;
}

std::optional<int> PromotionText::ruleInteger(const std::string& value) {
    const char* begin = value.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(begin, &end, 10);
    // Rejects a field without digits, one that overflows long and one outside the range. The loop
    // below then lets only blanks follow: "5 \r\n" gives 5, "5s" nothing.
    if (end == begin || errno == ERANGE || v < kRuleMin || v > kRuleMax) {
        return std::nullopt;
    }
    for (const char* p = end; *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            return std::nullopt;
        }
    }
    return int(v);
}

std::array<std::string, 4> PromotionText::newAppIds(const std::string& field) {
    std::array<std::string, 4> ids;
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t at = field.find(',', start);
        if (at == std::string::npos) {
            ids[i] = field.substr(start);
            return ids;
        }
        ids[i] = field.substr(start, at - start);
        start = at + 1;
    }
    // Three commas have been found by now, so rfind succeeds. "a,b,c,d,e" gives a, b, c and e;
    // "a,b" has already returned with two empty ids.
    auto last = field.rfind(',');
    ids[3] = field.substr(last + 1);
    return ids;
}
