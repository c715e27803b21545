#pragma once

#include "engine/core/Status.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// PNG files of 8-bit RGBA pictures, made from rows of B, G, R, A bytes. The image data is
// one zlib stream whose horizontal strips are deflated side by side on threads, each in its
// own IDAT chunk: a photo is written inside one frame, and one core deflates a full frame
// in about 9 ms.
class PngEncoder {
public:
    using Sink = std::function<void(const std::uint8_t* data, std::size_t size)>;

    struct Picture {
        const std::uint8_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        std::size_t pitch = 0; // bytes from one row to the next
    };

    // Hands the whole file to write, piece by piece in order, once every strip is deflated;
    // a failure, with nothing written, when the file cannot be made.
    static Status encode(const Picture& picture, const Sink& write);
};

} // namespace engine
