#pragma once

#include <cstdint>

namespace engine {

// An RGB colour; as a node's tint, white leaves the picture as drawn.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

} // namespace engine
