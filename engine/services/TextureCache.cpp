#include "engine/services/TextureCache.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return *instance;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        return it->second;
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        Log::print("texture: missing picture %s", name.c_str());
        return nullptr;
    }
    auto texture = Texture::fromFile(name, path);
    if (!texture) {
        Log::print("texture: %s is not a readable PNG", name.c_str());
        return nullptr;
    }
    m_textures[name] = texture;
    PictureStore::getInstance().prefetch(path);
    return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [](const auto& kv) { return kv.second.use_count() == 1; });
}

} // namespace engine
