/*
 * A pair of doubles with small vector arithmetic; the operators give new values, apart from +=,
 * which changes this one.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or offset in 2D; design space unless said otherwise.
struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Exact comparison, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    double length() const { return std::hypot(x, y); }
    // From (1, 2) to (4, 6) the difference is (-3, -4) and the distance 5.
    double distance(Vec2 o) const { return (*this - o).length(); }
};

} // namespace engine
