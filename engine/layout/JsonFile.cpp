#include "engine/layout/JsonFile.h"

#include "engine/services/Log.h"

#include <fstream>
#include <sstream>

namespace engine {

json_t* JsonFile::load(const std::string& path, const char* kind, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        Log::print("%s %s: cannot be read", kind, name.c_str());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    json_error_t error;
    json_t* doc = json_loads(text.str().c_str(), 0, &error);
    if (!doc) {
        Log::print("%s %s: bad JSON at line %d: %s", kind, name.c_str(), error.line, error.text);
    }
    return doc;
}

} // namespace engine
