#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// PNG files decoded through libpng into SDL surfaces of 8 bits a channel: RGB24 for a
// picture without alpha, RGBA32 with it (a palette, grey levels and a transparent colour
// are expanded). libpng's warnings go to the engine's log with the file's name, not to
// standard error.
class PngDecoder {
public:
    // The picture of the file at path, read through FileUtils::open; null, with libpng's or
    // the reader's reason in why, when it cannot be decoded.
    static SDL_Surface* load(const std::string& path, std::string& why);
};

} // namespace engine
