#pragma once

#include "engine/core/Status.h"

#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Pictures of the screen. A request is served by the platform once the next complete
// frame has been drawn; the callback then runs in the frame loop.
class ScreenCapture {
public:
    using Callback = std::function<void(bool succeeded, const std::string& fullPath)>;

    static ScreenCapture& getInstance();

    // A relative file name lands in the writable folder.
    void captureNextFrame(const std::string& fileName, Callback done);

    // Platform side.
    bool hasPending() const { return !m_pending.empty(); }
    // Writes the drawn frame for every request made so far and reports each one; a null
    // frame fails them all. Requests made by the callbacks wait for the next frame.
    void fulfil(SDL_Surface* frame);
    void clear() { m_pending.clear(); }

    // Writes a PNG to a new temporary file beside path and renames it into place when
    // whole; a failure, with a log line and no file left behind, when that cannot be done.
    // Only a new file or a regular one is written: a link, a folder or a device at path is
    // left as it is.
    static Status savePng(SDL_Surface* frame, const std::string& path);

private:
    struct Request {
        std::string path;
        Callback done;
    };
    std::vector<Request> m_pending;
};

} // namespace engine
