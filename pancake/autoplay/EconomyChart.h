#pragma once

#include <string>
#include <vector>

#include "pancake/autoplay/LevelReport.h"

// Draws an autoplay run's economy for a designer: the coins after each level as a line over
// the levels, and below it the unlock timeline (pans, decorations, store buys), with axes,
// labels and a legend.
class EconomyChart {
public:
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 760;

    // Saves the chart as a PNG; false with `error` set when it cannot.
    static bool Draw(const std::vector<LevelReport>& levels, const std::string& path,
                     std::string& error);
};
