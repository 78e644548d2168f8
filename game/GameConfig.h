#pragma once

#include <cstdint>

// The numbers of a level, set in the editor and shared by the scene as an asset.
struct GameConfig {
    float bakeDuration = 0.0f;  // seconds until the bake screen ends baking
    int32_t servePancakesCount = 0;
    int32_t rewardCoins = 0;
    int32_t decreaseCoins = 0;  // taken off the reward for each bad phase
};
