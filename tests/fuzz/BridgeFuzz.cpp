// The Java side's text through the native entry and one frame, and the JSON conversions
// both ways: what the engine's values make of a document must come back the same.
#include "FuzzSupport.h"

#include "game/bridge/CPPNativeCallHandler.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/SendMessageWithParams.h"

#include "engine/platform/JavaBridge.h"
#include "engine/services/SettingsStore.h"

#include <jansson.h>

#include <memory>

namespace {

// A registered target that reads everything it is given.
class Receiver : public engine::Node {
public:
    void onMessage(engine::Node*, const engine::Value* params) {
        if (params) {
            seen += walk(*params);
        }
    }
    std::size_t seen = 0;

private:
    static std::size_t walk(const engine::Value& v) {
        if (v.isString()) {
            return v.asString().size();
        }
        std::size_t n = 1;
        if (v.isArray()) {
            for (const auto& e : v.asArray()) {
                n += walk(e);
            }
        } else if (v.isDictionary()) {
            for (const auto& [key, e] : v.asDictionary()) {
                n += key.size() + walk(e);
            }
        }
        return n;
    }
};

std::string lastSent;

void checkRoundTrip(const std::uint8_t* data, std::size_t size) {
    json_error_t error;
    json_t* doc = json_loadb(reinterpret_cast<const char*>(data), size, JSON_DECODE_ANY, &error);
    if (!doc) {
        return;
    }
    engine::Value value = NDKHelper::GetObjectFromJson(doc);
    json_decref(doc);
    json_t* back = NDKHelper::GetJsonFromObject(value);
    if (!back) {
        if (!value.isNull()) {
            fuzz::broken("a value that is not nothing gave no JSON");
        }
        return;
    }
    if (!(NDKHelper::GetObjectFromJson(back) == value)) {
        fuzz::broken("value -> JSON -> value changed it");
    }
    json_decref(back);

    // What goes to the Java side reads back as what was sent.
    lastSent.clear();
    SendMessageWithParams("fuzzEcho", &value);
    json_t* sent = json_loads(lastSent.c_str(), 0, &error);
    if (!sent) {
        fuzz::broken("the sent envelope is not JSON");
    }
    if (!(NDKHelper::GetObjectFromJson(json_object_get(sent, "calling_method_params")) == value)) {
        fuzz::broken("the sent parameters read back differently");
    }
    json_decref(sent);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    // A banner height is stored as it comes: on disk, that would be most of the run.
    engine::SettingsStore::getInstance().openInMemory();
    engine::JavaBridge::setSender([](const std::string& json) { lastSent = json; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Layer* layer = fuzz::freshScene();
    auto* banner = layer->addChild(std::make_unique<Receiver>());
    auto* ads = layer->addChild(std::make_unique<Receiver>());
    NDKHelper::clearRegistry();
    NDKHelper::AddSelector("bannerSel", "returnFromBanner", makeSelector(&Receiver::onMessage), banner);
    NDKHelper::AddSelector("AdSelectors", "returnFromAD", makeSelector(&Receiver::onMessage), ads);
    // A target that is gone by the time the message is handled.
    auto* gone = layer->addChild(std::make_unique<Receiver>());
    NDKHelper::AddSelector("AdSelectors", "onCloseReturn", makeSelector(&Receiver::onMessage), gone);
    gone->removeFromParent();

    CPPNativeCallHandler(std::string(reinterpret_cast<const char*>(data), size));
    fuzz::frames(2);

    checkRoundTrip(data, size);
    return 0;
}
