#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
// The standard fixes this generator's sequence, so a seed gives the same draws everywhere.
std::mt19937_64& generator() {
    static std::mt19937_64 g(1);
    return g;
}
} // namespace

void Random::seed(std::uint64_t seed) {
    generator().seed(seed);
}

double Random::uniform() {
    // The top 53 bits, so every value is exact in a double and 1 is never reached.
    return double(generator()() >> 11) * 0x1.0p-53;
}

double Random::spread(double halfWidth) {
    return halfWidth * (2 * uniform() - 1);
}

} // namespace engine
