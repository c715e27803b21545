/*
 * Hands out jansson documents and checked numbers. The number readers also take a null pointer,
 * which json_object_get gives for an absent key, and answer false, so callers need no test of
 * their own.
 */
#include "engine/layout/JsonFile.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <cmath>
#include <optional>

namespace engine {

json_t* JsonFile::load(const std::string& path, const char* kind, const std::string& name) {
    std::optional<std::string> text = FileUtils::getInstance().read(path);
    if (!text) {
        Log::print("%s %s: cannot be read", kind, name.c_str());
        return nullptr;
    }
    json_error_t error;
    // The length is passed along, so the text needs no terminating zero.
    json_t* doc = json_loadb(text->data(), text->size(), 0, &error);
    if (!doc) {
        Log::print("%s %s: bad JSON at line %d: %s", kind, name.c_str(), error.line, error.text);
    }
    return doc;
}

bool JsonFile::readNumber(json_t* v, double& out) {
    if (!json_is_number(v)) {
        return false;
    }
    // Integers and reals are separate types in jansson; this turns either into a double.
    out = json_number_value(v);
    return std::isfinite(out);
}

bool JsonFile::readNumbers(json_t* v, double* out, std::size_t n) {
    if (!json_is_array(v) || json_array_size(v) != n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!readNumber(json_array_get(v, i), out[i])) {
            return false;
        }
    }
    return true;
}

} // namespace engine
