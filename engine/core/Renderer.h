#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Rect.h"

#include <cstdint>

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive };

// One textured (or, without a texture, solid) rectangle to draw. source is in texture
// pixels with the origin at the picture's top left; dest is in the node's space.
struct Quad {
    const Texture* texture = nullptr;
    Rect source;
    Rect dest;
    AffineTransform toWorld;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    BlendMode blend = BlendMode::Alpha;
    double globalZ = 0;
};

// Takes the quads of one frame in tree order; a backend draws them sorted by global z.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void submit(const Quad& quad) = 0;
};

} // namespace engine
