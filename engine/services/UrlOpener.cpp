#include "engine/services/UrlOpener.h"

#include "engine/services/EventLog.h"
#include "engine/services/Log.h"

#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {
bool g_launch = false;

bool hasScheme(const std::string& url, std::string_view scheme) {
    if (url.size() < scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
            return false;
        }
    }
    return true;
}

#ifndef __ANDROID__
// The full path of xdg-open on PATH, or "".
std::string findXdgOpen() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        // An empty entry would mean the working folder, which is no place to run programs from.
        if (dir.empty()) {
            continue;
        }
        std::string candidate = std::string(dir) + "/xdg-open";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}
#endif
} // namespace

void UrlOpener::setLaunchExternal(bool launch) {
    g_launch = launch;
}

void UrlOpener::open(const std::string& url) {
    EventLog::getInstance().emit("open-url", {{"url", url}});
    // A leading '-' would be read as an option by xdg-open.
    bool allowed = !url.empty() && url.front() != '-' &&
                   (hasScheme(url, "http:") || hasScheme(url, "https:") || hasScheme(url, "market:"));
    if (!allowed) {
        Log::print("url: not opening %s: only http, https and market links are opened", url.c_str());
        return;
    }
    if (!g_launch) {
        return;
    }
#ifdef __ANDROID__
    // An intent for the link: market: opens the store app.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::print("url: cannot open %s: %s", url.c_str(), SDL_GetError());
    }
#else
    std::string program = findXdgOpen();
    if (program.empty()) {
        Log::print("url: xdg-open is not on PATH; %s is not opened", url.c_str());
        return;
    }
    // No shell: the link is one argument, whatever characters it holds.
    std::string name = "xdg-open";
    std::string arg = url;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::print("url: cannot start xdg-open for %s (errno %d)", url.c_str(), rc);
        return;
    }
    // Reaped in the background so that no zombie is left and the frame never waits.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
#endif
}

} // namespace engine
