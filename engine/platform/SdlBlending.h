#pragma once

#include "engine/core/Renderer.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// Blending of straight-alpha ARGB8888 rows onto an opaque output, rounded as SDL's software
// blitters round it, so that the compositor's see-through pictures land on the same pixels
// as SDL's. pixman blends premultiplied pixels exactly and so ends up to 3 levels away
// from SDL per layer, more over several.
namespace sdlblend {

// The colour and alpha a blit multiplies a picture by; all 255 leaves it as it is.
struct Modulation {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool tinted() const { return (r & g & b) != 255; }
};

// The blitter an SDL blit takes for per-pixel alpha: its SIMD one when the picture has the
// output's format (each share over 256, rounded down), its converting one otherwise (the
// step towards the source over 256, rounded down); or the general one for faded, tinted and
// scaled blits (over 255, the colour and alpha multiplied in first). A picture without an
// alpha channel faded takes SDL's surface-alpha blitter (the step towards it over 256).
// Replace is a blit without blending: the pixels written as they are, tinted.
enum class Blitter { PixelAlpha, Converting, SurfaceAlpha, General, Replace };

// dst[i] takes src[columns[i]] for i in 0..count; src[i] without columns.
void row(std::uint32_t* dst, const std::uint32_t* src, const int* columns, int count, BlendMode mode,
         Modulation mod, Blitter blitter);

// row() with every source pixel s: a picture of one colour and alpha stretched out.
void sameRow(std::uint32_t* dst, std::uint32_t s, int count, BlendMode mode, Modulation mod, Blitter blitter);

// A solid colour over count pixels, as SDL's blended rectangle fill does it.
void fill(std::uint32_t* dst, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
          BlendMode mode);

// A corner of a textured triangle as SDL's software renderer takes it: whole output
// pixels and whole texels.
struct Corner {
    int x, y;
    int u, v;
};

// Narrows [from, to] to the k for which v + k * step lies in [lo, hi].
inline void narrow(std::int64_t& from, std::int64_t& to, std::int64_t v, std::int64_t step, std::int64_t lo,
                   std::int64_t hi) {
    auto floorDiv = [](std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); };
    if (step > 0) {
        from = std::max(from, -floorDiv(v - lo, step));
        to = std::min(to, floorDiv(hi - v, step));
    } else if (step < 0) {
        from = std::max(from, -floorDiv(hi - v, -step));
        to = std::min(to, floorDiv(v - lo, -step));
    } else if (v < lo || v > hi) {
        to = from - 1;
    }
}

// The texels from u0, v0 to u1, v1 (not included) outside which a picture is wholly clear.
struct TexelBox {
    int u0, v0, u1, v1;
};

// One textured triangle, rasterised and sampled as SDL's software renderer does it (pixel
// centres, the top-left rule, texels by barycentric weights rounded down) and blended by
// its general blitter, with the colour and alpha multiplied in. out is an ARGB8888 image
// width pixels wide, pitch in pixels, of which rows top to bottom (not included) are drawn;
// src holds the picture's straight ARGB8888 rows. Pixels whose texels lie outside visible
// are left as they are, as blending a clear texel leaves them. texels has room for width
// offsets.
void triangle(std::uint32_t* out, int pitch, int width, int top, int bottom, const std::uint32_t* src,
              int srcPitch, Corner c0, Corner c1, Corner c2, Modulation mod, BlendMode mode, TexelBox visible,
              int* texels);

} // namespace sdlblend
} // namespace engine
