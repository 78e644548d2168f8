#pragma once

#include <string>
#include <vector>

#include "engine/net/JsonValue.h"

namespace BaseModule::Localization {

// The records of a text resource: {"items": [{"key": "...", "value": "..."}, ...]}.
class LocalizedData {
public:
    struct LocalizationItem {
        std::string key;
        std::string value;
        // Both members were strings.
        bool valid = false;

        void Map(const engine::JsonValue& json) {
            const bool hasKey = json.Member("key").Read(key);
            const bool hasValue = json.Member("value").Read(value);
            valid = hasKey && hasValue;
        }
    };

    struct LocalizationData {
        std::vector<LocalizationItem> items;
        // "items" was an array.
        bool valid = false;

        void Map(const engine::JsonValue& json) { valid = json.Member("items").Read(items); }
    };
};

}  // namespace BaseModule::Localization
