#pragma once

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

#include <memory>

namespace engine {

// Shows part of a picture as a bar. The midpoint is where the bar grows from and the
// change rate says which axes grow: midpoint (0, 0.5) with rate (1, 0) fills from the left.
class ProgressBar : public Node {
public:
    explicit ProgressBar(std::unique_ptr<Sprite> sprite);
    static std::unique_ptr<ProgressBar> create(std::unique_ptr<Sprite> sprite) {
        return std::make_unique<ProgressBar>(std::move(sprite));
    }

    Sprite* getSprite() const { return m_sprite.get(); }
    Vec2 getMidpoint() const { return m_midpoint; }
    void setMidpoint(Vec2 m) { m_midpoint = m; }
    Vec2 getBarChangeRate() const { return m_rate; }
    void setBarChangeRate(Vec2 r) { m_rate = r; }
    // 0 to 100.
    double getPercentage() const { return m_percentage; }
    void setPercentage(double p);

    // The part of the content rectangle shown, in the node's space.
    Rect getVisibleRect() const;
    void draw(Renderer& renderer, const DrawState& state) const override;

private:
    std::unique_ptr<Sprite> m_sprite;
    Vec2 m_midpoint{0.5, 0.5};
    Vec2 m_rate{1, 1};
    double m_percentage = 0;
};

} // namespace engine
