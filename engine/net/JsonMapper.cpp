#include "engine/net/JsonMapper.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonMapper::Result JsonMapper::ParseObject(std::string_view text,
                                           const std::function<void(const JsonValue&)>& fill) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded())
        return {false, "the text is not JSON"};
    if (!document.is_object())
        return {false, "the JSON text is not an object"};
    fill(JsonValue(document));
    return {true, {}};
}

}  // namespace engine
