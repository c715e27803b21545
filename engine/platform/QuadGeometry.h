#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Where a quad's picture lands on the output: the picture's top-left corner and the
// output-space vectors along its rows and down its columns.
struct QuadCorners {
    Vec2 topLeft;
    Vec2 across;
    Vec2 down;

    static QuadCorners of(const Quad& q, const AffineTransform& m) {
        const Rect& d = q.dest;
        // The picture's top row sits at the dest's far y edge: node space runs bottom up.
        Vec2 tl = m.apply(Vec2{d.origin.x, d.origin.y + d.size.height});
        Vec2 tr = m.apply(Vec2{d.origin.x + d.size.width, d.origin.y + d.size.height});
        Vec2 bl = m.apply(Vec2{d.origin.x, d.origin.y});
        return {tl, tr - tl, bl - tl};
    }
};

// The output-space box around a quad's corners.
struct QuadBox {
    double x0, y0, x1, y1;

    static QuadBox of(const QuadCorners& c) {
        Vec2 p[3] = {c.topLeft + c.across, c.topLeft + c.down, c.topLeft + c.across + c.down};
        QuadBox b{c.topLeft.x, c.topLeft.y, c.topLeft.x, c.topLeft.y};
        for (Vec2 v : p) {
            b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
        }
        return b;
    }
    bool outside(double width, double height) const {
        return x1 <= 0 || y1 <= 0 || x0 >= width || y0 >= height;
    }
    bool covers(double width, double height) const {
        return x0 <= 0 && y0 <= 0 && x1 >= width && y1 >= height;
    }
};

// The rectangle SDL is handed for an axis-aligned copy or fill: the box of the corners, in
// float as there. Floats, not doubles holding floats: GCC 12 at -O2 dropped the rounding of
// two such doubles stored side by side.
struct AlignedRect {
    float x, y, w, h;

    static AlignedRect of(const QuadCorners& c) {
        return {float(std::min(c.topLeft.x, c.topLeft.x + c.across.x)),
                float(std::min(c.topLeft.y, c.topLeft.y + c.down.y)), float(std::abs(c.across.x)),
                float(std::abs(c.down.y))};
    }
};

// A turned or mirrored copy as SDL_RenderCopyExF is handed it: the unturned rectangle in
// float, centred where the quad's centre lands, the turn about that centre in degrees
// (clockwise on the output) and the mirrorings. Both renderers take these very numbers, so
// the compositor lands on SDL's pixels.
struct CopyExPlacement {
    float x, y, w, h;
    double angle;
    bool flipX, flipY;

    static CopyExPlacement of(const QuadCorners& c, bool turned) {
        if (!turned) {
            const AlignedRect r = AlignedRect::of(c);
            return {r.x, r.y, r.w, r.h, 0, c.across.x < 0, c.down.y < 0};
        }
        double w = std::sqrt(c.across.x * c.across.x + c.across.y * c.across.y);
        double h = std::sqrt(c.down.x * c.down.x + c.down.y * c.down.y);
        Vec2 mid = c.topLeft + (c.across + c.down) * 0.5;
        // Output y points down, so a picture that keeps its handedness has a positive cross.
        double cross = c.across.x * c.down.y - c.across.y * c.down.x;
        return {float(mid.x - w / 2),
                float(mid.y - h / 2),
                float(w),
                float(h),
                std::atan2(c.across.y, c.across.x) * 180 / std::numbers::pi,
                false,
                cross < 0};
    }
};

} // namespace engine
