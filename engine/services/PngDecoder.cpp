/*
 * Decodes one PNG into a new SDL surface, with libpng pulling the bytes through callbacks. load
 * keeps everything that must be freed in one Reading on its stack, and the callbacks reach that
 * Reading through libpng's error and io pointers. A failure while decoding, whether libpng's, a
 * short read or SDL's, jumps back into decode, and load then cleans up.
 */
#include "engine/services/PngDecoder.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

struct Reading {
    explicit Reading(const std::string& p) : path(p) {}
    const std::string& path;
    SDL_RWops* rw = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
    char error[256] = "";
};

void onError(png_structp png, png_const_charp message) {
    auto* r = static_cast<Reading*>(png_get_error_ptr(png));
    std::snprintf(r->error, sizeof r->error, "libpng error: %s", message);
    // libpng requires that an error handler never returns; the text is copied first because
    // message need not outlive the jump.
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message) {
    auto* r = static_cast<Reading*>(png_get_error_ptr(png));
    Log::print("picture %s: libpng warning: %s", r->path.c_str(), message);
}

void readData(png_structp png, png_bytep data, png_size_t size) {
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    if (SDL_RWread(r->rw, data, 1, size) != size) {
        png_error(png, "the file ends early");
    }
}

// Every libpng call, under its setjmp: an error jumps back here, so this function holds
// nothing that needs destroying, and everything it makes is in r for the caller to free.
bool decode(Reading& r) {
    if (setjmp(png_jmpbuf(r.png))) {
        return false;
    }
    png_set_read_fn(r.png, &r, readData);
    png_read_info(r.png, r.info);
    png_set_strip_16(r.png);
    png_set_packing(r.png);
    png_set_expand(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_interlace_handling(r.png);
    // Applies the conversions requested above, so it must come after them and before the channel
    // count is read: a palette picture reports 3 channels, or 4 with transparency.
    png_read_update_info(r.png, r.info);
    const int channels = png_get_channels(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    r.surface = SDL_CreateRGBSurfaceWithFormat(
        0, int(width), int(height), 0, channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!r.surface) {
        png_error(r.png, SDL_GetError());
    }
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        // Stepping by pitch matters because SDL pads rows to 4 bytes: 5 RGB24 pixels take 15
        // bytes, but the next row starts at 16.
        r.rows[y] = static_cast<png_bytep>(r.surface->pixels) + std::size_t(y) * r.surface->pitch;
    }
    // What follows the image data is not read: a damaged chunk after it costs no picture.
    png_read_image(r.png, r.rows.data());
    return true;
}

} // namespace

SDL_Surface* PngDecoder::load(const std::string& path, std::string& why) {
    Reading r(path);
    r.rw = FileUtils::getInstance().open(path);
    if (!r.rw) {
        why = "the file cannot be opened";
        return nullptr;
    }
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    bool decoded = r.info && decode(r);
    if (!decoded) {
        // The text is still empty when libpng's structs could not be made and onError never ran.
        why = r.error[0] ? r.error : "libpng cannot be started";
        SDL_FreeSurface(r.surface);
        r.surface = nullptr;
    }
    png_destroy_read_struct(r.png ? &r.png : nullptr, r.info ? &r.info : nullptr, nullptr);
    SDL_RWclose(r.rw);
    // The caller owns the surface and frees it.
    return r.surface;
}

} // namespace engine
