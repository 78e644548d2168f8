#pragma once

#include <cstdint>
#include <string>

#include "engine/net/JsonValue.h"

namespace AdsModule {

// The format and ad unit of one block of a rotation reply.
struct VelmoraAttributes {
    std::string type;
    int32_t native_template_id = 0;  // not read
    std::string block_id;

    void Map(const engine::JsonValue& json) {
        json.Field("type", type);
        json.Field("native_template_id", native_template_id);
        json.Field("block_id", block_id);
    }
};

}  // namespace AdsModule
