#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Does nothing for its duration.
class Wait : public FiniteTimeAction {
public:
    explicit Wait(double seconds) : FiniteTimeAction(seconds) {}
    void update(double) override {}
};

} // namespace engine
