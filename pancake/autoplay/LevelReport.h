#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// What the bot saw of one level it played.
struct LevelReport {
    // One item that became the player's during the level.
    struct Unlock {
        enum class Kind { Pan, Decoration, Jar, Plate };
        Kind kind = Kind::Pan;
        int id = 0;
        // Bought for coins in the store, rather than earned on the progress bars.
        bool bought = false;
    };

    int level = 0;
    // The pancake's fill when Next was pressed, 0..1.
    double fill = 0.0;
    // "excellent", "good" or "burnt": where the marker stood as baking ended.
    std::string bake;
    // Dispensers that dropped pieces on the pancake.
    int toppings = 0;
    // "glad" or "sad", as the result screen showed it.
    std::string verdict;
    int coinsBefore = 0;
    int coinsAfter = 0;
    std::vector<Unlock> unlocks;
    // The heap in use as the level ended, for soak runs; not part of the line.
    size_t heapBytes = 0;

    // "level 3  fill 92%  bake excellent  toppings 2  glad  coins 60 -> 90  unlocks pan 2"
    std::string Line() const;
    nlohmann::json Json() const;

    static std::string KindName(Unlock::Kind kind);
};
