#pragma once

#include <jansson.h>

#include <cstddef>
#include <string>

namespace engine {

// Reads and parses one of our JSON asset files. Null, with one log line "<kind> <name>: why",
// when it cannot be read or parsed; the caller owns the reference it gets.
class JsonFile {
public:
    static json_t* load(const std::string& path, const char* kind, const std::string& name);

    // A finite number; false (out untouched or partly set) for anything else.
    static bool readNumber(json_t* v, double& out);
    // An array of exactly n finite numbers.
    static bool readNumbers(json_t* v, double* out, std::size_t n);
};

} // namespace engine
