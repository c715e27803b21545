#pragma once

#include "engine/core/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Builds the node tree of a layout file (.csb): nodes, sprites, buttons, particle systems
// and nested layout instances. Files are parsed once; building again only makes nodes.
class LayoutLoader {
public:
    // The root as the file places it, or null, with a log line, when the file is missing or
    // unreadable. A bad field is logged and the rest of the layout still loads.
    static std::unique_ptr<Node> createNode(const std::string& file);
    // Every picture the file and the layouts it nests name, nodes and timeline keys alike,
    // each once; none for a file that cannot be had. For pictures shown later to be
    // decoded ahead.
    static std::vector<std::string> pictureNames(const std::string& file);
};

} // namespace engine
