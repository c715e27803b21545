#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A loosely typed value for data passed around by name: nothing, a string, an array or a
// dictionary with string keys.
class Value {
public:
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;

    Value() = default;
    Value(std::string s) : m_data(std::move(s)) {}
    Value(const char* s) : m_data(std::string(s)) {}
    Value(Array a) : m_data(std::move(a)) {}
    Value(Dictionary d) : m_data(std::move(d)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    bool isString() const { return std::holds_alternative<std::string>(m_data); }
    bool isArray() const { return std::holds_alternative<Array>(m_data); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(m_data); }

    // Empty ones when the value is of another kind.
    const std::string& asString() const;
    const Array& asArray() const;
    const Dictionary& asDictionary() const;

    // A dictionary member, or null.
    const Value* find(const std::string& key) const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::string, Array, Dictionary> m_data;
};

} // namespace engine
