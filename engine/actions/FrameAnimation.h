#pragma once

#include <string>
#include <vector>

namespace engine {

// Pictures shown one after another on a sprite, each for the same delay.
struct FrameAnimation {
    std::vector<std::string> frames;
    double delayPerUnit = 0.1;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;

    double duration() const { return double(frames.size()) * delayPerUnit * loops; }
};

} // namespace engine
