#pragma once

#include <string>

namespace engine {

// Links the game opens (store pages, the maker's site). Each is an event; on the desktop
// it is also handed to xdg-open.
class UrlOpener {
public:
    // Only http:, https: and market: links are launched; others get a log line.
    static void open(const std::string& url);
    // Off by default, so that tests and headless runs launch nothing.
    static void setLaunchExternal(bool launch);
};

} // namespace engine
