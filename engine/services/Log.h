#pragma once

#include <functional>
#include <string>

namespace engine {

// The game's debug lines: printf-style, no levels. Each line goes to standard error and
// to the sink, which the runner writes into its event log.
class Log {
public:
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void line(const std::string& text);
    static void setSink(std::function<void(const std::string&)> sink);
    static void setQuiet(bool quiet);
};

} // namespace engine
