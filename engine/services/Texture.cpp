/*
 * Makes a texture from the first 24 bytes of a PNG, so that knowing a picture's size costs one
 * short read and no pixel decoding. The full check starts with that same read, which turns away a
 * bad header before the costlier decode, and then compares the two sizes.
 */
#include "engine/services/Texture.h"

#include "engine/services/FileUtils.h"
#include "engine/services/PngDecoder.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

namespace engine {

namespace {
// Atomic, so textures made on different threads still get different ids; counting starts at 1.
std::atomic<std::uint64_t> g_nextId{1};

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
} // namespace

Texture::Texture(std::string key, std::string path, int width, int height)
    : m_key(std::move(key)), m_path(std::move(path)), m_width(width), m_height(height), m_id(g_nextId++) {}

std::shared_ptr<Texture> Texture::fromFile(const std::string& key, const std::string& path) {
    SDL_RWops* rw = FileUtils::getInstance().open(path);
    unsigned char header[24];
    bool read = rw && SDL_RWread(rw, header, sizeof header, 1) == 1;
    if (rw) {
        SDL_RWclose(rw);
    }
    if (!read) {
        return nullptr;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return nullptr;
    }
    // After the 8-byte signature come a 4-byte chunk length and the type at 12, then width at 16
    // and height at 20, high byte first: 00 00 03 C0 gives 960.
    std::uint32_t w = bigEndian(header + 16);
    std::uint32_t h = bigEndian(header + 20);
    // Sides from 1 to 16384 pass, so the casts to int below cannot overflow.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        return nullptr;
    }
    return std::make_shared<Texture>(key, path, int(w), int(h));
}

bool Texture::decodes(const std::string& path) {
    std::shared_ptr<Texture> header = fromFile(path, path);
    if (!header) {
        return false;
    }
    std::string why;
    SDL_Surface* surface = PngDecoder::load(path, why);
    if (!surface) {
        return false;
    }
    // Compared before the surface is freed, since its size cannot be read afterwards.
    bool whole = surface->w == header->getPixelsWide() && surface->h == header->getPixelsHigh();
    SDL_FreeSurface(surface);
    return whole;
}

} // namespace engine
