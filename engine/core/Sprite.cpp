/*
 * Shows a texture, or a part of it, as one quad. Setting a texture resets the shown part to the
 * whole picture and makes the node the same size; setTextureRect then narrows both. draw hands the
 * renderer what makeQuad builds from the current size, flips and inherited state.
 */
#include "engine/core/Sprite.h"

#include "engine/services/Texture.h"
#include "engine/services/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5, 0.5});
}
Sprite::~Sprite() = default;

std::unique_ptr<Sprite> Sprite::create(const std::string& picture) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(picture);
    return s;
}

void Sprite::setTexture(const std::string& picture) {
    m_picture = picture;
    setTexture(TextureCache::getInstance().addImage(picture));
    // The other overload has just stored the texture's key, or nothing, so the requested name is
    // put back and survives a failed load.
    m_picture = picture;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    m_texture = std::move(texture);
    m_picture = m_texture ? m_texture->getKey() : std::string{};
    Size size = m_texture ? m_texture->getContentSize() : Size{};
    m_rect = {0, 0, size.width, size.height};
    setContentSize(size);
}

void Sprite::setTextureRect(Rect rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

namespace {
// Rounds to the nearest step, so 0.5 gives 128. Clamping comes before the cast because 1.2 gives
// 306, which would wrap to 50 in eight bits.
std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
}
} // namespace

Quad Sprite::makeQuad(const DrawState& state) const {
    Quad q;
    q.texture = m_texture.get();
    Size s = getContentSize();
    q.source = m_rect;
    q.dest = {0, 0, s.width, s.height};
    // A flip is a negative extent from the far edge: at width 100 the quad starts at x 100 and
    // runs to 0, so the picture's left lands on the right.
    if (m_flipX) {
        q.dest = {s.width, 0, -s.width, s.height};
    }
    if (m_flipY) {
        q.dest.origin.y = s.height;
        q.dest.size.height = -s.height;
    }
    q.toWorld = state.toWorld;
    q.r = channel(state.red);
    q.g = channel(state.green);
    q.b = channel(state.blue);
    q.a = channel(state.opacity);
    q.blend = m_blend;
    q.globalZ = getGlobalZOrder();
    return q;
}

void Sprite::draw(Renderer& renderer, const DrawState& state) const {
    if (m_texture && state.opacity > 0) {
        renderer.submit(makeQuad(state));
    }
}

} // namespace engine
