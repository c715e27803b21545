#pragma once

#include "engine/core/Color3B.h"
#include "engine/core/Renderer.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A layout file (.csb) as data: its node tree and its timeline. Each file is parsed once
// and shared; LayoutLoader builds nodes from it and Timeline plays its tracks.
class LayoutFile {
public:
    enum class NodeType { Node, Sprite, Button, Particle, Layout };

    // The fields an entry gave, so that a nested instance lays only those over its root.
    enum Field : std::uint32_t {
        kName = 1 << 0,
        kPosition = 1 << 1,
        kAnchor = 1 << 2,
        kSize = 1 << 3,
        kScale = 1 << 4,
        kRotation = 1 << 5,
        kOpacity = 1 << 6,
        kColor = 1 << 7,
        kVisible = 1 << 8,
        kZ = 1 << 9,
    };

    struct NodeDef {
        NodeType type = NodeType::Node;
        // Names from the root joined by '/', for messages ("" is the root).
        std::string path;
        std::uint32_t given = 0;
        std::string name;
        Vec2 position;
        Vec2 anchor;
        Size size;
        double scaleX = 1, scaleY = 1;
        double rotation = 0;
        std::uint8_t opacity = 255;
        Color3B color;
        bool visible = true;
        int z = 0;
        std::string picture, pressed, disabled;
        BlendMode blend = BlendMode::Alpha;
        std::string file;
        std::vector<NodeDef> children;
    };

    enum class Property {
        Position,
        X,
        Y,
        Scale,
        ScaleX,
        ScaleY,
        Rotation,
        Opacity,
        Color,
        Anchor,
        Visible,
        Picture,
        Z
    };
    enum class Easing {
        Linear,
        SineIn,
        SineOut,
        SineInOut,
        QuadIn,
        QuadOut,
        QuadInOut,
        CubicIn,
        CubicOut,
        CubicInOut,
        BackIn,
        BackOut,
        BackInOut,
        BounceOut,
        ElasticOut,
        Hold
    };

    struct Key {
        int frame = 0;
        // Numbers of the value: one for scalars, x and y, or r, g and b. visible is 0 or 1.
        double value[3] = {0, 0, 0};
        std::string picture;
        Easing ease = Easing::Linear;
    };
    struct Track {
        std::string node;
        Property property = Property::Position;
        std::vector<Key> keys; // in frame order, never empty
    };
    struct Animation {
        std::string name;
        int start = 0, end = 0;
    };
    struct TimelineDef {
        double fps = 60;
        int duration = 0;
        std::vector<Animation> animations;
        std::vector<Track> tracks;
    };

    // The file by asset name, parsed on first use; null, with one log line, when it is
    // missing or unreadable. A bad field is logged and left at its default.
    static std::shared_ptr<const LayoutFile> load(const std::string& file);
    // Forgets every parsed file, for tests that rewrite fixtures.
    static void clearCache();

    const std::string& getName() const { return m_name; }
    const NodeDef& getRoot() const { return m_root; }
    const std::optional<TimelineDef>& getTimeline() const { return m_timeline; }

    // Whether a property blends between keys, rather than holding each key's value.
    static bool isInterpolated(Property p);
    static double applyEasing(Easing e, double t);

    LayoutFile(std::string name, NodeDef root, std::optional<TimelineDef> timeline)
        : m_name(std::move(name)), m_root(std::move(root)), m_timeline(std::move(timeline)) {}

private:
    std::string m_name;
    NodeDef m_root;
    std::optional<TimelineDef> m_timeline;
};

} // namespace engine
