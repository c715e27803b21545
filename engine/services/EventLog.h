#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The record of what happened, one event a line as JSON with the simulated time "t" and
// the type "ev". Engine services and the game write to it; the runner saves it and its
// scripts wait on it.
class EventLog {
public:
    using Value = std::variant<bool, long long, double, std::string>;
    struct Field {
        std::string key;
        Value value;
        Field(std::string k, bool v) : key(std::move(k)), value(v) {}
        Field(std::string k, int v) : key(std::move(k)), value(static_cast<long long>(v)) {}
        Field(std::string k, unsigned v) : key(std::move(k)), value(static_cast<long long>(v)) {}
        Field(std::string k, long v) : key(std::move(k)), value(static_cast<long long>(v)) {}
        Field(std::string k, long long v) : key(std::move(k)), value(v) {}
        Field(std::string k, unsigned long v) : key(std::move(k)), value(static_cast<long long>(v)) {}
        Field(std::string k, double v) : key(std::move(k)), value(v) {}
        Field(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
        Field(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
        Field(std::string k, std::string_view v) : key(std::move(k)), value(std::string(v)) {}
    };
    struct Entry {
        double t = 0;
        std::string ev;
        std::vector<Field> fields;
        std::string json; // the line as written

        // The field's value as the log writes it without quotes ("true", "3", "a.png").
        const Value* find(std::string_view key) const;
    };

    static EventLog& getInstance();

    void emit(std::string ev, std::initializer_list<Field> fields);
    void emit(std::string ev, std::vector<Field> fields);

    // Every line goes to the sink as it is made.
    void setSink(std::function<void(const std::string& line)> sink) { m_sink = std::move(sink); }
    // Every entry as it is made, for a script that waits on what happens; nothing is kept
    // for it, so a run of any length stays the same size.
    void setWatcher(std::function<void(const Entry&)> watcher) { m_watcher = std::move(watcher); }
    // Kept in memory for tests; off unless asked for.
    void setKeep(bool keep) { m_keep = keep; }
    const std::vector<Entry>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

    static std::string toText(const Value& v);

private:
    std::function<void(const std::string&)> m_sink;
    std::function<void(const Entry&)> m_watcher;
    bool m_keep = false;
    std::vector<Entry> m_entries;
};

} // namespace engine
