#pragma once

#include "engine/core/Size.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A picture known by its file. Its size comes from the file's header; the pixels are
// decoded by the renderer only when something draws it.
class Texture {
public:
    // Null when the file is missing or not a PNG.
    static std::shared_ptr<Texture> fromFile(const std::string& key, const std::string& path);
    // Whether the file is a PNG whose pixels decode whole at the size its header gives; a
    // header alone is not enough for a file that came from outside.
    static bool decodes(const std::string& path);

    const std::string& getKey() const { return m_key; }
    const std::string& getPath() const { return m_path; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return {double(m_width), double(m_height)}; }
    // Unique for the life of the process, for renderers that keep decoded copies.
    std::uint64_t getId() const { return m_id; }

    Texture(std::string key, std::string path, int width, int height);

    // Kept for the texture's life: while it lives, its decoded picture is not dropped.
    void holdPicture(std::shared_ptr<void> claim) { m_claim = std::move(claim); }

private:
    std::string m_key;
    std::string m_path;
    int m_width;
    int m_height;
    std::uint64_t m_id;
    std::shared_ptr<void> m_claim;
};

} // namespace engine
