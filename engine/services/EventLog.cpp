#include "engine/services/EventLog.h"

#include "engine/core/Director.h"

#include <jansson.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// The length of the well-formed UTF-8 sequence at s[i] (no overlong forms, surrogates or
// code points past U+10FFFF), or 0.
std::size_t sequenceAt(const std::string& s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        return 1;
    }
    std::size_t n = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        return 0;
    }
    // The second byte's range is narrower after E0, ED, F0 and F4.
    unsigned char low = c == 0xe0 ? 0xa0 : c == 0xf0 ? 0x90 : 0x80;
    unsigned char high = c == 0xed ? 0x9f : c == 0xf4 ? 0x8f : 0xbf;
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < n; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) {
            return 0;
        }
    }
    return n;
}

// JSON strings are UTF-8: each byte that is not part of a well-formed sequence is written
// as the text \xNN, so the field is always there and the odd bytes can still be seen.
std::string asUtf8(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (std::size_t n = sequenceAt(s, i)) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        auto c = static_cast<unsigned char>(s[i++]);
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

json_t* toJson(const EventLog::Value& v) {
    if (auto* b = std::get_if<bool>(&v)) {
        return json_boolean(*b);
    }
    if (auto* i = std::get_if<long long>(&v)) {
        return json_integer(*i);
    }
    if (auto* d = std::get_if<double>(&v)) {
        return json_real(*d);
    }
    const std::string& s = std::get<std::string>(v);
    if (json_t* text = json_stringn(s.data(), s.size())) {
        return text;
    }
    std::string shown = asUtf8(s);
    return json_stringn(shown.data(), shown.size());
}
} // namespace

EventLog& EventLog::getInstance() {
    static EventLog* instance = new EventLog();
    return *instance;
}

const EventLog::Value* EventLog::Entry::find(std::string_view key) const {
    for (const Field& f : fields) {
        if (f.key == key) {
            return &f.value;
        }
    }
    return nullptr;
}

std::string EventLog::toText(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) {
        return *b ? "true" : "false";
    }
    if (auto* i = std::get_if<long long>(&v)) {
        return std::to_string(*i);
    }
    if (auto* d = std::get_if<double>(&v)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.10g", *d);
        return buf;
    }
    return std::get<std::string>(v);
}

void EventLog::emit(std::string ev, std::initializer_list<Field> fields) {
    emit(std::move(ev), std::vector<Field>(fields));
}

void EventLog::emit(std::string ev, std::vector<Field> fields) {
    if (!m_sink && !m_keep && !m_watcher) {
        return;
    }
    Entry e;
    // Rounded to the microsecond so that frame times read as written (1.5, not 1.4999999).
    e.t = std::round(Director::getInstance().getTotalTime() * 1e6) / 1e6;
    e.ev = std::move(ev);
    e.fields = std::move(fields);

    json_t* obj = json_object();
    json_object_set_new(obj, "t", json_real(e.t));
    json_object_set_new(obj, "ev", toJson(e.ev));
    for (const Field& f : e.fields) {
        json_object_set_new(obj, f.key.c_str(), toJson(f.value));
    }
    char* text = json_dumps(obj, JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(10));
    json_decref(obj);
    if (text) {
        e.json = text;
        std::free(text);
    }
    if (m_sink) {
        m_sink(e.json);
    }
    if (m_watcher) {
        m_watcher(e);
    }
    if (m_keep) {
        m_entries.push_back(std::move(e));
    }
}

} // namespace engine
