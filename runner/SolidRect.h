/*
 * Draws one filled rectangle as a single quad, taking its place and size from the node and its
 * tint and opacity from the draw state passed down to it.
 */
#pragma once

#include "engine/core/Color3B.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

#include <memory>

namespace runner {

// A plain coloured rectangle the size of the node, for the runner's own overlays.
class SolidRect : public engine::Node {
public:
    SolidRect(engine::Rect area, engine::Color3B colour, std::uint8_t alpha = 255)
        : m_colour(colour), m_alpha(alpha) {
        setPosition(area.origin);
        setContentSize(area.size);
    }
    static std::unique_ptr<SolidRect> create(engine::Rect area, engine::Color3B colour,
                                             std::uint8_t alpha = 255) {
        return std::make_unique<SolidRect>(area, colour, alpha);
    }

    void draw(engine::Renderer& renderer, const DrawState& state) const override {
        engine::Quad q;
        // The quad is in the node's own coordinates, so it starts at 0, 0; toWorld carries the
        // position set in the constructor.
        q.dest = {0, 0, getContentSize().width, getContentSize().height};
        q.toWorld = state.toWorld;
        // The cast drops the fraction: 255 at a factor of 0.5 gives 127. A product outside 0 to
        // 255 would not fit the byte.
        q.r = static_cast<std::uint8_t>(m_colour.r * state.red);
        q.g = static_cast<std::uint8_t>(m_colour.g * state.green);
        q.b = static_cast<std::uint8_t>(m_colour.b * state.blue);
        q.a = static_cast<std::uint8_t>(m_alpha * state.opacity);
        q.globalZ = getGlobalZOrder();
        renderer.submit(q);
    }

private:
    engine::Color3B m_colour;
    std::uint8_t m_alpha;
};

} // namespace runner
