/*
 * Finds a node by a path of names, searching depth first in child order. The root itself is not
 * compared, and each segment may match at any depth below the one before.
 */
#include "runner/NodePath.h"

#include "engine/core/Node.h"

#include <string>
#include <vector>

namespace runner {

namespace {

std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> segments;
    // Yields at least one segment, so segments[0] exists for match; "a//b" gives "a", an empty
    // name and "b".
    while (true) {
        std::size_t slash = path.find('/');
        segments.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) {
            return segments;
        }
        path.remove_prefix(slash + 1);
    }
}

// The first node below `node` that starts a chain matching segments[i..].
engine::Node* match(const engine::Node& node, const std::vector<std::string_view>& segments, std::size_t i) {
    for (const auto& child : node.getChildren()) {
        if (child->getName() == segments[i]) {
            if (i + 1 == segments.size()) {
                return child.get();
            }
            if (engine::Node* found = match(*child, segments, i + 1)) {
                return found;
            }
        }
        // Searches deeper for the same segment, so "a/b" also finds b in a > x > b, and a matching
        // name whose remainder failed does not end the search.
        if (engine::Node* found = match(*child, segments, i)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

engine::Node* NodePath::find(const engine::Node& root, std::string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    return match(root, split(path), 0);
}

} // namespace runner
