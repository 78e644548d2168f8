#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/net/JsonValue.h"

namespace engine {

// Fills reply records from JSON text on nlohmann-json. Keys the record does not name are
// ignored; a missing key or a value of the wrong type leaves the field at its default (see
// JsonValue). Text that is not JSON, or whose top level is not an object, is a failure: the
// record is left untouched and the result says why.
class JsonMapper {
public:
    struct Result {
        bool ok = false;
        std::string error;
        explicit operator bool() const { return ok; }
    };

    template <JsonRecord T>
    static Result FromJson(std::string_view text, T& record) {
        T filled{};
        auto fill = [&filled](const JsonValue& root) { filled.Map(root); };
        Result result = ParseObject(text, fill);
        if (result.ok)
            record = std::move(filled);
        return result;
    }

private:
    static Result ParseObject(std::string_view text,
                              const std::function<void(const JsonValue&)>& fill);
};

}  // namespace engine
