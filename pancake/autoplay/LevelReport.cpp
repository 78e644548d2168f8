/*
 * Turns one level's report into text for a reader and JSON for tools. Both walk the unlocks and
 * name them through KindName, so a changed name shows in either output.
 */
#include "pancake/autoplay/LevelReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"

std::string LevelReport::KindName(Unlock::Kind kind) {
    switch (kind) {
        case Unlock::Kind::Pan:
            return "pan";
        case Unlock::Kind::Decoration:
            return "decoration";
        case Unlock::Kind::Jar:
            return "jar";
        case Unlock::Kind::Plate:
            return "plate";
    }
    // Reached only by a value outside the enum.
    return "pan";
}

std::string LevelReport::Line() const {
    std::string unlocked;
    for (const Unlock& unlock : unlocks) {
        // The first item brings the heading, later ones a comma, as in "  unlocks pan 2, jar 1
        // (store)"; with no unlocks the line ends at the coins.
        unlocked += unlocked.empty() ? "  unlocks " : ", ";
        unlocked += KindName(unlock.kind) + ' ' + std::to_string(unlock.id);
        if (unlock.bought)
            unlocked += " (store)";
    }
    return engine::Format("level {0}  fill {1}%  bake {2}  toppings {3}  {4}  coins {5} -> {6}{7}",
                          level, static_cast<int>(std::lround(fill * 100.0)), bake, toppings,
                          verdict, coinsBefore, coinsAfter, unlocked);
}

nlohmann::json LevelReport::Json() const {
    // Made an array up front, so a level without unlocks writes [] and not null.
    nlohmann::json unlocked = nlohmann::json::array();
    for (const Unlock& unlock : unlocks)
        unlocked.push_back(
            {{"kind", KindName(unlock.kind)}, {"id", unlock.id}, {"bought", unlock.bought}});
    // Kept to three decimals: 0.91666 becomes 0.917.
    return {{"level", level},
            {"fill", std::round(fill * 1000.0) / 1000.0},
            {"bake", bake},
            {"toppings", toppings},
            {"verdict", verdict},
            {"coinsBefore", coinsBefore},
            {"coinsAfter", coinsAfter},
            {"unlocks", unlocked},
            {"heapBytes", heapBytes}};
}
