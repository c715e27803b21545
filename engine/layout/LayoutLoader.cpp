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
#include <filesystem>
#include <set>
#include <vector>

namespace engine {

namespace {

using Def = LayoutFile::NodeDef;
using Type = LayoutFile::NodeType;

// Nested instances multiply: a few kilobytes of files that nest ten of the next, eight
// deep, would make a hundred million nodes. The game's largest layout has about a hundred.
constexpr std::size_t kMaxNodes = 10000;

// What one createNode call has built so far.
struct Building {
    std::string top; // the file asked for
    std::vector<std::string> nesting;
    std::size_t nodes = 0;
    bool full = false;
};

std::unique_ptr<Node> build(const LayoutFile& file, const Def& def, Building& b);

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

// Where a named file is, so that "a.csb" and "./a.csb" are seen to be the same file.
std::string whereIs(const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        return name;
    }
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? std::filesystem::path(path).lexically_normal().string() : canonical.string();
}

std::unique_ptr<Node> buildNested(const LayoutFile& file, const Def& def, Building& b) {
    if (!present(file, def, "file", def.file)) {
        return Node::create();
    }
    // By place, not by name: a file that nests itself under other spellings of its name
    // would otherwise be built once for every order of those spellings.
    std::string where = whereIs(def.file);
    if (std::find(b.nesting.begin(), b.nesting.end(), where) != b.nesting.end()) {
        Log::print("layout %s: node \"%s\": %s contains itself, left empty", file.getName().c_str(),
                   shown(def.path), def.file.c_str());
        return Node::create();
    }
    auto nested = LayoutFile::load(def.file);
    if (!nested) {
        return Node::create();
    }
    EventLog::getInstance().emit("layout", {{"file", def.file}});
    b.nesting.push_back(where);
    --b.nodes; // the instance is the nested file's root, counted there
    std::unique_ptr<Node> node = build(*nested, nested->getRoot(), b);
    b.nesting.pop_back();
    return node;
}

std::unique_ptr<Node> build(const LayoutFile& file, const Def& def, Building& b) {
    ++b.nodes;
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
        node = buildNested(file, def, b);
        mask = def.given;
        break;
    }
    applyFields(*node, def, mask);
    for (const Def& child : def.children) {
        if (b.nodes >= kMaxNodes) {
            if (!b.full) {
                b.full = true;
                Log::print("layout %s: more than %zu nodes; the rest is left out", b.top.c_str(), kMaxNodes);
            }
            break;
        }
        node->addChild(build(file, child, b));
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
    Building b{.top = file, .nesting = {whereIs(file)}};
    return build(*parsed, parsed->getRoot(), b);
}

namespace {

void namePictures(const std::string& file, std::set<std::string>& visited, std::vector<std::string>& out) {
    if (!visited.insert(file).second || !FileUtils::getInstance().isFileExist(file)) {
        return;
    }
    auto parsed = LayoutFile::load(file);
    if (!parsed) {
        return;
    }
    auto add = [&](const std::string& name) {
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) {
            out.push_back(name);
        }
    };
    std::vector<const Def*> defs{&parsed->getRoot()};
    while (!defs.empty()) {
        const Def* def = defs.back();
        defs.pop_back();
        if (def->type == Type::Sprite || def->type == Type::Button) {
            add(def->picture);
            add(def->pressed);
            add(def->disabled);
        } else if (def->type == Type::Layout) {
            namePictures(def->file, visited, out);
        }
        for (const Def& child : def->children) {
            defs.push_back(&child);
        }
    }
    if (const auto& timeline = parsed->getTimeline()) {
        for (const auto& track : timeline->tracks) {
            if (track.property == LayoutFile::Property::Picture) {
                for (const auto& key : track.keys) {
                    add(key.picture);
                }
            }
        }
    }
}

} // namespace

std::vector<std::string> LayoutLoader::pictureNames(const std::string& file) {
    std::set<std::string> visited;
    std::vector<std::string> out;
    namePictures(file, visited, out);
    return out;
}

} // namespace engine
