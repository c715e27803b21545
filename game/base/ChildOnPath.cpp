/*
 * Follows the names one level at a time and stops at the first miss; with no names it returns the
 * starting node itself.
 */
#include "game/base/ChildOnPath.h"

#include "engine/services/Log.h"

engine::Node* childOnPath(const char* owner, engine::Node* from, std::initializer_list<const char*> names) {
    engine::Node* node = from;
    for (const char* name : names) {
        engine::Node* next = node ? node->getChildByName(name) : nullptr;
        if (!next) {
            engine::Log::print("%s: no child \"%s\"", owner, name);
            return nullptr;
        }
        node = next;
    }
    return node;
}
