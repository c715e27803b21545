/*
 * Keeps one shared texture per requested name, so repeated requests return the same object without
 * touching the file. Both ways of adding go through add() and differ only in whether a failure is
 * logged. Failures are not cached, so a name that failed quietly ahead of time is tried again, and
 * logged, by addImage.
 */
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
    return add(name, true);
}

void TextureCache::addImageAhead(const std::string& name) {
    add(name, false);
}

std::shared_ptr<Texture> TextureCache::add(const std::string& name, bool tell) {
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        return it->second;
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        if (tell) {
            Log::print("texture: missing picture %s", name.c_str());
        }
        return nullptr;
    }
    auto texture = Texture::fromFile(name, path);
    if (!texture) {
        if (tell) {
            Log::print("texture: %s is not a readable PNG", name.c_str());
        }
        return nullptr;
    }
    m_textures[name] = texture;
    texture->holdPicture(PictureStore::getInstance().claim(path));
    return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

// A count of 1 means the map holds the last reference; erasing it destroys the texture and lets go
// of its picture claim.
void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [](const auto& kv) { return kv.second.use_count() == 1; });
}

} // namespace engine
