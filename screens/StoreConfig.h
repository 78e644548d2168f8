#pragma once

#include <cstdint>

// The coin prices of the store, shared by the store and the order screen's badge. Content
// loads it from the game's configuration; the defaults are the prices the game ships with.
struct StoreConfig {
    int32_t unlockPlateCost = 200;
    int32_t unlockJarCost = 300;
};
