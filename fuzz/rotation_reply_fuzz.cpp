// A rotation reply body, through the same reading the ads manager's fetch uses.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ads/AdBlock.h"
#include "ads/VelmoraService.h"

// Reads arbitrary bytes as a reply for one placement with two allowed providers, then checks that
// the blocks kept respect the placement, the providers and the size limit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using AdsModule::VelmoraService;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::vector<int32_t> allowed{VelmoraService::VelmoraProviderNetworkSdk, 1};
    std::vector<AdsModule::AdBlock> blocks;
    const bool taken = VelmoraService::ReadReply(74838, body, allowed, blocks);
    // A refused reply must leave no partial blocks; an accepted one may still be empty.
    FUZZ_CHECK(taken || blocks.empty());
    FUZZ_CHECK(blocks.size() <= VelmoraService::MaxBlocksPerPlacement);
    int32_t order = -1;
    for (const AdsModule::AdBlock& block : blocks) {
        FUZZ_CHECK(block.PlacementId == 74838);
        // Starting from -1 admits order 0. Gaps pass, as in 0, 2, but a repeat such as 1, 1 fails.
        FUZZ_CHECK(block.Order > order);
        FUZZ_CHECK(block.Order < static_cast<int32_t>(VelmoraService::MaxBlocksPerPlacement));
        FUZZ_CHECK(block.ProviderId == allowed[0] || block.ProviderId == allowed[1]);
        order = block.Order;
    }
    return 0;
}
