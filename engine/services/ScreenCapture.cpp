#include "engine/services/ScreenCapture.h"

#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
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

namespace {

// The PNG writer does not look at what its writes return, so a full disk would leave a
// cut-off picture that passes for whole. This stream remembers a write that fell short.
struct CheckedFile {
    std::FILE* file = nullptr;
    bool failed = false;
    int error = 0;
};

std::size_t SDLCALL checkedWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    auto* out = static_cast<CheckedFile*>(rw->hidden.unknown.data1);
    std::size_t written = std::fwrite(data, size, count, out->file);
    if (written != count && !out->failed) {
        out->failed = true;
        out->error = errno;
    }
    return written;
}

Sint64 SDLCALL noSize(SDL_RWops*) {
    return -1;
}

Sint64 SDLCALL noSeek(SDL_RWops*, Sint64, int) {
    return -1;
}

std::size_t SDLCALL noRead(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;
}

int SDLCALL freeOnly(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Why path may not be written over, or "" for a regular file or none at all.
std::string refusal(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? "" : std::strerror(errno);
    }
    if (S_ISLNK(st.st_mode)) {
        return "it is a symbolic link";
    }
    if (S_ISDIR(st.st_mode)) {
        return "it is a folder";
    }
    if (!S_ISREG(st.st_mode)) {
        return "it is not a regular file";
    }
    return {};
}

// Writes the PNG to a file made afresh beside path, whose name goes to temp; the reason
// when any part of it did not reach the file.
std::string writePng(SDL_Surface* frame, const std::string& path, std::string& temp) {
    // A new name of our own, so that nothing already lying there is followed or written.
    std::string pattern = path + ".XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return std::strerror(errno);
    }
    temp = pattern;
    ::fchmod(fd, 0644);
    CheckedFile out;
    out.file = ::fdopen(fd, "wb");
    if (!out.file) {
        int error = errno;
        ::close(fd);
        return std::strerror(error);
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        std::fclose(out.file);
        return SDL_GetError();
    }
    rw->size = noSize;
    rw->seek = noSeek;
    rw->read = noRead;
    rw->write = checkedWrite;
    rw->close = freeOnly;
    rw->hidden.unknown.data1 = &out;
    bool encoded = IMG_SavePNG_RW(frame, rw, 1) == 0;
    std::string why = encoded ? "" : SDL_GetError();
    if (std::fflush(out.file) != 0 && !out.failed) {
        out.failed = true;
        out.error = errno;
    }
    if (std::fclose(out.file) != 0 && !out.failed) {
        out.failed = true;
        out.error = errno;
    }
    if (out.failed) {
        return std::strerror(out.error);
    }
    return why;
}

} // namespace

bool ScreenCapture::savePng(SDL_Surface* frame, const std::string& path, std::string* why) {
    std::string temp;
    std::string failed = refusal(path);
    if (failed.empty()) {
        failed = writePng(frame, path, temp);
    }
    if (failed.empty() && std::rename(temp.c_str(), path.c_str()) != 0) {
        failed = std::strerror(errno);
    }
    if (failed.empty()) {
        return true;
    }
    Log::print("capture: cannot write %s: %s", path.c_str(), failed.c_str());
    if (!temp.empty()) {
        std::remove(temp.c_str());
    }
    if (why) {
        *why = failed;
    }
    return false;
}

} // namespace engine
