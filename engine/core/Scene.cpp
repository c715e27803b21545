#include "engine/core/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace engine {

std::string Scene::getScreenName() const {
    if (!getName().empty() || getChildren().empty()) {
        return getName();
    }
    const Node& first = *getChildren().front();
    const char* mangled = typeid(first).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    // Drop any namespace: the class name is what a reader looks for.
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

} // namespace engine
