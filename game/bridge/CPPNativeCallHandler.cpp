#include "game/bridge/CPPNativeCallHandler.h"

#include "game/bridge/NDKHelper.h"

#include "engine/core/Director.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/EventLog.h"

#include <jansson.h>

#include <cstdio>
#include <memory>

void CPPNativeCallHandler(const std::string& json) {
    // Parsed on the caller's thread; the registry, the store and the scene are only
    // touched on the main thread, at the start of the next frame.
    json_error_t error;
    json_t* root = json_loadb(json.data(), json.size(), JSON_DECODE_ANY, &error);
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
    }
    std::shared_ptr<json_t> parsed(root, [](json_t* v) { json_decref(v); });
    engine::Director::getInstance().getMainThreadQueue().post([json, parsed] {
        engine::EventLog::getInstance().emit("from-java", {{"json", json}});
        if (!parsed) {
            return;
        }
        json_t* obj = parsed.get();
        if (!json_is_object(obj)) {
            std::fprintf(stderr, "error: bridge message is not a JSON object\n");
            return;
        }
        NDKHelper::HandleMessage(json_object_get(obj, "calling_method_name"),
                                 json_object_get(obj, "calling_method_params"));
    });
}

void installNativeCallHandler() {
    engine::JavaBridge::setReceiver(CPPNativeCallHandler);
}
