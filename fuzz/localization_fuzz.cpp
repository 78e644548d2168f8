// A localization table (assets/Localization/localizedText_<language>.json). What the mapper
// reads must be what an independent reading finds: an object whose "items" is an array, each
// item an object with string members "key" and "value".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzJson.h"
#include "base/localization/LocalizedData.h"
#include "engine/net/JsonMapper.h"

using Data = BaseModule::Localization::LocalizedData::LocalizationData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Data table;
    const engine::JsonMapper::Result parsed = engine::JsonMapper::FromJson(text, table);
    const nlohmann::json root = FuzzJson(data, size);
    FUZZ_CHECK(static_cast<bool>(parsed) == (!root.is_discarded() && root.is_object()));
    if (!parsed)
        return 0;
    const bool listed = root.contains("items") && root["items"].is_array();
    FUZZ_CHECK(table.valid == listed);
    if (!listed) {
        FUZZ_CHECK(table.items.empty());
        return 0;
    }
    const nlohmann::json& items = root["items"];
    FUZZ_CHECK(table.items.size() == items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const nlohmann::json& item = items[i];
        const bool valid = item.is_object() && item.contains("key") && item["key"].is_string() &&
                           item.contains("value") && item["value"].is_string();
        FUZZ_CHECK(table.items[i].valid == valid);
        if (valid)
            FUZZ_CHECK(item["key"] == table.items[i].key && item["value"] == table.items[i].value);
    }
    return 0;
}
