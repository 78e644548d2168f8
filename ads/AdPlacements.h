#pragma once

#include <cstdint>

namespace AdsModule {

// The game's placement ids at the rotation service.
struct AdPlacements {
    static constexpr int32_t X3RewardPlacement = 74838;
    static constexpr int32_t TakePanRewardPlacement = 74839;
    static constexpr int32_t TakeDecorationRewardPlacement = 74840;
    static constexpr int32_t UnlockTopping1RewardPlacement = 74841;
    static constexpr int32_t UnlockTopping2RewardPlacement = 74842;
};

}  // namespace AdsModule
