#include "game/bridge/CPPNativeCallHandler.h"

#include "game/bridge/NDKHelper.h"

#include "engine/core/Director.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/EventLog.h"
#include "engine/services/Log.h"

#include <jansson.h>

#include <memory>
#include <string>

void CPPNativeCallHandler(const std::string& json) {
    // Parsed on the caller's thread; the registry, the store and the scene are only
    // touched on the main thread, at the start of the next frame.
    json_error_t error;
    json_t* root = json_loadb(json.data(), json.size(), JSON_DECODE_ANY, &error);
    std::shared_ptr<json_t> parsed(root, [](json_t* v) { json_decref(v); });
    // The parser's reason, kept for the game's log on the main thread.
    std::string malformed;
    if (!root) {
        malformed = "error: on line " + std::to_string(error.line) + ": " + error.text;
    } else if (!json_is_object(root)) {
        malformed = "not a JSON object";
    }
    engine::Director::getInstance().getMainThreadQueue().post([json, parsed, malformed] {
        engine::EventLog::getInstance().emit("from-java", {{"json", json}});
        if (!malformed.empty()) {
            engine::Log::print("bridge: a malformed message from Java was dropped: %s", malformed.c_str());
            return;
        }
        json_t* obj = parsed.get();
        NDKHelper::HandleMessage(json_object_get(obj, "calling_method_name"),
                                 json_object_get(obj, "calling_method_params"));
    });
}

void installNativeCallHandler() {
    engine::JavaBridge::setReceiver(CPPNativeCallHandler);
}
