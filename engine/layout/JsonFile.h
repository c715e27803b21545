#pragma once

#include <jansson.h>

#include <string>

namespace engine {

// Reads and parses one of our JSON asset files. Null, with one log line "<kind> <name>: why",
// when it cannot be read or parsed; the caller owns the reference it gets.
class JsonFile {
public:
    static json_t* load(const std::string& path, const char* kind, const std::string& name);
};

} // namespace engine
