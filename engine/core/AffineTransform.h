/*
 * Builds, combines, inverts and applies 2D transforms held as six numbers. Products read right to
 * left: translation(10, 0) * scaling(2, 2) takes (1, 1) to (12, 2), while the reverse order takes
 * it to (22, 2).
 */
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

#include <cmath>
#include <numbers>

namespace engine {

// 2D affine transform [a c tx; b d ty; 0 0 1], applied to column vectors.
struct AffineTransform {
    // (a, b) is where the x unit vector lands and (c, d) where the y unit vector lands. The
    // defaults form the identity, which identity() relies on.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn clockwise on screen (y points up).
    static AffineTransform rotation(double degrees) {
        // The negated angle makes the turn clockwise: 90 degrees takes (1, 0) to (0, -1), up to
        // rounding.
        double r = -degrees * std::numbers::pi / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // (*this) * o: o is applied first.
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    AffineTransform inverse() const {
        double det = a * d - b * c;
        // A transform that flattens the plane, such as scaling(0, 1), has no inverse, so callers
        // get the identity instead of a division by zero.
        if (det == 0) {
            return identity();
        }
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // Smallest axis-aligned rectangle holding the transformed rectangle.
    Rect apply(const Rect& r) const {
        // All four corners are needed, since a turn can make a different one the extreme. A 2 x 1
        // rectangle at the origin turned by 90 degrees becomes origin (0, -2), size 1 x 2.
        Vec2 p[4] = {apply(r.origin), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    constexpr bool operator==(const AffineTransform&) const = default;
};

} // namespace engine
