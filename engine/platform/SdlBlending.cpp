#include "engine/platform/SdlBlending.h"

#include <algorithm>

namespace engine::sdlblend {

namespace {
// x / 255 for x up to 255 * 255, without a division.
inline std::uint32_t div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

inline std::uint32_t pixelAlpha(std::uint32_t s, std::uint32_t d) {
    std::uint32_t a = s >> 24;
    if (a == 0) {
        return d;
    }
    if (a == 255) {
        return s;
    }
    // Each channel's two shares rounded down on their own, over 256; the source's alpha
    // channel counts as full.
    const std::uint32_t inv = 255 - a;
    std::uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * inv) >> 8);
    std::uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * inv) >> 8);
    std::uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * inv) >> 8);
    std::uint32_t da = ((255 * a) >> 8) + (((d >> 24) * inv) >> 8);
    return (da << 24) | (r << 16) | (g << 8) | b;
}

inline std::uint32_t converting(std::uint32_t s, std::uint32_t d) {
    const int a = int(s >> 24);
    if (a == 0) {
        return d;
    }
    auto channel = [&](int shift) {
        int sc = int((s >> shift) & 255), dc = int((d >> shift) & 255);
        return std::uint32_t(dc + (((sc - dc) * a) >> 8)) << shift;
    };
    std::uint32_t da = std::uint32_t(a) + (((d >> 24) * std::uint32_t(255 - a)) >> 8);
    return (da << 24) | channel(16) | channel(8) | channel(0);
}

inline std::uint32_t general(std::uint32_t s, std::uint32_t d, std::uint32_t mod, BlendMode mode) {
    std::uint32_t sa = s >> 24;
    if (mod != 255) {
        sa = sa * mod / 255;
    }
    if (sa == 0) {
        return d;
    }
    std::uint32_t sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    std::uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
    if (mode == BlendMode::Additive) {
        dr = std::min(sr + dr, 255u);
        dg = std::min(sg + dg, 255u);
        db = std::min(sb + db, 255u);
    } else {
        std::uint32_t inv = 255 - sa;
        dr = sr + inv * dr / 255;
        dg = sg + inv * dg / 255;
        db = sb + inv * db / 255;
        da = sa + inv * da / 255;
    }
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}
} // namespace

void row(std::uint32_t* dst, const std::uint32_t* src, const int* columns, int count, BlendMode mode,
         std::uint8_t alpha, Blitter blitter) {
    if (blitter == Blitter::PixelAlpha && mode == BlendMode::Alpha && alpha == 255) {
        for (int i = 0; i < count; ++i) {
            dst[i] = pixelAlpha(src[columns[i]], dst[i]);
        }
        return;
    }
    if (blitter == Blitter::Converting && mode == BlendMode::Alpha && alpha == 255) {
        for (int i = 0; i < count; ++i) {
            dst[i] = converting(src[columns[i]], dst[i]);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        dst[i] = general(src[columns[i]], dst[i], alpha, mode);
    }
}

void fill(std::uint32_t* dst, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
          BlendMode mode) {
    const std::uint32_t pr = div255(r * a), pg = div255(g * a), pb = div255(b * a), inv = 255u - a;
    for (int i = 0; i < count; ++i) {
        std::uint32_t d = dst[i];
        std::uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
        if (mode == BlendMode::Additive) {
            dr = std::min(dr + pr, 255u);
            dg = std::min(dg + pg, 255u);
            db = std::min(db + pb, 255u);
        } else {
            dr = div255(inv * dr) + pr;
            dg = div255(inv * dg) + pg;
            db = div255(inv * db) + pb;
            da = div255(inv * da) + a;
        }
        dst[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
}

} // namespace engine::sdlblend
