// A rotation reply body, through the same reading the ads manager's fetch uses. The blocks
// taken must be what an independent reading finds: a reply with "ret" 1 lists its first
// blocks (up to the most a placement takes) whose provider is allowed, in their order, each
// with its ad unit and type when those are strings; a member of the wrong type reads as its
// default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzJson.h"
#include "ads/AdBlock.h"
#include "ads/VelmoraService.h"

namespace {

using nlohmann::json;

const json* Member(const json& object, const char* key) {
    return object.is_object() && object.contains(key) ? &object[key] : nullptr;
}

std::string Text(const json& object, const char* key) {
    const json* value = Member(object, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

int64_t Whole(const json& object, const char* key) {
    const json* value = Member(object, key);
    return value && FuzzWholeIn(*value, INT32_MIN, INT32_MAX) ? value->get<int64_t>() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using AdsModule::VelmoraService;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::vector<int32_t> allowed{VelmoraService::VelmoraProviderNetworkSdk, 1};
    std::vector<AdsModule::AdBlock> blocks;
    const bool taken = VelmoraService::ReadReply(74838, body, allowed, blocks);

    const json root = FuzzJson(data, size);
    FUZZ_CHECK(taken == (!root.is_discarded() && root.is_object() && Whole(root, "ret") == 1));
    std::vector<AdsModule::AdBlock> expected;
    const json* listed = taken ? Member(root, "data") : nullptr;
    if (listed && listed->is_array())
        for (size_t i = 0; i < listed->size() && i < VelmoraService::MaxBlocksPerPlacement; ++i) {
            const json& block = (*listed)[i];
            const int64_t provider = Whole(block, "provider_id");
            if (provider != allowed[0] && provider != allowed[1])
                continue;
            const json* attributes = Member(block, "attributes");
            expected.emplace_back(attributes ? Text(*attributes, "block_id") : "",
                                  attributes ? Text(*attributes, "type") : "",
                                  static_cast<int32_t>(provider), 74838, static_cast<int32_t>(i));
        }
    FUZZ_CHECK(blocks.size() == expected.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        FUZZ_CHECK(blocks[i].AdUnitId == expected[i].AdUnitId);
        FUZZ_CHECK(blocks[i].Type == expected[i].Type);
        FUZZ_CHECK(blocks[i].ProviderId == expected[i].ProviderId);
        FUZZ_CHECK(blocks[i].PlacementId == 74838);
        FUZZ_CHECK(blocks[i].Order == expected[i].Order);
    }
    return 0;
}
