/*
 * Parses reply text and passes its root to `fill` only when it is a JSON object. `fill` must not
 * keep the JsonValue: it points into `document`, which dies on return.
 */
#include "engine/net/JsonMapper.h"

#include "engine/io/JsonText.h"

namespace engine {

JsonMapper::Result JsonMapper::ParseObject(std::string_view text,
                                           const std::function<void(const JsonValue&)>& fill) {
    nlohmann::json document = JsonText::Parse(text);
    if (document.is_discarded())
        return {false, "the text is not JSON"};
    if (!document.is_object())
        return {false, "the JSON text is not an object"};
    fill(JsonValue(document));
    return {true, {}};
}

}  // namespace engine
