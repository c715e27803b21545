#pragma once

namespace engine {

// How near two times in seconds must be to count as the same moment. Durations are reached
// by adding frame steps of 1/30 s, which no double holds exactly, so a sum can fall
// a hair short of its end on the frame that should end it.
inline constexpr double kTimeTolerance = 1e-9;

} // namespace engine
