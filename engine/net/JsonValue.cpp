/*
 * Implements type-checked reads through a pointer into a parsed document. Lookups yield an empty
 * view on failure, so chained calls need no checks between them.
 */
#include "engine/net/JsonValue.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Unsigned must be tested first, because nlohmann-json's is_number_integer is true for unsigned
// values too. Numbers stored as floating point, such as 1.0, are refused.
template <class Integer>
bool ReadInteger(const nlohmann::json* value, Integer& target) {
    if (!value)
        return false;
    if (value->is_number_unsigned()) {
        auto v = value->get<uint64_t>();
        // Compared before narrowing: 3000000000 exceeds the int32_t maximum of 2147483647 and
        // leaves target alone.
        if (v > static_cast<uint64_t>(std::numeric_limits<Integer>::max()))
            return false;
        target = static_cast<Integer>(v);
        return true;
    }
    if (value->is_number_integer()) {
        auto v = value->get<int64_t>();
        if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max())
            return false;
        target = static_cast<Integer>(v);
        return true;
    }
    return false;
}
}  // namespace

bool JsonValue::IsObject() const {
    return value_ && value_->is_object();
}

bool JsonValue::IsArray() const {
    return value_ && value_->is_array();
}

size_t JsonValue::Size() const {
    return IsArray() ? value_->size() : 0;
}

JsonValue JsonValue::At(size_t index) const {
    // The const operator[] of nlohmann-json does not check the index, so it is checked here.
    if (!IsArray() || index >= value_->size())
        return {};
    // The view refers to the element in place, so the document must outlive it.
    return JsonValue((*value_)[index]);
}

JsonValue JsonValue::Member(std::string_view key) const {
    if (!IsObject())
        return {};
    auto it = value_->find(key);
    return it == value_->end() ? JsonValue() : JsonValue(*it);
}

bool JsonValue::Read(bool& target) const {
    if (!value_ || !value_->is_boolean())
        return false;
    target = value_->get<bool>();
    return true;
}

bool JsonValue::Read(int32_t& target) const {
    return ReadInteger(value_, target);
}

bool JsonValue::Read(int64_t& target) const {
    return ReadInteger(value_, target);
}

bool JsonValue::Read(double& target) const {
    // Integers pass as well; beyond 2^53 they may be rounded.
    if (!value_ || !value_->is_number())
        return false;
    target = value_->get<double>();
    return true;
}

bool JsonValue::Read(std::string& target) const {
    if (!value_ || !value_->is_string())
        return false;
    target = value_->get<std::string>();
    return true;
}

}  // namespace engine
