/*
 * Works out the milestones by scanning the level reports anew at each call, and gives them out as
 * a JSON file or one line of text. A milestone without a value means the run did not get there; it
 * becomes null in the file and "not reached" in the line. The scans go in stored order, so the
 * reports must be in the order played for the first match to be the earliest.
 */
#include "pancake/autoplay/Summary.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "profile/DecorationType.h"

namespace {

nlohmann::json OrNull(std::optional<int> value) {
    return value ? nlohmann::json(*value) : nlohmann::json();
}

std::string OrNone(std::optional<int> value) {
    return value ? std::to_string(*value) : std::string("not reached");
}

}  // namespace

std::optional<int> Summary::FirstPanLevel() const {
    for (const LevelReport& level : levels_)
        for (const auto& unlock : level.unlocks)
            if (unlock.kind == LevelReport::Unlock::Kind::Pan)
                return level.level;
    return std::nullopt;
}

std::optional<int> Summary::AllDecorationsLevel() const {
    // Counted over the run; a profile that already had some is not a fresh economy.
    size_t unlocked = 0;
    for (const LevelReport& level : levels_) {
        for (const auto& unlock : level.unlocks)
            if (unlock.kind == LevelReport::Unlock::Kind::Decoration)
                ++unlocked;
        // Tested after all unlocks of a level are added, so several in one level count together:
        // with five types, levels that unlock 2, 2 and 1 reach the goal at the third. Unlocks are
        // counted without comparing their types.
        if (unlocked >= AllDecorationTypes().size())
            return level.level;
    }
    return std::nullopt;
}

std::optional<int> Summary::CoinsAfter(int level) const {
    // If two reports carry the same level number, the first one answers.
    for (const LevelReport& played : levels_)
        if (played.level == level)
            return played.coinsAfter;
    return std::nullopt;
}

bool Summary::Write(const std::string& path, std::string& error) const {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelReport& level : levels_)
        levels.push_back(level.Json());
    const nlohmann::json root = {{"levels", levels},
                                 {"firstPanLevel", OrNull(FirstPanLevel())},
                                 {"allDecorationsLevel", OrNull(AllDecorationsLevel())},
                                 {"coinsAtLevel50", OrNull(CoinsAfter(50))},
                                 {"frames", frames_},
                                 {"gameSeconds", seconds_}};
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    out << root.dump(2) << '\n';
    // Closing flushes what is still buffered, so the one test below catches a failure to open, to
    // write or to flush.
    out.close();
    if (!out) {
        error = "cannot write the summary " + path;
        return false;
    }
    return true;
}

std::string Summary::Line() const {
    return "levels played " + std::to_string(levels_.size()) + ", first pan at level " +
           OrNone(FirstPanLevel()) + ", all decorations at level " + OrNone(AllDecorationsLevel()) +
           ", coins at level 50 " + OrNone(CoinsAfter(50));
}
