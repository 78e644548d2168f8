#pragma once

#include <cstdint>
#include <string>

namespace AdsModule {

// One ad unit usable at one placement, as the rotation service listed it.
class AdBlock {
public:
    AdBlock() = default;
    AdBlock(std::string adUnitId, std::string type, int32_t providerId, int32_t placementId,
            int32_t order)
        : AdUnitId(std::move(adUnitId)),
          Type(std::move(type)),
          ProviderId(providerId),
          PlacementId(placementId),
          Order(order) {}

    std::string AdUnitId;
    std::string Type;  // "interstitial", "rewarded" or "banner"
    int32_t ProviderId = 0;
    int32_t PlacementId = 0;
    // Position in the service's reply for the placement; dropped entries still count.
    int32_t Order = 0;

    friend bool operator==(const AdBlock&, const AdBlock&) = default;
};

}  // namespace AdsModule
