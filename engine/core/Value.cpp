/*
 * Reads a Value without throwing: asking for the wrong kind gives a shared empty object that lives
 * as long as the program, so the returned reference stays usable.
 */
#include "engine/core/Value.h"

namespace engine {

const std::string& Value::asString() const {
    static const std::string empty;
    auto* s = std::get_if<std::string>(&m_data);
    return s ? *s : empty;
}

const Value::Array& Value::asArray() const {
    static const Array empty;
    auto* a = std::get_if<Array>(&m_data);
    return a ? *a : empty;
}

const Value::Dictionary& Value::asDictionary() const {
    static const Dictionary empty;
    auto* d = std::get_if<Dictionary>(&m_data);
    return d ? *d : empty;
}

// Null means either that this is no dictionary or that the key is absent.
const Value* Value::find(const std::string& key) const {
    auto* d = std::get_if<Dictionary>(&m_data);
    if (!d) {
        return nullptr;
    }
    auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

} // namespace engine
