/*
 * Formats debug lines and passes them to standard error and an optional sink. print ends in line,
 * and a mutex guards the sink and the quiet flag, which silences standard error only.
 */
#include "engine/services/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex g_mutex;
std::function<void(const std::string&)> g_sink;
bool g_quiet = false;
} // namespace

void Log::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it gets a copy and args is left for the
    // real one.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    line(text);
}

void Log::line(const std::string& text) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard lock(g_mutex);
        if (!g_quiet) {
            std::fprintf(stderr, "%s\n", text.c_str());
        }
        // Copied so that it can be called after the lock is released: a sink that logs or calls
        // setSink would otherwise lock g_mutex twice.
        sink = g_sink;
    }
    if (sink) {
        sink(text);
    }
}

void Log::setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void Log::setQuiet(bool quiet) {
    std::lock_guard lock(g_mutex);
    g_quiet = quiet;
}

} // namespace engine
