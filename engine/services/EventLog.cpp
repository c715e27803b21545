#include "engine/services/EventLog.h"

#include "engine/core/Director.h"

#include <jansson.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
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
    return json_stringn(s.data(), s.size());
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
    if (!m_sink && !m_keep) {
        return;
    }
    Entry e;
    // Rounded to the microsecond so that frame times read as written (1.5, not 1.4999999).
    e.t = std::round(Director::instance().getTotalTime() * 1e6) / 1e6;
    e.ev = std::move(ev);
    e.fields = std::move(fields);

    json_t* obj = json_object();
    json_object_set_new(obj, "t", json_real(e.t));
    json_object_set_new(obj, "ev", json_stringn(e.ev.data(), e.ev.size()));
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
    if (m_keep) {
        m_entries.push_back(std::move(e));
    }
}

} // namespace engine
