#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/FrameAnimation.h"

#include <string>

namespace engine {

class Sprite;

// Plays a frame animation on a sprite: frame i shows from i x delay.
class Animate : public FiniteTimeAction {
public:
    explicit Animate(FrameAnimation animation);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    FrameAnimation m_animation;
    Sprite* m_sprite = nullptr;
    std::string m_original;
    long m_shown = -1;
};

} // namespace engine
