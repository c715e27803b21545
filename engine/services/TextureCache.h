#pragma once

#include "engine/services/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// Pictures by name. Sprites share the cached texture; a texture dropped from the cache
// lives on in the sprites that still show it.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The picture by asset name or full path; null, with a log line, when it cannot be had.
    std::shared_ptr<Texture> addImage(const std::string& name);
    // The texture of a picture shown later in the scene, made now so that the picture is
    // decoded ahead and kept; quiet about one that cannot be had, which its use reports.
    void addImageAhead(const std::string& name);
    std::shared_ptr<Texture> getTextureForKey(const std::string& name) const;
    void removeAllTextures() { m_textures.clear(); }
    // Drops every texture that no node holds any more.
    void removeUnusedTextures();
    std::size_t getCount() const { return m_textures.size(); }

private:
    // tell: a missing or unreadable picture is logged.
    std::shared_ptr<Texture> add(const std::string& name, bool tell);
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_textures;
};

} // namespace engine
