/*
 * Wraps a method name and optional params in one JSON envelope, records its text in the event log
 * and hands it to the Java bridge.
 */
#include "game/bridge/SendMessageWithParams.h"

#include "game/bridge/NDKHelper.h"

#include "engine/platform/JavaBridge.h"
#include "engine/services/EventLog.h"

#include <jansson.h>

#include <cstdlib>

void SendMessageWithParams(const std::string& methodName, const engine::Value* params) {
    if (methodName.empty()) {
        return;
    }
    json_t* envelope = json_object();
    json_object_set_new(envelope, "calling_method_name", json_stringn(methodName.data(), methodName.size()));
    if (params) {
        if (json_t* p = NDKHelper::GetJsonFromObject(*params)) {
            json_object_set_new(envelope, "calling_method_params", p);
        }
    }
    char* text = json_dumps(envelope, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER);
    // The envelope owns the name and the params, so this one release frees the whole tree; the
    // dumped text is a separate allocation.
    json_decref(envelope);
    if (!text) {
        return;
    }
    std::string json = text;
    std::free(text);
    engine::EventLog::getInstance().emit("to-java", {{"json", json}});
    engine::JavaBridge::send(json);
}
