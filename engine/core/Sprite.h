#pragma once

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

// A picture by name, as big as the picture. A missing picture leaves an empty sprite
// that draws nothing; the texture cache logs the name.
class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;
    static std::unique_ptr<Sprite> create() { return std::make_unique<Sprite>(); }
    static std::unique_ptr<Sprite> create(const std::string& picture);

    void setTexture(const std::string& picture);
    void setTexture(std::shared_ptr<Texture> texture);
    Texture* getTexture() const { return m_texture.get(); }
    // The part of the picture shown, in its pixels with the origin at its top left; the
    // sprite takes that size. Setting a picture shows all of it again.
    void setTextureRect(Rect rect);
    Rect getTextureRect() const { return m_rect; }

    // The name the picture was asked for by ("" when none).
    const std::string& getPictureName() const { return m_picture; }

    BlendMode getBlendMode() const { return m_blend; }
    void setBlendMode(BlendMode blend) { m_blend = blend; }
    bool isFlippedX() const { return m_flipX; }
    void setFlippedX(bool f) { m_flipX = f; }
    bool isFlippedY() const { return m_flipY; }
    void setFlippedY(bool f) { m_flipY = f; }

    void draw(Renderer& renderer, const DrawState& state) const override;
    // The quad this sprite would draw with the given state.
    Quad makeQuad(const DrawState& state) const;

private:
    std::shared_ptr<Texture> m_texture;
    std::string m_picture;
    Rect m_rect;
    BlendMode m_blend = BlendMode::Alpha;
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace engine
