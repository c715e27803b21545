#pragma once

namespace engine {

// Device acceleration in g, with the time it was read.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

} // namespace engine
