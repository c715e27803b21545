#include "engine/services/ScreenCapture.h"

#include "engine/core/Status.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/PngEncoder.h"

#include <SDL.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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
        bool ok = frame && savePng(frame, r.path).ok();
        if (!frame) {
            Log::print("capture: no frame to write to %s", r.path.c_str());
        }
        EventLog::getInstance().emit("capture", {{"path", r.path}, {"ok", ok}});
        if (r.done) {
            r.done(ok, r.path);
        }
    }
}

namespace {

// A write that fell short is remembered, so that a full disk never leaves a cut-off
// picture that passes for whole.
struct CheckedFile {
    std::FILE* file = nullptr;
    bool failed = false;
    int error = 0;

    void write(const std::uint8_t* data, std::size_t size) {
        if (!failed && std::fwrite(data, 1, size, file) != size) {
            failed = true;
            error = errno;
        }
    }
};

// Writes the PNG to a file made afresh beside path, whose name goes to temp; a failure
// when any part of it did not reach the file.
Status writePng(SDL_Surface* frame, const std::string& path, std::string& temp) {
    // A new name of our own, so that nothing already lying there is followed or written.
    std::string pattern = path + ".XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return Status::failure(std::strerror(errno));
    }
    temp = pattern;
    ::fchmod(fd, 0644);
    CheckedFile out;
    out.file = ::fdopen(fd, "wb");
    if (!out.file) {
        int error = errno;
        ::close(fd);
        return Status::failure(std::strerror(error));
    }
    // The encoder takes B, G, R, A bytes; the platforms' frames already are.
    SDL_Surface* converted = nullptr;
    if (frame->format->format != SDL_PIXELFORMAT_BGRA32) {
        converted = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_BGRA32, 0);
        if (!converted) {
            std::fclose(out.file);
            return Status::failure(SDL_GetError());
        }
    }
    const SDL_Surface* bgra = converted ? converted : frame;
    Status encoded =
        PngEncoder::encode({.pixels = static_cast<const std::uint8_t*>(bgra->pixels),
                            .width = bgra->w,
                            .height = bgra->h,
                            .pitch = std::size_t(bgra->pitch)},
                           [&out](const std::uint8_t* data, std::size_t size) { out.write(data, size); });
    SDL_FreeSurface(converted);
    if (std::fflush(out.file) != 0 && !out.failed) {
        out.failed = true;
        out.error = errno;
    }
    if (std::fclose(out.file) != 0 && !out.failed) {
        out.failed = true;
        out.error = errno;
    }
    if (out.failed) {
        return Status::failure(std::strerror(out.error));
    }
    return encoded;
}

} // namespace

Status ScreenCapture::savePng(SDL_Surface* frame, const std::string& path) {
    std::string temp;
    Status written = FileUtils::checkWritable(path);
    if (written) {
        written = writePng(frame, path, temp);
    }
    if (written && std::rename(temp.c_str(), path.c_str()) != 0) {
        written = Status::failure(std::strerror(errno));
    }
    if (written) {
        return written;
    }
    Log::print("capture: cannot write %s: %s", path.c_str(), written.message().c_str());
    if (!temp.empty()) {
        std::remove(temp.c_str());
    }
    return written;
}

} // namespace engine
