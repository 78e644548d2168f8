#pragma once

#include <cstdint>

#include "ads/VelmoraAttributes.h"
#include "engine/net/JsonValue.h"

namespace AdsModule {

// One entry of a rotation reply's data.
struct VelmoraBlock {
    int32_t id = 0;  // not read
    int32_t provider_id = 0;
    VelmoraAttributes attributes;

    void Map(const engine::JsonValue& json) {
        json.Field("id", id);
        json.Field("provider_id", provider_id);
        json.Field("attributes", attributes);
    }
};

}  // namespace AdsModule
