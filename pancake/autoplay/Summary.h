#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pancake/autoplay/LevelReport.h"

// The economy an autoplay run saw, level by level, and the milestones a designer asks about.
class Summary {
public:
    // `frames` and `seconds`: how long the run took in game frames and game time, so a replay
    // of its recording can run as long.
    Summary(std::vector<LevelReport> levels, long long frames, double seconds)
        : levels_(std::move(levels)), frames_(frames), seconds_(seconds) {}

    const std::vector<LevelReport>& Levels() const { return levels_; }
    // The level that unlocked the first pan beyond the one a player starts with.
    std::optional<int> FirstPanLevel() const;
    // The level by which every decoration was unlocked.
    std::optional<int> AllDecorationsLevel() const;
    // The coins after that level, when it was played.
    std::optional<int> CoinsAfter(int level) const;

    // The levels and the milestones as JSON; false with `error` set when it cannot be written.
    bool Write(const std::string& path, std::string& error) const;
    // One line of the milestones, for the end of the run.
    std::string Line() const;

private:
    std::vector<LevelReport> levels_;
    long long frames_;
    double seconds_;
};
