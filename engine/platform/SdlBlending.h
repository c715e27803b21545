#pragma once

#include "engine/core/Renderer.h"

#include <cstdint>

namespace engine {

// Blending of straight-alpha ARGB8888 rows onto an opaque output, rounded as SDL's software
// blitters round it, so that the compositor's see-through pictures land on the same pixels
// as SDL's. pixman blends premultiplied pixels exactly and so ends up to 3 levels away
// from SDL per layer, more over several.
namespace sdlblend {

// The blitter an SDL blit takes for per-pixel alpha: its SIMD one when the picture has the
// output's format (each share over 256, rounded down), its converting one otherwise (the
// step towards the source over 256, rounded down); or the general one for faded and scaled
// blits (over 255, the source's alpha multiplied in first).
enum class Blitter { PixelAlpha, Converting, General };

// dst[i] takes src[columns[i]] for i in 0..count; src[i] without columns.
void row(std::uint32_t* dst, const std::uint32_t* src, const int* columns, int count, BlendMode mode,
         std::uint8_t alpha, Blitter blitter);

// A solid colour over count pixels, as SDL's blended rectangle fill does it.
void fill(std::uint32_t* dst, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
          BlendMode mode);

} // namespace sdlblend
} // namespace engine
