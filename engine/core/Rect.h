#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <algorithm>

namespace engine {

// Axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr double minX() const { return origin.x; }
    constexpr double minY() const { return origin.y; }
    constexpr double maxX() const { return origin.x + size.width; }
    constexpr double maxY() const { return origin.y + size.height; }
    constexpr double midX() const { return origin.x + size.width / 2; }
    constexpr double midY() const { return origin.y + size.height / 2; }
    constexpr Vec2 center() const { return {midX(), midY()}; }

    // Edges count as inside, so a touch on the border of a button hits it; a box without
    // width or height (a button scaled to 0) holds no point, not even its own centre.
    constexpr bool containsPoint(Vec2 p) const {
        return size.width > 0 && size.height > 0 && p.x >= minX() && p.x <= maxX() && p.y >= minY() &&
               p.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
