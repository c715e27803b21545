/*
 * Crops a sprite's picture to the filled part of the bar and draws it as one quad. The constructor
 * takes the bar's size from the sprite, setPercentage keeps the fill in range, and draw asks
 * getVisibleRect for the part to show, then maps it to texture pixels.
 */
#include "engine/core/ProgressBar.h"

#include "engine/services/Texture.h"

#include <algorithm>

namespace engine {

ProgressBar::ProgressBar(std::unique_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {
    setAnchorPoint({0.5, 0.5});
    if (m_sprite) {
        setContentSize(m_sprite->getContentSize());
    }
}

void ProgressBar::setPercentage(double p) {
    m_percentage = std::clamp(p, 0.0, 100.0);
}

Rect ProgressBar::getVisibleRect() const {
    double alpha = m_percentage / 100.0;
    Size s = getContentSize();
    // Along each axis the shown fraction is alpha where the rate is 1 and whole where it is 0.
    double fx = (1 - m_rate.x) + m_rate.x * alpha;
    double fy = (1 - m_rate.y) + m_rate.y * alpha;
    // The midpoint splits the unshown share: 200 wide at 25 percent, rate 1 and midpoint 0.5
    // leaves 150 over, so x is 75 and the width 50.
    double x = m_midpoint.x * (1 - fx) * s.width;
    double y = m_midpoint.y * (1 - fy) * s.height;
    return {x, y, fx * s.width, fy * s.height};
}

void ProgressBar::draw(Renderer& renderer, const DrawState& state) const {
    if (!m_sprite || !m_sprite->getTexture() || state.opacity <= 0) {
        return;
    }
    Rect shown = getVisibleRect();
    if (shown.size.width <= 0 || shown.size.height <= 0) {
        return;
    }
    DrawState own = state;
    // The sprite is a member, not a child node, so its own opacity has to be multiplied in here.
    own.opacity *= m_sprite->getOpacity() / 255.0;
    Quad q = m_sprite->makeQuad(own);
    Size s = getContentSize();
    const Texture& t = *m_sprite->getTexture();
    // The check on the shown size has already ruled out dividing by a zero width or height.
    double kx = t.getPixelsWide() / s.width;
    double ky = t.getPixelsHigh() / s.height;
    // Texture rows run top down; the node's space runs bottom up.
    q.source = {shown.minX() * kx, (s.height - shown.maxY()) * ky, shown.size.width * kx,
                shown.size.height * ky};
    q.dest = shown;
    q.globalZ = getGlobalZOrder();
    renderer.submit(q);
}

} // namespace engine
