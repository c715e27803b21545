/*
 * Plain material values for a physics body, each with a default.
 */
#pragma once

namespace engine {

struct PhysicsMaterial {
    double density = 0.1;
    double restitution = 0.5;
    double friction = 0.5;
};

} // namespace engine
