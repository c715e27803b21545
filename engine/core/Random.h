#pragma once

#include <cstdint>

namespace engine {

// The engine's own random draws (particle spreads and the like), from one seeded
// generator so that a run is the same for the same seed.
class Random {
public:
    static void seed(std::uint64_t seed);
    // In [0, 1).
    static double uniform();
    // In [-halfWidth, halfWidth].
    static double spread(double halfWidth);
};

} // namespace engine
