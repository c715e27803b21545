/*
 * Routes messages from Java to registered callbacks by name, and converts between jansson values
 * and engine values. HandleMessage looks the name up in one shared registry and then splits: a
 * message with "bundleid" is treated as a banner height, checked and stored at once, while any
 * other is converted and queued as an action on its target. Since conversion turns numbers and
 * booleans into strings, callbacks receive text in their parameters.
 */
#include "game/bridge/NDKHelper.h"

#include "game/bridge/SendMessageWithParams.h"

#include "engine/actions/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

std::vector<NDKCallbackNode>& registry() {
    // Built on first use, so registering does not depend on the order in which globals are
    // initialised.
    static std::vector<NDKCallbackNode> entries;
    return entries;
}

// Decimal reading as the banner answer needs it: leading blanks, a sign, digits up to the
// first other character, 0 without digits. Out-of-range values are clamped, not undefined.
int leadingInteger(const std::string& text) {
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, a plain cast could change the value: "3000000000" gives
    // INT_MAX here, while "120px" simply gives 120.
    if (v > INT_MAX) {
        return INT_MAX;
    }
    if (v < INT_MIN) {
        return INT_MIN;
    }
    return int(v);
}

// The height may come as a JSON string or an integer. Any other kind yields no digits, which
// leadingInteger reads as 0.
std::string bundleText(json_t* value) {
    if (json_is_string(value)) {
        return json_string_value(value);
    }
    if (json_is_integer(value)) {
        return std::to_string(json_integer_value(value));
    }
    return {};
}

} // namespace

const std::vector<NDKCallbackNode>& NDKHelper::getRegistry() {
    return registry();
}

void NDKHelper::clearRegistry() {
    registry().clear();
}

void NDKHelper::AddSelector(const std::string& group, const std::string& name, SEL_CallFuncND selector,
                            engine::Node* target) {
    registry().emplace_back(std::move(selector), name, group, target);
}

void NDKHelper::RemoveAtIndex(std::size_t index) {
    auto& entries = registry();
    // Debug builds stop here on a bad index; with NDEBUG the test below makes the call do nothing.
    assert(index < entries.size() && "no registry entry at that index");
    if (index >= entries.size()) {
        return;
    }
    // Removing index 1 from A, B, C, D leaves A, D, C, so indices and order do not survive a
    // removal. The last entry is only popped, which avoids moving it onto itself.
    if (index != entries.size() - 1) {
        entries[index] = std::move(entries.back());
    }
    entries.pop_back();
}

void NDKHelper::RemoveSelectorsInGroup(const std::string& group) {
    auto& entries = registry();
    std::size_t i = 0;
    while (i < entries.size()) {
        if (entries[i].getGroup() == group) {
            RemoveAtIndex(i); // the last entry now stands at i and is looked at next
        } else {
            ++i;
        }
    }
}

void NDKHelper::HandleMessage(json_t* methodName, json_t* params) {
    if (!methodName || !json_is_string(methodName)) {
        return;
    }
    std::string name = json_string_value(methodName);
    auto& entries = registry();
    const NDKCallbackNode* entry = nullptr;
    // The first match wins, whatever its group, so two entries of one name do not both get the
    // message.
    for (const auto& e : entries) {
        if (e.getName() == name) {
            entry = &e;
            break;
        }
    }
    if (!entry) {
        return;
    }
    if (json_t* bundle = params ? json_object_get(params, "bundleid") : nullptr) {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        engine::Director& d = engine::Director::getInstance();
        double scaleY = d.getView() ? d.getView()->getScaleY() : 1.0;
        int height = int(scaleY * d.getWinSize().height);
        // With a window height of 640 and a view scale of 1.5 the height is 960, so 0 to 480 is
        // accepted; a banner of 96 then means a scale of 0.9.
        int reported = leadingInteger(bundleText(bundle));
        // A banner taller than half the screen (or negative) would squeeze the scene to
        // nothing, flip it or zoom it; such a height is no banner.
        if (reported < 0 || reported > height / 2) {
            engine::Log::print("banner height %d from java is outside 0 to %d; ignored", reported,
                               height / 2);
            return;
        }
        store.setIntegerForKey("adData", reported);
        // No layer is scaled here. The flag makes later calls of loadBanner::setSceneScale use the
        // stored height instead of requesting a banner.
        store.setBoolForKey("scaleY", true);
        double banner = store.getIntegerForKey("adData");
        engine::Log::print("ad size form java %f", banner);
        engine::Log::print("device scene height %d", height);
        engine::Log::print("scale of scene %f", 1 - banner / height);
        SendMessageWithParams("hideAd", nullptr);
        engine::Log::print("breaked here");
        return;
    }
    // Delivered through the target's actions, so it runs on the target's next update
    // and not at all once the target is gone.
    engine::Node* target = entry->getTarget();
    if (!target) {
        return;
    }
    // Converted now because the JSON belongs to the caller and may be freed before the action
    // runs. The shared pointer keeps the value alive for as long as the action exists.
    auto converted = std::make_shared<engine::Value>(params ? GetObjectFromJson(params) : engine::Value{});
    bool hasParams = params && !converted->isNull();
    // Copies are taken because the entry may leave the registry before the action runs, as when
    // loadAd::interstitialStep empties its group.
    SEL_CallFuncND selector = entry->getSelector();
    engine::WeakNode<> weak = entry->getTargetHandle();
    target->runAction(std::make_unique<engine::CallFunc>([selector, weak, converted, hasParams] {
        if (engine::Node* t = weak.get()) {
            selector(t, hasParams ? converted.get() : nullptr);
        }
    }));
}

// Recursive, with null members left out: {"a": 5, "b": null} becomes a dictionary holding only "a"
// as "5". In arrays this shifts later elements forward, so [1, null, 2] gives two entries.
engine::Value NDKHelper::GetObjectFromJson(json_t* value) {
    if (!value) {
        return {};
    }
    switch (json_typeof(value)) {
    case JSON_OBJECT: {
        engine::Value::Dictionary dict;
        const char* key;
        json_t* member;
        json_object_foreach(value, key, member) {
            engine::Value v = GetObjectFromJson(member);
            if (!v.isNull()) {
                dict[key] = std::move(v);
            }
        }
        return dict;
    }
    case JSON_ARRAY: {
        engine::Value::Array array;
        std::size_t i;
        json_t* element;
        json_array_foreach(value, i, element) {
            engine::Value v = GetObjectFromJson(element);
            if (!v.isNull()) {
                array.push_back(std::move(v));
            }
        }
        return array;
    }
    case JSON_STRING:
        // The explicit length keeps text after an embedded null byte.
        return std::string(json_string_value(value), json_string_length(value));
    case JSON_INTEGER:
        return std::to_string(json_integer_value(value));
    case JSON_REAL: {
        // Default stream formatting keeps six significant digits, so 3.14159265 becomes "3.14159".
        std::ostringstream out;
        out << json_real_value(value);
        return out.str();
    }
    case JSON_TRUE:
        return "1";
    case JSON_FALSE:
        return "0";
    case JSON_NULL:
        return {};
    }
    return {};
}

// Not an exact inverse of GetObjectFromJson: a JSON true that was read as "1" goes back as the
// string "1". The caller must release the returned reference.
json_t* NDKHelper::GetJsonFromObject(const engine::Value& object) {
    if (object.isDictionary()) {
        json_t* obj = json_object();
        for (const auto& [key, member] : object.asDictionary()) {
            if (json_t* v = GetJsonFromObject(member)) {
                // The container takes over the reference to v, as json_array_append_new does
                // below, so v is not released here.
                json_object_set_new(obj, key.c_str(), v);
            }
        }
        return obj;
    }
    if (object.isArray()) {
        json_t* arr = json_array();
        for (const auto& element : object.asArray()) {
            if (json_t* v = GetJsonFromObject(element)) {
                json_array_append_new(arr, v);
            }
        }
        return arr;
    }
    if (object.isString()) {
        const std::string& s = object.asString();
        return json_stringn(s.data(), s.size());
    }
    // Anything that is not a dictionary, array or string gives null, and the loops above leave
    // such members out.
    return nullptr;
}
