#include "engine/services/ScreenCapture.h"

#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

ScreenCapture& ScreenCapture::getInstance() {
    static ScreenCapture* instance = new ScreenCapture();
    return *instance;
}

void ScreenCapture::captureNextFrame(const std::string& fileName, Callback done) {
    std::string path = !fileName.empty() && fileName[0] == '/'
                           ? fileName
                           : FileUtils::getInstance().getWritablePath() + fileName;
    m_pending.push_back({std::move(path), std::move(done)});
}

void ScreenCapture::fulfil(SDL_Surface* frame) {
    std::vector<Request> batch;
    batch.swap(m_pending);
    for (Request& r : batch) {
        bool ok = frame && savePng(frame, r.path);
        if (!frame) {
            Log::print("capture: no frame to write to %s", r.path.c_str());
        }
        EventLog::getInstance().emit("capture", {{"path", r.path}, {"ok", ok}});
        if (r.done) {
            r.done(ok, r.path);
        }
    }
}

bool ScreenCapture::savePng(SDL_Surface* frame, const std::string& path) {
    std::string temp = path + ".tmp";
    if (IMG_SavePNG(frame, temp.c_str()) != 0) {
        Log::print("capture: cannot write %s: %s", path.c_str(), SDL_GetError());
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::print("capture: cannot write %s: %s", path.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace engine
