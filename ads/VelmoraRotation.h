#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ads/VelmoraBlock.h"
#include "engine/net/JsonValue.h"

namespace AdsModule {

// The rotation service's reply for one placement. A missing "ret" reads as 0, a failed reply.
struct VelmoraRotation {
    std::vector<VelmoraBlock> data;
    std::string error;  // not read
    int32_t ret = 0;    // 1 means success

    void Map(const engine::JsonValue& json) {
        json.Field("data", data);
        json.Field("error", error);
        json.Field("ret", ret);
    }
};

}  // namespace AdsModule
