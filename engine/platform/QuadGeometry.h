#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Renderer.h"

#include <algorithm>
#include <cmath>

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

} // namespace engine
