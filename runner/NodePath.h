#pragma once

#include <string_view>

namespace engine {
class Node;
}

namespace runner {

// Finds nodes by a path of names joined by '/': the first chain, depth first, whose
// names are the segments in order, each below (not necessarily directly) the one before.
class NodePath {
public:
    // Searches below root; root's own name is not part of the path.
    static engine::Node* find(const engine::Node& root, std::string_view path);
};

} // namespace runner
