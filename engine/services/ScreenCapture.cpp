#include "engine/services/ScreenCapture.h"

#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstddef>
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

// A write that fell short is remembered, so that a full disk never leaves a cut-off
// picture that passes for whole.
struct CheckedFile {
    std::FILE* file = nullptr;
    bool failed = false;
    int error = 0;
};

void checkedWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<CheckedFile*>(png_get_io_ptr(png));
    if (!out->failed && std::fwrite(data, 1, size, out->file) != size) {
        out->failed = true;
        out->error = errno;
    }
}

void noFlush(png_structp) {}

struct PngError {
    char text[160] = "";
};

[[noreturn]] void pngFailed(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Rows of B, G, R, A bytes as RGBA. The fastest deflate level with unfiltered rows: a
// photo is written inside one frame, about four times quicker than the default level,
// and the file comes out no larger for the game's flat colours. Nothing with a destructor
// lives here, as libpng leaves by longjmp.
bool encodePng(const SDL_Surface* frame, CheckedFile* out, PngError* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, pngFailed, pngWarning);
    if (!png) {
        std::snprintf(error->text, sizeof error->text, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(error->text, sizeof error->text, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, checkedWrite, noFlush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(frame->w), png_uint_32(frame->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    for (int y = 0; y < frame->h; ++y) {
        png_write_row(png, static_cast<png_const_bytep>(frame->pixels) + std::ptrdiff_t(y) * frame->pitch);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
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
    // The encoder takes B, G, R, A bytes; the platforms' frames already are.
    SDL_Surface* converted = nullptr;
    if (frame->format->format != SDL_PIXELFORMAT_BGRA32) {
        converted = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_BGRA32, 0);
        if (!converted) {
            std::fclose(out.file);
            return SDL_GetError();
        }
    }
    PngError error;
    bool encoded = encodePng(converted ? converted : frame, &out, &error);
    SDL_FreeSurface(converted);
    std::string why = encoded ? "" : error.text;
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
