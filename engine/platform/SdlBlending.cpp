#include "engine/platform/SdlBlending.h"

#include <algorithm>

// Four pixels at a time by SSE2's operations: x86's own, or NEON's through SIMDe, which
// gives each operation's exact result. Elsewhere (armhf without NEON) the one-pixel forms
// do it all, to the same pixels.
#if defined(__SSE2__)
#include <emmintrin.h>
#define DAWN_FOUR_PIXELS 1
#elif defined(__ARM_NEON)
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/sse2.h>
#define DAWN_FOUR_PIXELS 1
#endif

namespace engine::sdlblend {

namespace {
// x / 255 for x up to 255 * 255, without a division.
inline std::uint32_t div255(std::uint32_t x) {
    // At the top, x = 65025, the sum is 65280, which still fits 16 bits, so Lanes::div255 can use
    // the same form. 65280 >> 8 gives 255, while x = 254 gives 0: the result rounds down.
    return (x + 1 + (x >> 8)) >> 8;
}

inline std::uint32_t pixelAlpha(std::uint32_t s, std::uint32_t d) {
    std::uint32_t a = s >> 24;
    // Both ends need their own exits: at alpha 255 the formula would turn a source of 255 into
    // 254, and at alpha 0 it would darken the destination.
    if (a == 0) {
        return d;
    }
    if (a == 255) {
        return s;
    }
    // Each channel's two shares rounded down on their own, over 256; the source's alpha
    // channel counts as full.
    const std::uint32_t inv = 255 - a;
    // White over white at a = 128 gives 127 + 126 = 253, not 255, and an opaque destination's
    // alpha drops the same way. pixelAlpha4 has to lose the same levels.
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
    if (a == 255) {
        return s;
    }
    auto channel = [&](int shift) {
        int sc = int((s >> shift) & 255), dc = int((d >> shift) & 255);
        // The shift rounds a negative step downwards: from 255 towards 0 at a = 128 it is -32640
        // >> 8 = -128, giving 127, where a division would give 128.
        return std::uint32_t(dc + (((sc - dc) * a) >> 8)) << shift;
    };
    std::uint32_t da = std::uint32_t(a) + (((d >> 24) * std::uint32_t(255 - a)) >> 8);
    return (da << 24) | channel(16) | channel(8) | channel(0);
}

// Here a is the fade of the whole picture, and the alpha byte of s is not looked at. Even a = 255
// stops short of the source: 255 over 0 gives 65025 >> 8 = 254.
inline std::uint32_t surfaceAlpha(std::uint32_t s, std::uint32_t d, int a) {
    auto channel = [&](int shift) {
        int sc = int((s >> shift) & 255), dc = int((d >> shift) & 255);
        return std::uint32_t(dc + (((sc - dc) * a) >> 8)) << shift;
    };
    return 0xff000000u | channel(16) | channel(8) | channel(0);
}

inline std::uint32_t tint(std::uint32_t s, Modulation m) {
    return (s & 0xff000000u) | ((((s >> 16) & 255) * m.r / 255) << 16) |
           ((((s >> 8) & 255) * m.g / 255) << 8) | ((s & 255) * m.b / 255);
}

inline std::uint32_t general(std::uint32_t s, std::uint32_t d, Modulation m, BlendMode mode) {
    std::uint32_t sa = s >> 24;
    if (m.a != 255) {
        sa = sa * m.a / 255;
    }
    if (sa == 0) {
        return d;
    }
    if (m.tinted()) {
        s = tint(s, m);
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

#ifdef DAWN_FOUR_PIXELS
// Four pixels at a time, two to a register in 16-bit lanes (blue, green, red, alpha),
// with the same roundings as the one-pixel forms above.
struct Lanes {
    __m128i zero = _mm_setzero_si128();
    __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i full = _mm_set1_epi16(255);
    __m128i one = _mm_set1_epi16(1);

    __m128i lo(__m128i v) const { return _mm_unpacklo_epi8(v, zero); }
    __m128i hi(__m128i v) const { return _mm_unpackhi_epi8(v, zero); }
    // Each pixel's alpha in all four of its lanes.
    static __m128i spread(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff); }
    // The alpha lane set to 255.
    __m128i fullAlpha(__m128i v) const {
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, v), _mm_and_si128(alphaLanes, full));
    }
    // x / 255 for x up to 255 * 255.
    __m128i div255(__m128i x) const {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    }
    static __m128i select(__m128i mask, __m128i a, __m128i b) {
        return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
    }
};

// SDL's per-pixel alpha blitters pass a see-through pixel by and copy a solid one.
inline __m128i keepEnds(__m128i s, __m128i d, __m128i blended) {
    // Stands in for the early returns of pixelAlpha() and converting(): the four pixels are
    // blended regardless, then the ends are put back pixel by pixel.
    __m128i a = _mm_srli_epi32(s, 24);
    __m128i none = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    __m128i solid = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    return Lanes::select(none, d, Lanes::select(solid, s, blended));
}

inline __m128i pixelAlpha4(const Lanes& l, __m128i s, __m128i d) {
    auto half = [&](__m128i s16, __m128i d16) {
        // The products reach 65025 at most, so the low 16 bits hold them whole and the unsigned
        // shift is right.
        __m128i a = Lanes::spread(s16);
        __m128i inv = _mm_sub_epi16(l.full, a);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(l.fullAlpha(s16), a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, inv), 8));
    };
    __m128i blended = _mm_packus_epi16(half(l.lo(s), l.lo(d)), half(l.hi(s), l.hi(d)));
    return keepEnds(s, d, blended);
}

inline __m128i converting4(const Lanes& l, __m128i s, __m128i d) {
    auto half = [&](__m128i s16, __m128i d16) {
        __m128i a = Lanes::spread(s16);
        // d + (s - d) * a / 256 rounded down, kept unsigned as (d * (256 - a) + s * a) / 256.
        __m128i colour =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(256), a)),
                                         _mm_mullo_epi16(s16, a)),
                           8);
        __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(l.full, a)), 8));
        return Lanes::select(l.alphaLanes, alpha, colour);
    };
    __m128i blended = _mm_packus_epi16(half(l.lo(s), l.lo(d)), half(l.hi(s), l.hi(d)));
    return keepEnds(s, d, blended);
}

// colour holds the tint in the colour lanes and 255 in the alpha ones.
inline __m128i general4(const Lanes& l, __m128i s, __m128i d, __m128i mod, __m128i colour, bool tinted,
                        bool additive) {
    // Faded alphas of 0 need no exit here: sc becomes 0 and d * 255 / 255 gives the destination
    // back.
    auto half = [&](__m128i s16, __m128i d16) {
        __m128i a = l.div255(_mm_mullo_epi16(Lanes::spread(s16), mod));
        if (tinted) {
            s16 = l.div255(_mm_mullo_epi16(s16, colour));
        }
        // Premultiplied; the alpha lane becomes the faded alpha itself.
        __m128i sc = l.div255(_mm_mullo_epi16(l.fullAlpha(s16), a));
        if (additive) {
            // Clearing the alpha lane makes the byte add below leave the destination's alpha
            // alone; that add saturates at 255, as std::min does in general().
            return _mm_andnot_si128(l.alphaLanes, sc);
        }
        return _mm_add_epi16(sc, l.div255(_mm_mullo_epi16(d16, _mm_sub_epi16(l.full, a))));
    };
    __m128i out = _mm_packus_epi16(half(l.lo(s), l.lo(d)), half(l.hi(s), l.hi(d)));
    return additive ? _mm_adds_epu8(out, d) : out;
}

// d + (s - d) * alpha / 256 rounded down for each colour, the output solid.
inline __m128i surfaceAlpha4(const Lanes& l, __m128i s, __m128i d, __m128i alpha) {
    // Weights adding up to 256 keep the sum within 255 * 256 = 65280, so no lane overflows or goes
    // negative.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
    auto half = [&](__m128i s16, __m128i d16) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d16, keep), _mm_mullo_epi16(s16, alpha)), 8);
    };
    __m128i out = _mm_packus_epi16(half(l.lo(s), l.lo(d)), half(l.hi(s), l.hi(d)));
    return _mm_or_si128(out, _mm_set1_epi32(int(0xff000000u)));
}

inline __m128i tint4(const Lanes& l, __m128i s, __m128i colour) {
    return _mm_packus_epi16(l.div255(_mm_mullo_epi16(l.lo(s), colour)),
                            l.div255(_mm_mullo_epi16(l.hi(s), colour)));
}
#endif

// The blitter SDL takes: the general one for faded, tinted and additive blits, but for a
// replacing one and a faded picture without alpha.
inline Blitter blitterFor(Blitter blitter, BlendMode mode, Modulation mod) {
    const bool tinted = mod.tinted();
    const bool plain = mode == BlendMode::Alpha && mod.a == 255 && !tinted;
    const bool faded = blitter == Blitter::SurfaceAlpha && mode == BlendMode::Alpha && !tinted;
    return blitter == Blitter::Replace || faded || plain ? blitter : Blitter::General;
}

// One pixel by that blitter.
inline std::uint32_t blend(Blitter kind, std::uint32_t s, std::uint32_t d, Modulation mod, BlendMode mode) {
    return kind == Blitter::Replace        ? (mod.tinted() ? tint(s, mod) : s)
           : kind == Blitter::SurfaceAlpha ? surfaceAlpha(s, d, mod.a)
           : kind == Blitter::PixelAlpha   ? pixelAlpha(s, d)
           : kind == Blitter::Converting   ? converting(s, d)
                                           : general(s, d, mod, mode);
}
} // namespace

void row(std::uint32_t* dst, const std::uint32_t* src, const int* columns, int count, BlendMode mode,
         Modulation mod, Blitter blitter) {
    const Blitter kind = blitterFor(blitter, mode, mod);
    int i = 0;
#ifdef DAWN_FOUR_PIXELS
    const bool tinted = mod.tinted();
    const bool plain = mode == BlendMode::Alpha && mod.a == 255 && !tinted;
    // Wholly solid pixels replace what is under them, wholly clear ones leave it.
    const bool solidCopies = plain && kind != Blitter::SurfaceAlpha;
    const Lanes l;
    const __m128i alpha = _mm_set1_epi16(mod.a);
    const __m128i colour = _mm_set_epi16(255, mod.r, mod.g, mod.b, 255, mod.r, mod.g, mod.b);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        __m128i s = columns ? _mm_set_epi32(int(src[columns[i + 3]]), int(src[columns[i + 2]]),
                                            int(src[columns[i + 1]]), int(src[columns[i]]))
                            : _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* at = reinterpret_cast<__m128i*>(dst + i);
        if (kind == Blitter::Replace) {
            _mm_storeu_si128(at, tinted ? tint4(l, s, colour) : s);
            continue;
        }
        if (kind == Blitter::SurfaceAlpha) {
            _mm_storeu_si128(at, surfaceAlpha4(l, s, _mm_loadu_si128(at), alpha));
            continue;
        }
        // Most of a sprite is wholly clear or wholly solid.
        __m128i a = _mm_srli_epi32(s, 24);
        int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
        if (clear == 0xffff) {
            continue;
        }
        if (solidCopies && _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xffff) {
            _mm_storeu_si128(at, s);
            continue;
        }
        __m128i d = _mm_loadu_si128(at);
        __m128i out = kind == Blitter::PixelAlpha ? pixelAlpha4(l, s, d)
                      : kind == Blitter::Converting
                          ? converting4(l, s, d)
                          : general4(l, s, d, alpha, colour, tinted, mode == BlendMode::Additive);
        _mm_storeu_si128(at, out);
    }
#endif
    for (; i < count; ++i) {
        dst[i] = blend(kind, columns ? src[columns[i]] : src[i], dst[i], mod, mode);
    }
}

void sameRow(std::uint32_t* dst, std::uint32_t s, int count, BlendMode mode, Modulation mod,
             Blitter blitter) {
    const Blitter kind = blitterFor(blitter, mode, mod);
    int i = 0;
#ifdef DAWN_FOUR_PIXELS
    const bool tinted = mod.tinted();
    const bool plain = mode == BlendMode::Alpha && mod.a == 255 && !tinted;
    // As row() does it, with the source's share worked out once for the whole row.
    const Lanes l;
    const __m128i alpha = _mm_set1_epi16(mod.a);
    const __m128i colour = _mm_set_epi16(255, mod.r, mod.g, mod.b, 255, mod.r, mod.g, mod.b);
    const __m128i s4 = _mm_set1_epi32(int(s));
    auto each = [&](auto blend) {
        for (; i + 4 <= count; i += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(dst + i);
            _mm_storeu_si128(at, blend(_mm_loadu_si128(at)));
        }
    };
    const bool clear = (s >> 24) == 0, solid = (s >> 24) == 255;
    if (kind == Blitter::Replace) {
        const __m128i out = tinted ? tint4(l, s4, colour) : s4;
        each([&](__m128i) { return out; });
    } else if (kind == Blitter::SurfaceAlpha) {
        each([&](__m128i d) { return surfaceAlpha4(l, s4, d, alpha); });
    } else if (clear) {
        return;
    } else if (plain && solid) {
        each([&](__m128i) { return s4; });
    } else if (kind == Blitter::PixelAlpha) {
        each([&](__m128i d) { return pixelAlpha4(l, s4, d); });
    } else if (kind == Blitter::Converting) {
        each([&](__m128i d) { return converting4(l, s4, d); });
    } else {
        const bool additive = mode == BlendMode::Additive;
        each([&](__m128i d) { return general4(l, s4, d, alpha, colour, tinted, additive); });
    }
#endif
    for (; i < count; ++i) {
        dst[i] = blend(kind, s, dst[i], mod, mode);
    }
}

void fill(std::uint32_t* dst, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
          BlendMode mode) {
    const std::uint32_t pr = div255(r * a), pg = div255(g * a), pb = div255(b * a), inv = 255u - a;
    int i = 0;
#ifdef DAWN_FOUR_PIXELS
    const Lanes l;
    const bool additive = mode == BlendMode::Additive;
    // The premultiplied colour as one pixel: alpha a when blended, nothing added when additive.
    const __m128i colour =
        _mm_set1_epi32(int(((additive ? 0u : std::uint32_t(a)) << 24) | (pr << 16) | (pg << 8) | pb));
    const __m128i keep = _mm_set1_epi16(std::int16_t(inv));
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(dst + i);
        __m128i d = _mm_loadu_si128(at);
        __m128i out;
        if (additive) {
            out = _mm_adds_epu8(d, colour);
        } else {
            __m128i kept = _mm_packus_epi16(l.div255(_mm_mullo_epi16(l.lo(d), keep)),
                                            l.div255(_mm_mullo_epi16(l.hi(d), keep)));
            out = _mm_add_epi8(kept, colour);
        }
        _mm_storeu_si128(at, out);
    }
#endif
    for (; i < count; ++i) {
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

namespace {
// Twice the signed area of a, b, p: positive when p lies to the right of a to b (y down).
inline std::int64_t cross(int ax, int ay, int bx, int by, int px, int py) {
    return std::int64_t(bx - ax) * (py - ay) - std::int64_t(by - ay) * (px - ax);
}

// Whether the edge a to b is a top or left one, whose pixels the triangle keeps.
inline bool topLeft(int ax, int ay, int bx, int by, bool clockwise) {
    // With y down, a clockwise triangle runs rightwards along a flat top and upwards along its
    // left side; the other winding runs the opposite way. A pixel centre on an edge shared by two
    // adjoining triangles thus goes to one of them.
    if (clockwise) {
        return (ay == by && ax < bx) || by < ay;
    }
    return (ay == by && bx < ax) || ay < by;
}

inline std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    // Division in C++ drops towards zero, so negatives are rounded by hand: -7 over 2 gives -((7 +
    // 1) / 2) = -4, not -3. d has to be positive.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// floor(n / d) for d > 0, stepped along without dividing again. The remainder is kept less
// d, below zero until it carries, so that the loop's chain through it is an add and a
// conditional move: where it carries is as good as random, so no branch.
struct Stepper {
    std::int64_t q, r, dq, dr, d;
    Stepper(std::int64_t n, std::int64_t step, std::int64_t div)
        : q(floorDiv(n, div)), r(n - q * div - div), dq(floorDiv(step, div)), dr(step - dq * div), d(div) {}
    void next() {
        const std::int64_t s = r + dr;
        q += dq + std::int64_t(s >= 0);
        r = s >= 0 ? s - d : s;
    }
};

} // namespace

void triangle(std::uint32_t* out, int pitch, int width, int top, int bottom, const std::uint32_t* src,
              int srcPitch, Corner c0, Corner c1, Corner c2, Modulation mod, BlendMode mode, TexelBox visible,
              int* texels) {
    if (visible.u0 >= visible.u1 || visible.v0 >= visible.v1) {
        return;
    }
    // Half-pixel fixed point, as SDL's.
    const int x0 = c0.x * 2, y0 = c0.y * 2, x1 = c1.x * 2, y1 = c1.y * 2, x2 = c2.x * 2, y2 = c2.y * 2;
    std::int64_t area = cross(x0, y0, x1, y1, x2, y2);
    if (area == 0) {
        return;
    }
    int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    int bx0 = minX >> 1, by0 = minY >> 1;
    int bx1 = bx0 + ((maxX - minX) >> 1), by1 = by0 + ((maxY - minY) >> 1);
    bx0 = std::max(bx0, 0);
    by0 = std::max(by0, top);
    bx1 = std::min(bx1, width);
    by1 = std::min(by1, bottom);
    if (bx0 >= bx1 || by0 >= by1) {
        return;
    }
    // Texel corners on the far edges step back inside: weights reach those edges.
    int maxU = std::max({c0.u, c1.u, c2.u}), maxV = std::max({c0.v, c1.v, c2.v});
    bool wide = maxU > std::min({c0.u, c1.u, c2.u}), tall = maxV > std::min({c0.v, c1.v, c2.v});
    for (Corner* c : {&c0, &c1, &c2}) {
        c->u -= wide && c->u == maxU ? 1 : 0;
        c->v -= tall && c->v == maxV ? 1 : 0;
    }
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area = std::abs(area);
    // Weight steps per pixel along x and y, in fixed point.
    const std::int64_t w0dx = sign * (y1 - y2) * 2, w1dx = sign * (y2 - y0) * 2, w2dx = sign * (y0 - y1) * 2;
    const std::int64_t w0dy = sign * (x2 - x1) * 2, w1dy = sign * (x0 - x2) * 2, w2dy = sign * (x1 - x0) * 2;
    const int px = bx0 * 2 + 1, py = by0 * 2 + 1;
    std::int64_t w0row = sign * cross(x1, y1, x2, y2, px, py);
    std::int64_t w1row = sign * cross(x2, y2, x0, y0, px, py);
    std::int64_t w2row = sign * cross(x0, y0, x1, y1, px, py);
    const std::int64_t bias0 = topLeft(x1, y1, x2, y2, clockwise) ? 0 : -1;
    const std::int64_t bias1 = topLeft(x2, y2, x0, y0, clockwise) ? 0 : -1;
    const std::int64_t bias2 = topLeft(x0, y0, x1, y1, clockwise) ? 0 : -1;
    const std::int64_t su0 = c0.u - c2.u, su1 = c1.u - c2.u, sv0 = c0.v - c2.v, sv1 = c1.v - c2.v;
    const std::int64_t last = bx1 - bx0 - 1;
    for (int y = by0; y < by1; ++y) {
        // The row's span inside all three edges, from the weights at its left end.
        std::int64_t from = 0, to = last;
        auto within = [&](std::int64_t w, std::int64_t step, std::int64_t bias) {
            std::int64_t need = -bias - w; // step * k >= need
            if (step > 0) {
                from = std::max(from, floorDiv(need + step - 1, step));
            } else if (step < 0) {
                to = std::min(to, floorDiv(-need, -step));
            } else if (need > 0) {
                to = -1;
            }
        };
        within(w0row, w0dx, bias0);
        within(w1row, w1dx, bias1);
        within(w2row, w2dx, bias2);
        // Texel numerators at the row's left end and their steps: the texel is the
        // numerator over the area, rounded down. Where it falls outside the visible box the
        // pixel stays as it is.
        const std::int64_t nu = w0row * su0 + w1row * su1 + std::int64_t(c2.u) * area;
        const std::int64_t nv = w0row * sv0 + w1row * sv1 + std::int64_t(c2.v) * area;
        const std::int64_t du = w0dx * su0 + w1dx * su1, dv = w0dx * sv0 + w1dx * sv1;
        if (from <= to) {
            narrow(from, to, nu, du, visible.u0 * area, visible.u1 * area - 1);
            narrow(from, to, nv, dv, visible.v0 * area, visible.v1 * area - 1);
        }
        if (from <= to) {
            Stepper u(nu + from * du, du, area);
            Stepper v(nv + from * dv, dv, area);
            const int count = int(to - from + 1);
            for (int k = 0; k < count; ++k) {
                texels[k] = int(v.q * srcPitch + u.q);
                u.next();
                v.next();
            }
            // SDL blends a triangle's texels with its general blitter, solid ones copied.
            row(out + std::size_t(y) * pitch + bx0 + from, src, texels, count, mode, mod, Blitter::General);
        }
        w0row += w0dy;
        w1row += w1dy;
        w2row += w2dy;
    }
}

} // namespace engine::sdlblend
