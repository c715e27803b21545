/*
 * Reshapes linear progress into eased progress. In forms start gently, Out forms end gently, and
 * InOut forms do both, meeting at 0.5 halfway. The back and elastic curves leave [0, 1] on the
 * way, so whatever takes the result must accept values outside it. The functions keep no state, so
 * one curve can serve many actions.
 */
#pragma once

#include <cmath>
#include <numbers>

// Easing curves: pure functions of progress t in [0, 1], each exactly 0 at 0 and 1 at 1.
namespace engine::ease {

// Pins the ends where rounding (or a curve's own offset) would miss them.
inline bool atEnd(double t, double& out) {
    // Writes out only when the result is true; after false the caller must not read it.
    if (t <= 0 || t >= 1) {
        out = t <= 0 ? 0 : 1;
        return true;
    }
    return false;
}

inline double linear(double t) {
    return t;
}

inline double sineIn(double t) {
    double end;
    return atEnd(t, end) ? end : 1 - std::cos(t * std::numbers::pi / 2);
}
inline double sineOut(double t) {
    return std::sin(t * std::numbers::pi / 2);
}
inline double sineInOut(double t) {
    return -0.5 * (std::cos(std::numbers::pi * t) - 1);
}

inline double quadIn(double t) {
    return t * t;
}
inline double quadOut(double t) {
    return -t * (t - 2);
}
inline double quadInOut(double t) {
    t *= 2;
    return t < 1 ? 0.5 * t * t : -0.5 * ((t - 1) * (t - 3) - 1);
}

inline double cubicIn(double t) {
    return t * t * t;
}
inline double cubicOut(double t) {
    t -= 1;
    return t * t * t + 1;
}
inline double cubicInOut(double t) {
    t *= 2;
    if (t < 1) {
        return 0.5 * t * t * t;
    }
    t -= 2;
    return 0.5 * (t * t * t + 2);
}

inline double exponentialIn(double t) {
    double end;
    // Unpinned, the formula would give about -0.00002 at 0 and 0.999 at 1.
    return atEnd(t, end) ? end : std::pow(2, 10 * (t - 1)) - 0.001;
}
inline double exponentialOut(double t) {
    double end;
    return atEnd(t, end) ? end : -std::pow(2, -10 * t) + 1;
}
inline double exponentialInOut(double t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    t *= 2;
    return t < 1 ? 0.5 * std::pow(2, 10 * (t - 1)) : 0.5 * (-std::pow(2, -10 * (t - 1)) + 2);
}

// Four parabolas in a row. 7.5625 is 2.75 squared, which makes each one meet the next at height 1;
// the last three bottom out at 0.75, 0.9375 and 0.984375.
inline double bounceTime(double t) {
    if (t < 1 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
inline double bounceIn(double t) {
    // Plays the bounce backwards and upside down, so the small hops come first.
    return 1 - bounceTime(1 - t);
}
inline double bounceOut(double t) {
    return bounceTime(t);
}
inline double bounceInOut(double t) {
    return t < 0.5 ? (1 - bounceTime(1 - t * 2)) * 0.5 : bounceTime(t * 2 - 1) * 0.5 + 0.5;
}

// The default period is lost through a function pointer, so a std::function<double(double)> needs
// a lambda around this.
inline double elasticIn(double t, double period = 0.3) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    // Shifting by a quarter period puts the sine at -1 where the shifted t is 0, so the curve
    // arrives at 1.
    double s = period / 4;
    t -= 1;
    return -std::pow(2, 10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period);
}
inline double elasticOut(double t, double period = 0.3) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    double s = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period) + 1;
}
inline double elasticInOut(double t, double period = 0.3 * 1.5) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    t = t * 2;
    double s = period / 4;
    t -= 1;
    if (t < 0) {
        return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period);
    }
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period) * 0.5 + 1;
}

inline double backIn(double t) {
    const double k = 1.70158;
    double end;
    // Below 0 until t passes k / (k + 1), about 0.63: t = 0.5 gives 0.25 * (1.35079 - 1.70158),
    // about -0.088.
    return atEnd(t, end) ? end : t * t * ((k + 1) * t - k);
}
inline double backOut(double t) {
    const double k = 1.70158;
    double end;
    if (atEnd(t, end)) {
        return end;
    }
    t -= 1;
    return t * t * ((k + 1) * t + k) + 1;
}
inline double backInOut(double t) {
    const double k = 1.70158 * 1.525;
    t *= 2;
    if (t < 1) {
        return (t * t * ((k + 1) * t - k)) / 2;
    }
    t -= 2;
    return (t * t * ((k + 1) * t + k)) / 2 + 1;
}

} // namespace engine::ease
