#pragma once

#include "engine/core/Director.h"
#include "engine/core/Node.h"

#include <memory>

namespace engine {

// A full-screen node: the size of the design area, its corner at its position, scaled and
// turned about its anchor (the centre until a screen says otherwise).
class Layer : public Node {
public:
    Layer() {
        setIgnoreAnchorPointForPosition(true);
        setAnchorPoint({0.5, 0.5});
        setContentSize(Director::getInstance().getVisibleSize());
    }
    static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }

    // The second phase of two-phase construction; false means the layer is unusable.
    virtual bool init() { return true; }
};

} // namespace engine
