#pragma once

#include "game/bridge/NDKCallbackNode.h"

#include "engine/core/Value.h"

#include <jansson.h>

#include <cstddef>
#include <string>
#include <vector>

// The registry of callbacks the Java side may call, and the conversions between JSON and
// engine values. Main thread only.
class NDKHelper {
public:
    static void AddSelector(const std::string& group, const std::string& name, SEL_CallFuncND selector,
                            engine::Node* target);
    static void RemoveSelectorsInGroup(const std::string& group);
    // Moves the last entry into the freed place.
    static void RemoveAtIndex(std::size_t index);
    // Dispatches one incoming message; either value may be null.
    static void HandleMessage(json_t* methodName, json_t* params);

    // JSON to engine value; a null Value means nothing (JSON null).
    static engine::Value GetObjectFromJson(json_t* value);
    // Engine value to JSON (a new reference), or null for nothing.
    static json_t* GetJsonFromObject(const engine::Value& object);

    static const std::vector<NDKCallbackNode>& getRegistry();
    static void clearRegistry();
};
