/*
 * Turns a layout's JSON into a tree of NodeDef and an optional TimelineDef, and keeps each result
 * under the path where its file was found. A load tries that cache first, then reads the document,
 * checks its frame and hands the root and the timeline to a Parser. The Parser copies all it
 * needs, so the JSON is released before the result is shared. Within an accepted document errors
 * stay local: a bad field keeps its default, while a bad child, animation, track or key is
 * dropped, with a log line for it. Words in the file become enum values through lookup tables.
 */
#include "engine/layout/LayoutFile.h"

#include "engine/layout/JsonFile.h"

#include "engine/actions/Ease.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// The map lives inside a function so that it is built on first use, whatever order the program's
// other static objects are built in.
std::unordered_map<std::string, std::shared_ptr<const LayoutFile>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const LayoutFile>> files;
    return files;
}

std::string shownPath(const std::string& path) {
    return path.empty() ? "(root)" : path;
}

// Writes out even when it then refuses the number: 300 is stored before the range test fails.
// Callers therefore read into a local or drop what they were filling.
bool readByte(json_t* v, double& out) {
    return JsonFile::readNumber(v, out) && out >= 0 && out <= 255;
}

// The range is tested before any rounding, so 254.6 passes and 255.2 is refused. As with readByte,
// out may be written when the answer is false.
bool readColor(json_t* v, double* out) {
    return JsonFile::readNumbers(v, out, 3) &&
           std::all_of(out, out + 3, [](double c) { return c >= 0 && c <= 255; });
}

// Rounds to the nearest whole number, halves away from zero, so 127.5 becomes 128. The clamp comes
// before the cast because a value outside 0 to 255 would wrap round in a byte.
std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// A number or [sx, sy].
bool readScale(json_t* v, double* out) {
    // One number serves both axes, so 2 gives {2, 2}. A value that is no number leaves out alone
    // and is then tried as a pair.
    if (JsonFile::readNumber(v, out[0])) {
        out[1] = out[0];
        return true;
    }
    return JsonFile::readNumbers(v, out, 2);
}

// JSON may write a whole number as 3 or 3.0 and both are taken, while 3.5 is refused. The limit of
// 1e9 keeps the cast within a 32-bit int. Out is written only on success, so a caller's default
// survives a bad value.
bool readInt(json_t* v, int& out) {
    double d;
    if (!JsonFile::readNumber(v, d) || d != std::floor(d) || std::fabs(d) > 1e9) {
        return false;
    }
    out = int(d);
    return true;
}

// Words are matched exactly, capitals included, so "Sprite" is unknown. A type added here also
// needs its case in LayoutLoader's build, and a look at the anchor rule in readType.
const std::unordered_map<std::string, LayoutFile::NodeType>& nodeTypes() {
    using T = LayoutFile::NodeType;
    static const std::unordered_map<std::string, T> types = {{"node", T::Node},
                                                             {"sprite", T::Sprite},
                                                             {"button", T::Button},
                                                             {"particle", T::Particle},
                                                             {"layout", T::Layout}};
    return types;
}

// A property added here needs its case in readValue too, or each of its keys is refused and the
// whole track is dropped as empty. If its values cannot be blended, isInterpolated must name it as
// well.
const std::unordered_map<std::string, LayoutFile::Property>& properties() {
    using P = LayoutFile::Property;
    static const std::unordered_map<std::string, P> props = {{"position", P::Position},
                                                             {"x", P::X},
                                                             {"y", P::Y},
                                                             {"scale", P::Scale},
                                                             {"scaleX", P::ScaleX},
                                                             {"scaleY", P::ScaleY},
                                                             {"rotation", P::Rotation},
                                                             {"opacity", P::Opacity},
                                                             {"color", P::Color},
                                                             {"anchor", P::Anchor},
                                                             {"visible", P::Visible},
                                                             {"picture", P::Picture},
                                                             {"z", P::Z}};
    return props;
}

// A word that is not in this table costs a key only its easing: the key is kept and runs linear. A
// new entry needs a case in applyEasing.
const std::unordered_map<std::string, LayoutFile::Easing>& easings() {
    using E = LayoutFile::Easing;
    static const std::unordered_map<std::string, E> eases = {
        {"linear", E::Linear},         {"sineIn", E::SineIn},
        {"sineOut", E::SineOut},       {"sineInOut", E::SineInOut},
        {"quadIn", E::QuadIn},         {"quadOut", E::QuadOut},
        {"quadInOut", E::QuadInOut},   {"cubicIn", E::CubicIn},
        {"cubicOut", E::CubicOut},     {"cubicInOut", E::CubicInOut},
        {"backIn", E::BackIn},         {"backOut", E::BackOut},
        {"backInOut", E::BackInOut},   {"bounceOut", E::BounceOut},
        {"elasticOut", E::ElasticOut}, {"hold", E::Hold}};
    return eases;
}

// A node's field that the entry may give: read into the node when it is well formed, with
// its bit set in the node's given fields; otherwise the error is logged and the default kept.
struct NodeField {
    const char* key;
    // The bit matters for nested layouts: there LayoutLoader sets only the fields whose bits are
    // on.
    std::uint32_t given;
    const char* error;
    // Must leave def as it was when it returns false, since the caller then counts the default as
    // kept. A plain function pointer is enough because the lambdas below capture nothing.
    bool (*read)(json_t* v, LayoutFile::NodeDef& def);
};

// The member to fill is a template argument, so that each use is a plain function that fits
// NodeField::read. The numbers go through a local array because readNumbers may have stored the
// first one before it fails on the second: [5, "a"] must not move the point.
template <Vec2 LayoutFile::NodeDef::*point> bool readPoint(json_t* v, LayoutFile::NodeDef& def) {
    double n[2];
    if (!JsonFile::readNumbers(v, n, 2)) {
        return false;
    }
    def.*point = {n[0], n[1]};
    return true;
}

// In the order they are checked, so that a node's errors are logged in that order.
const NodeField kNodeFields[] = {
    {.key = "name",
     .given = LayoutFile::kName,
     .error = "\"name\" is not a string",
     .read =
         [](json_t* v, LayoutFile::NodeDef& def) {
             if (!json_is_string(v)) {
                 return false;
             }
             def.name = json_string_value(v);
             return true;
         }},
    {.key = "position",
     .given = LayoutFile::kPosition,
     .error = "\"position\" is not [x, y]",
     .read = readPoint<&LayoutFile::NodeDef::position>},
    {.key = "anchor",
     .given = LayoutFile::kAnchor,
     .error = "\"anchor\" is not [ax, ay]",
     .read = readPoint<&LayoutFile::NodeDef::anchor>},
    {.key = "size",
     .given = LayoutFile::kSize,
     .error = "\"size\" is not [w, h] of sizes 0 or more",
     .read =
         [](json_t* v, LayoutFile::NodeDef& def) {
             double n[2];
             // Zero is a valid size; only negative numbers are refused, and one bad side refuses
             // both.
             if (!JsonFile::readNumbers(v, n, 2) || n[0] < 0 || n[1] < 0) {
                 return false;
             }
             def.size = {n[0], n[1]};
             return true;
         }},
    {.key = "scale",
     .given = LayoutFile::kScale,
     .error = "\"scale\" is neither a number nor [sx, sy]",
     .read =
         [](json_t* v, LayoutFile::NodeDef& def) {
             double n[2];
             if (!readScale(v, n)) {
                 return false;
             }
             def.scaleX = n[0];
             def.scaleY = n[1];
             return true;
         }},
    {.key = "rotation",
     .given = LayoutFile::kRotation,
     .error = "\"rotation\" is not a number",
     .read =
         [](json_t* v, LayoutFile::NodeDef& def) {
             double n;
             if (!JsonFile::readNumber(v, n)) {
                 return false;
             }
             def.rotation = n;
             return true;
         }},
    {.key = "opacity",
     .given = LayoutFile::kOpacity,
     .error = "\"opacity\" is not a number from 0 to 255",
     .read =
         [](json_t* v, LayoutFile::NodeDef& def) {
             // Read into a local because readByte stores a number before it tests its range.
             double n;
             if (!readByte(v, n)) {
                 return false;
             }
             def.opacity = toByte(n);
             return true;
         }},
    {.key = "color",
     .given = LayoutFile::kColor,
     .error = "\"color\" is not [r, g, b] of 0 to 255",
     .read =
         [](json_t* v, LayoutFile::NodeDef& def) {
             double n[3];
             if (!readColor(v, n)) {
                 return false;
             }
             def.color = {toByte(n[0]), toByte(n[1]), toByte(n[2])};
             return true;
         }},
    {.key = "visible",
     .given = LayoutFile::kVisible,
     .error = "\"visible\" is not true or false",
     .read =
         [](json_t* v, LayoutFile::NodeDef& def) {
             if (!json_is_boolean(v)) {
                 return false;
             }
             def.visible = json_is_true(v);
             return true;
         }},
    {.key = "z",
     .given = LayoutFile::kZ,
     .error = "\"z\" is not a whole number",
     .read = [](json_t* v, LayoutFile::NodeDef& def) { return readInt(v, def.z); }},
};

// Reads one file's JSON, reporting each bad field once under the file's name.
class Parser {
public:
    // The name is the one the caller asked for, not the resolved path, and serves only for log
    // lines.
    explicit Parser(std::string file) : m_file(std::move(file)) {}

    // Takes a path rather than a NodeDef because readChildren also reports entries that never
    // become one.
    void nodeError(const std::string& path, const std::string& what) const {
        Log::print("layout %s: node \"%s\": %s", m_file.c_str(), shownPath(path).c_str(), what.c_str());
    }
    void timelineError(const std::string& what) const {
        Log::print("layout %s: timeline: %s", m_file.c_str(), what.c_str());
    }

    // The order of the steps counts. The type comes first, as it picks the default anchor that a
    // given "anchor" then replaces, and readBlend follows readFiles because it also tests the file
    // name. The recursion through readChildren makes the whole tree.
    LayoutFile::NodeDef parseNode(json_t* obj, const std::string& path, bool isRoot) {
        LayoutFile::NodeDef def;
        def.path = path;
        readType(obj, def);
        readFields(obj, def);
        readFiles(obj, def);
        readBlend(obj, def);
        readChildren(obj, isRoot, def);
        return def;
    }

    // The node's type; sprites, buttons and particles are anchored at their centres.
    void readType(json_t* obj, LayoutFile::NodeDef& def) const {
        // An absent type is no error and means a plain node.
        if (json_t* v = json_object_get(obj, "type")) {
            auto it = json_is_string(v) ? nodeTypes().find(json_string_value(v)) : nodeTypes().end();
            if (it == nodeTypes().end()) {
                // The entry is kept with its fields and children, so one unknown word does not
                // lose a whole branch.
                nodeError(def.path, "unknown type " + describe(v) + ", built as a plain node");
            } else {
                def.type = it->second;
            }
        }
        using T = LayoutFile::NodeType;
        // This default does not set kAnchor, so given still tells what the entry itself said. A
        // nested layout is passed over because its anchor comes from its own file's root unless
        // the entry gives one.
        if (def.type != T::Node && def.type != T::Layout) {
            def.anchor = {0.5, 0.5};
        }
    }

    // An absent key is skipped silently. A malformed one is logged and leaves its bit off, so a
    // nested instance keeps its root's value instead of being overwritten by a default.
    void readFields(json_t* obj, LayoutFile::NodeDef& def) const {
        for (const NodeField& field : kNodeFields) {
            if (json_t* v = json_object_get(obj, field.key)) {
                if (field.read(v, def)) {
                    def.given |= field.given;
                } else {
                    nodeError(def.path, field.error);
                }
            }
        }
    }

    // The pictures of a sprite or button, and the file of a particle system or nested layout.
    void readFiles(json_t* obj, LayoutFile::NodeDef& def) const {
        // These are read whatever the type is, so a "picture" on a plain node is stored without a
        // message. They have no bit in given; LayoutLoader picks the ones it uses by type.
        readString(obj, "picture", def.path, def.picture);
        readString(obj, "pressed", def.path, def.pressed);
        readString(obj, "disabled", def.path, def.disabled);
        readString(obj, "file", def.path, def.file);
    }

    void readBlend(json_t* obj, LayoutFile::NodeDef& def) const {
        if (json_t* v = json_object_get(obj, "blend")) {
            // A value that is not a string becomes a word that matches neither mode, so it gets
            // the same message as an unknown word.
            std::string blend = json_is_string(v) ? json_string_value(v) : "";
            if (blend == "additive") {
                def.blend = BlendMode::Additive;
            } else if (blend != "alpha") {
                nodeError(def.path, "\"blend\" is neither \"alpha\" nor \"additive\"");
            }
        }
        using T = LayoutFile::NodeType;
        // Told here because LayoutLoader passes over an empty name without a message and builds an
        // empty node or particle system.
        if ((def.type == T::Particle || def.type == T::Layout) && def.file.empty()) {
            nodeError(def.path, "\"file\" is missing");
        }
    }

    // Each child by its name (or "#index") under the node's path; one that is not an object
    // is left out.
    void readChildren(json_t* obj, bool isRoot, LayoutFile::NodeDef& def) {
        json_t* v = json_object_get(obj, "children");
        if (!v) {
            return;
        }
        if (!json_is_array(v)) {
            nodeError(def.path, "\"children\" is not a list");
            return;
        }
        // Children are added in list order, which is also the order in which LayoutLoader adds
        // them to their parent.
        for (std::size_t i = 0; i < json_array_size(v); ++i) {
            json_t* c = json_array_get(v, i);
            std::string childName;
            // Asking a value that is not an object for a key gives null, so such an entry gets an
            // index name here and can still be pointed out in the message below.
            if (json_t* nm = json_object_get(c, "name"); json_is_string(nm)) {
                childName = json_string_value(nm);
            } else {
                // The index is the place in the file's list and also counts entries left out, so
                // "#2" is the third entry there.
                childName = std::string("#").append(std::to_string(i));
            }
            // The root adds nothing to the path, so its child is "panel" and not "/panel"; an
            // unnamed third child of that one is "panel/#2".
            std::string childPath = isRoot ? childName : def.path + "/" + childName;
            if (!json_is_object(c)) {
                nodeError(childPath, "is not an object, left out");
                continue;
            }
            def.children.push_back(parseNode(c, childPath, false));
        }
    }

    // Each part is read independently of the others, so a bad "fps" or "animations" does not cost
    // the tracks. The result holds a value even when every part was bad.
    std::optional<LayoutFile::TimelineDef> parseTimeline(json_t* obj) {
        LayoutFile::TimelineDef tl;
        json_t* v;
        if ((v = json_object_get(obj, "fps"))) {
            if (!JsonFile::readNumber(v, tl.fps) || tl.fps <= 0) {
                timelineError("\"fps\" is not a positive number, 60 used");
                // The rejected number may already be in tl.fps, for example -5, so the default has
                // to be put back.
                tl.fps = 60;
            }
        }
        // Unlike fps this needs no reset, as readInt leaves the default 0 in place when it fails.
        if ((v = json_object_get(obj, "duration")) && !readInt(v, tl.duration)) {
            timelineError("\"duration\" is not a whole number");
        }
        if ((v = json_object_get(obj, "animations"))) {
            if (!json_is_array(v)) {
                timelineError("\"animations\" is not a list");
            } else {
                for (std::size_t i = 0; i < json_array_size(v); ++i) {
                    json_t* a = json_array_get(v, i);
                    LayoutFile::Animation anim;
                    json_t* nm = json_object_get(a, "name");
                    std::string which = json_is_string(nm) ? std::string("\"") + json_string_value(nm) + "\""
                                                           : std::string("#").append(std::to_string(i));
                    // The name is tested after the label is made, so a nameless animation is
                    // reported by its index, such as "#0".
                    if (!json_is_string(nm)) {
                        timelineError("animation " + which + ": \"name\" is not a string, left out");
                        continue;
                    }
                    // An absent frame fails like a malformed one, because readInt refuses null.
                    // Equal frames are allowed and make an animation of a single frame.
                    if (!readInt(json_object_get(a, "start"), anim.start) ||
                        !readInt(json_object_get(a, "end"), anim.end) || anim.start > anim.end) {
                        timelineError(
                            "animation " + which +
                            ": \"start\" and \"end\" are not whole frames with start <= end, left out");
                        continue;
                    }
                    anim.name = json_string_value(nm);
                    tl.animations.push_back(std::move(anim));
                }
            }
        }
        if ((v = json_object_get(obj, "tracks"))) {
            if (!json_is_array(v)) {
                timelineError("\"tracks\" is not a list");
            } else {
                for (std::size_t i = 0; i < json_array_size(v); ++i) {
                    if (auto track = parseTrack(json_array_get(v, i), i)) {
                        tl.tracks.push_back(std::move(*track));
                    }
                }
            }
        }
        return tl;
    }

private:
    // Also takes null, so a track without a "property" is reported as "(not a string)".
    static std::string describe(json_t* v) {
        if (json_is_string(v)) {
            return std::string("\"") + json_string_value(v) + "\"";
        }
        return "(not a string)";
    }

    // Leaves out alone when the key is absent or not a string; only the second case is logged.
    void readString(json_t* obj, const char* key, const std::string& path, std::string& out) const {
        if (json_t* v = json_object_get(obj, key)) {
            if (json_is_string(v)) {
                out = json_string_value(v);
            } else {
                nodeError(path, std::string("\"") + key + "\" is not a string");
            }
        }
    }

    // Returns nothing when the node, the property or the list of keys is unusable, or when no key
    // survives. The label grows as parts are understood, so a late message reads: track #2
    // ("hero") x, key #1.
    std::optional<LayoutFile::Track> parseTrack(json_t* t, std::size_t index) {
        std::string where = "track #" + std::to_string(index);
        json_t* node = json_object_get(t, "node");
        json_t* prop = json_object_get(t, "property");
        json_t* keys = json_object_get(t, "keys");
        if (!json_is_string(node)) {
            timelineError(where + ": \"node\" is not a string, left out");
            return std::nullopt;
        }
        LayoutFile::Track track;
        track.node = json_string_value(node);
        where += " (\"" + track.node + "\")";
        // The property has to be settled before the keys, since readValue judges each value by it.
        auto it = json_is_string(prop) ? properties().find(json_string_value(prop)) : properties().end();
        if (it == properties().end()) {
            timelineError(where + ": unknown property " + describe(prop) + ", left out");
            return std::nullopt;
        }
        track.property = it->second;
        where += std::string(" ") + json_string_value(prop);
        if (!json_is_array(keys)) {
            timelineError(where + ": \"keys\" is not a list, left out");
            return std::nullopt;
        }
        for (std::size_t k = 0; k < json_array_size(keys); ++k) {
            json_t* key = json_array_get(keys, k);
            LayoutFile::Key parsed;
            std::string keyWhere = where + ", key #" + std::to_string(k);
            if (!readInt(json_object_get(key, "frame"), parsed.frame)) {
                timelineError(keyWhere + ": \"frame\" is not a whole number, left out");
                // Only this key goes; the rest of the track is still read.
                continue;
            }
            if (!readValue(json_object_get(key, "value"), track.property, parsed)) {
                timelineError(keyWhere + ": \"value\" does not suit the property, left out");
                continue;
            }
            if (json_t* e = json_object_get(key, "ease")) {
                auto ease = json_is_string(e) ? easings().find(json_string_value(e)) : easings().end();
                if (ease == easings().end()) {
                    timelineError(keyWhere + ": unknown ease " + describe(e) + ", linear used");
                } else {
                    parsed.ease = ease->second;
                }
            }
            track.keys.push_back(std::move(parsed));
        }
        // This keeps the rule that a track's keys are never empty, so code that plays one may look
        // at its first and last key.
        if (track.keys.empty()) {
            timelineError(where + ": no keys, left out");
            return std::nullopt;
        }
        // The file may list keys in any order. The sort is stable, so keys that share a frame stay
        // in file order: frames 30, 0, 30 become 0, then the first 30, then the second.
        std::stable_sort(
            track.keys.begin(), track.keys.end(),
            [](const LayoutFile::Key& a, const LayoutFile::Key& b) { return a.frame < b.frame; });
        return track;
    }

    // Fills the part of the key that the property uses: two numbers for points and scale, three
    // for a colour, the picture name, or value[0] alone. A failed read may leave numbers behind,
    // which does no harm because parseTrack then drops the key.
    static bool readValue(json_t* v, LayoutFile::Property p, LayoutFile::Key& key) {
        using P = LayoutFile::Property;
        switch (p) {
        case P::Position:
        case P::Anchor:
            return JsonFile::readNumbers(v, key.value, 2);
        case P::Scale:
            return readScale(v, key.value);
        case P::Color:
            return readColor(v, key.value);
        case P::Opacity:
            return readByte(v, key.value[0]);
        case P::X:
        case P::Y:
        case P::ScaleX:
        case P::ScaleY:
        case P::Rotation:
            return JsonFile::readNumber(v, key.value[0]);
        case P::Visible:
            if (!json_is_boolean(v)) {
                return false;
            }
            key.value[0] = json_is_true(v) ? 1 : 0;
            return true;
        case P::Picture:
            if (!json_is_string(v)) {
                return false;
            }
            key.picture = json_string_value(v);
            return true;
        case P::Z: {
            int z;
            if (!readInt(v, z)) {
                return false;
            }
            // A double holds every whole number that readInt lets through exactly, so z loses
            // nothing here.
            key.value[0] = z;
            return true;
        }
        }
        return false;
    }

    std::string m_file;
};

} // namespace

// Only a success is stored. A missing or broken file is looked up again, and logged again, at each
// call.
std::shared_ptr<const LayoutFile> LayoutFile::load(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        Log::print("layout %s: missing file", file.c_str());
        return nullptr;
    }
    // Keyed by where the file was found, so another asset folder gets its own copy.
    if (auto it = cache().find(path); it != cache().end()) {
        // The shared object keeps the name it was first loaded by, so a later caller who spells it
        // differently sees the first spelling in getName.
        return it->second;
    }
    json_t* doc = JsonFile::load(path, "layout", file);
    if (!doc) {
        return nullptr;
    }
    Parser parser(file);
    json_t* format = json_object_get(doc, "format");
    json_t* root = json_object_get(doc, "root");
    // A file without "format" is accepted; one that has it must give exactly this string, so a
    // number there is refused too.
    if (format &&
        !(json_is_string(format) && std::string(json_string_value(format)) == "dawnmeadow-layout")) {
        Log::print("layout %s: \"format\" is not \"dawnmeadow-layout\"", file.c_str());
        json_decref(doc);
        return nullptr;
    }
    if (!json_is_object(root)) {
        Log::print("layout %s: no \"root\" node", file.c_str());
        json_decref(doc);
        return nullptr;
    }
    NodeDef rootDef = parser.parseNode(root, "", true);
    // Stays empty when the file has no timeline or a malformed one; the node tree is still used.
    std::optional<TimelineDef> timeline;
    if (json_t* tl = json_object_get(doc, "timeline")) {
        if (json_is_object(tl)) {
            timeline = parser.parseTimeline(tl);
        } else {
            parser.timelineError("is not an object, left out");
        }
    }
    // The values taken from doc are borrowed and end with it. The definitions hold their own
    // copies of the strings, so the document can go now, but no sooner.
    json_decref(doc);
    auto parsed = std::make_shared<const LayoutFile>(file, std::move(rootDef), std::move(timeline));
    cache()[path] = parsed;
    return parsed;
}

void LayoutFile::clearCache() {
    // Drops only the cache's share: whoever still holds a file keeps it, and the next load parses
    // the file afresh into a new object.
    cache().clear();
}

// A visibility, a picture name and a whole-number z have no useful values in between, so they are
// held from key to key.
bool LayoutFile::isInterpolated(Property p) {
    return p != Property::Visible && p != Property::Picture && p != Property::Z;
}

double LayoutFile::applyEasing(Easing e, double t) {
    switch (e) {
    case Easing::Linear:
        return t;
    case Easing::SineIn:
        return ease::sineIn(t);
    case Easing::SineOut:
        return ease::sineOut(t);
    case Easing::SineInOut:
        return ease::sineInOut(t);
    case Easing::QuadIn:
        return ease::quadIn(t);
    case Easing::QuadOut:
        return ease::quadOut(t);
    case Easing::QuadInOut:
        return ease::quadInOut(t);
    case Easing::CubicIn:
        return ease::cubicIn(t);
    case Easing::CubicOut:
        return ease::cubicOut(t);
    case Easing::CubicInOut:
        return ease::cubicInOut(t);
    case Easing::BackIn:
        return ease::backIn(t);
    case Easing::BackOut:
        return ease::backOut(t);
    case Easing::BackInOut:
        return ease::backInOut(t);
    case Easing::BounceOut:
        return ease::bounceOut(t);
    case Easing::ElasticOut:
        return ease::elasticOut(t);
    case Easing::Hold:
        // No progress for any t, so a blend that starts from the earlier key stays on that key's
        // value.
        return 0;
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

} // namespace engine
