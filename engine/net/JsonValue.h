#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonValue;

// A record the mapper can fill: it names its fields in a member `void Map(const JsonValue&)`,
//
//     void Map(const engine::JsonValue& json) {
//         json.Field("ret", ret);
//         json.Field("data", data);
//     }
template <class T>
concept JsonRecord = requires(T& record, const JsonValue& json) {
    record.Map(json);
};

// A read-only view of one value of a parsed JSON document (see JsonMapper); empty when the
// value is absent. Reads never throw: a field whose key is missing, or whose value has another
// type, keeps what it held (its default). Integer fields take only JSON integers that fit;
// string fields only strings; double fields any number; null counts as a wrong type.
class JsonValue {
public:
    JsonValue() = default;
    explicit JsonValue(const nlohmann::json& value) : value_(&value) {}

    bool Exists() const { return value_ != nullptr; }
    bool IsObject() const;
    bool IsArray() const;
    // The number of elements of an array; 0 for anything else.
    size_t Size() const;
    // An element of an array; empty when out of range or not an array.
    JsonValue At(size_t index) const;
    // A member of an object; empty when missing or not an object.
    JsonValue Member(std::string_view key) const;

    // Each answers whether the value had the right type; only then is the target changed.
    bool Read(bool& target) const;
    bool Read(int32_t& target) const;
    bool Read(int64_t& target) const;
    bool Read(double& target) const;
    bool Read(std::string& target) const;

    // A nested record from an object; its fields are read one by one.
    template <JsonRecord T>
    bool Read(T& record) const {
        if (!IsObject())
            return false;
        record.Map(*this);
        return true;
    }

    // A list from an array. An element of the wrong type becomes a default element, so the
    // positions of the others stay those of the document.
    template <class T>
    bool Read(std::vector<T>& list) const {
        if (!IsArray())
            return false;
        std::vector<T> elements(Size());
        for (size_t i = 0; i < elements.size(); ++i)
            At(i).Read(elements[i]);
        list = std::move(elements);
        return true;
    }

    // Reads the member `key` of this object into `target`, if it is there with the right type.
    template <class T>
    void Field(std::string_view key, T& target) const {
        Member(key).Read(target);
    }

private:
    const nlohmann::json* value_ = nullptr;
};

}  // namespace engine
