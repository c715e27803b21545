#include "engine/layout/LayoutLoader.h"

#include "engine/core/Sprite.h"
#include "engine/layout/Button.h"
#include "engine/layout/LayoutFile.h"
#include "engine/layout/ParticleSystem.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

using Def = LayoutFile::NodeDef;
using Type = LayoutFile::NodeType;

std::unique_ptr<Node> build(const LayoutFile& file, const Def& def, std::vector<std::string>& nesting);

const char* shown(const std::string& path) {
    return path.empty() ? "(root)" : path.c_str();
}

// Whether a file the entry names can be had; when not, one line names the layout, the
// node and the file, and the node is built without it.
bool present(const LayoutFile& file, const Def& def, const char* field, const std::string& name) {
    if (name.empty()) {
        return false;
    }
    if (TextureCache::getInstance().getTextureForKey(name) || FileUtils::getInstance().isFileExist(name)) {
        return true;
    }
    Log::print("layout %s: node \"%s\": %s %s is missing", file.getName().c_str(), shown(def.path), field,
               name.c_str());
    return false;
}

std::string pictureOrNone(const LayoutFile& file, const Def& def, const char* field,
                          const std::string& name) {
    return present(file, def, field, name) ? name : std::string{};
}

// Sets the fields named in mask; a nested instance passes only those its entry gave.
void applyFields(Node& node, const Def& def, std::uint32_t mask) {
    if (mask & LayoutFile::kName) {
        node.setName(def.name);
    }
    if (mask & LayoutFile::kAnchor) {
        node.setAnchorPoint(def.anchor);
    }
    if (mask & LayoutFile::kSize) {
        node.setContentSize(def.size);
    }
    if (mask & LayoutFile::kPosition) {
        node.setPosition(def.position);
    }
    if (mask & LayoutFile::kScale) {
        node.setScale(def.scaleX, def.scaleY);
    }
    if (mask & LayoutFile::kRotation) {
        node.setRotation(def.rotation);
    }
    if (mask & LayoutFile::kOpacity) {
        node.setOpacity(def.opacity);
    }
    if (mask & LayoutFile::kColor) {
        node.setColor(def.color);
    }
    if (mask & LayoutFile::kVisible) {
        node.setVisible(def.visible);
    }
    if (mask & LayoutFile::kZ) {
        node.setLocalZOrder(def.z);
    }
}

std::unique_ptr<Node> buildNested(const LayoutFile& file, const Def& def, std::vector<std::string>& nesting) {
    if (!present(file, def, "file", def.file)) {
        return Node::create();
    }
    if (std::find(nesting.begin(), nesting.end(), def.file) != nesting.end()) {
        Log::print("layout %s: node \"%s\": %s contains itself, left empty", file.getName().c_str(),
                   shown(def.path), def.file.c_str());
        return Node::create();
    }
    auto nested = LayoutFile::load(def.file);
    if (!nested) {
        return Node::create();
    }
    EventLog::getInstance().emit("layout", {{"file", def.file}});
    nesting.push_back(def.file);
    std::unique_ptr<Node> node = build(*nested, nested->getRoot(), nesting);
    nesting.pop_back();
    return node;
}

std::unique_ptr<Node> build(const LayoutFile& file, const Def& def, std::vector<std::string>& nesting) {
    std::unique_ptr<Node> node;
    // Everything but the size is set; a picture's own size stands unless one is given.
    std::uint32_t mask = ~std::uint32_t(LayoutFile::kSize) | (def.given & LayoutFile::kSize);
    switch (def.type) {
    case Type::Node:
        node = Node::create();
        break;
    case Type::Sprite: {
        auto sprite = Sprite::create();
        if (present(file, def, "picture", def.picture)) {
            sprite->setTexture(def.picture);
        }
        sprite->setBlendMode(def.blend);
        node = std::move(sprite);
        break;
    }
    case Type::Button:
        node = Button::create(pictureOrNone(file, def, "picture", def.picture),
                              pictureOrNone(file, def, "pressed picture", def.pressed),
                              pictureOrNone(file, def, "disabled picture", def.disabled));
        break;
    case Type::Particle:
        // A system without its file is the empty, inactive one.
        node = present(file, def, "file", def.file) ? ParticleSystem::create(def.file)
                                                    : std::make_unique<ParticleSystem>();
        break;
    case Type::Layout:
        node = buildNested(file, def, nesting);
        mask = def.given;
        break;
    }
    applyFields(*node, def, mask);
    for (const Def& child : def.children) {
        node->addChild(build(file, child, nesting));
    }
    return node;
}

} // namespace

std::unique_ptr<Node> LayoutLoader::createNode(const std::string& file) {
    auto parsed = LayoutFile::load(file);
    if (!parsed) {
        return nullptr;
    }
    EventLog::getInstance().emit("layout", {{"file", file}});
    std::vector<std::string> nesting{file};
    return build(*parsed, parsed->getRoot(), nesting);
}

} // namespace engine
