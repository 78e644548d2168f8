/*
 * Turns strategy JSON into a Strategy. Load reads the file and hands its text to Parse, which
 * looks up each member's key in one table of readers. A reader checks its value and writes its
 * field only when the value passes, so a key left out keeps the default from the struct. The first
 * problem ends the work and comes back as a message in place of a strategy, never beside a
 * half-filled one.
 */
#include "pancake/autoplay/Strategy.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"
#include "engine/io/JsonWholeNumber.h"

namespace {

using nlohmann::json;

// Serves both directions, name to zone and zone to name, so a new zone needs an entry here to be
// readable and to print correctly.
constexpr std::array kZones = {
    std::pair{Strategy::BakeZone::Cold, std::string_view("cold")},
    std::pair{Strategy::BakeZone::Good, std::string_view("good")},
    std::pair{Strategy::BakeZone::Excellent, std::string_view("excellent")},
    std::pair{Strategy::BakeZone::Burnt, std::string_view("burnt")},
};

// Reads one member into the strategy; returns what is wrong with it, or nothing.
using Reader = std::function<std::string(const json& value, Strategy& strategy)>;

// The member pointer lets one reader serve every bool field. The check is strict: 1 or "true" in
// quotes is refused.
Reader Flag(bool Strategy::*field) {
    return [field](const json& value, Strategy& s) -> std::string {
        if (!value.is_boolean())
            return "expected true or false";
        s.*field = value.get<bool>();
        return {};
    };
}

Reader Count(int Strategy::*field, int least, int most) {
    return [field, least, most](const json& value, Strategy& s) -> std::string {
        const auto count = engine::JsonWholeNumber(value, least, most);
        if (!count)
            return "expected a whole number from " + std::to_string(least) + " to " +
                   std::to_string(most);
        s.*field = static_cast<int>(*count);
        return {};
    };
}

std::string ReadCoverage(const json& value, Strategy& s) {
    // The type is tested first because get<double> throws on a string. 0.7 itself is refused, 0.71
    // and 1 pass.
    if (!value.is_number() || value.get<double>() <= 0.7 || value.get<double>() > 1.0)
        return "expected a number above 0.7 (Next needs it) up to 1";
    s.pourCoverage = value.get<double>();
    return {};
}

std::string ReadZone(const json& value, Strategy& s) {
    // A value that is not a string and an unknown name both fall through to the same message. Case
    // counts: "Good" is refused.
    if (value.is_string())
        for (const auto& [zone, name] : kZones)
            if (value.get<std::string>() == name) {
                s.bakeZone = zone;
                return {};
            }
    return "expected \"cold\", \"good\", \"excellent\" or \"burnt\"";
}

std::string ReadFillRate(const json& value, Strategy& s) {
    if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0)
        return "expected a number from 0 to 1";
    // Storing 0 still fills the optional, which keeps it distinct from an absent key.
    s.adNetworkFillRate = value.get<double>();
    return {};
}

const std::array<std::pair<std::string_view, Reader>, 10>& Readers() {
    // The size must match the list: with a larger one, the spare entries would have empty names
    // and empty functions, which throw when called.
    static const std::array<std::pair<std::string_view, Reader>, 10> readers = {{
        {"pourCoverage", ReadCoverage},
        {"bakeZone", ReadZone},
        {"x3Video", Flag(&Strategy::x3Video)},
        {"panVideo", Flag(&Strategy::panVideo)},
        {"decorationVideo", Flag(&Strategy::decorationVideo)},
        {"toppings", Count(&Strategy::toppings, 0, 4)},
        {"rewardedToppings", Flag(&Strategy::rewardedToppings)},
        {"piecesPerTopping", Count(&Strategy::piecesPerTopping, 1, 25)},
        {"storeBuys", Flag(&Strategy::storeBuys)},
        {"adNetworkFillRate", ReadFillRate},
    }};
    return readers;
}

}  // namespace

Strategy::Loaded Strategy::Load(const std::string& path) {
    engine::FileReader::Result read = engine::FileReader::Read(path);
    if (!read.ok())
        return {std::nullopt, "cannot read the strategy file " + path +
                                  (read.reason.empty() ? "" : ": " + read.reason)};
    return Parse(read.contents, path);
}

Strategy::Loaded Strategy::Parse(std::string_view text, const std::string& origin) {
    const json parsed = engine::JsonText::Parse(text);
    if (parsed.is_discarded())
        return {std::nullopt, origin + ": the strategy is not valid JSON"};
    if (!parsed.is_object())
        return {std::nullopt, origin + ": the strategy must be a JSON object"};
    Strategy strategy;
    const auto& readers = Readers();
    // The json object keeps its members sorted by key, so of two faulty members the alphabetically
    // first is reported, wherever they stand in the text.
    for (const auto& item : parsed.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        const auto* found = std::find_if(readers.begin(), readers.end(),
                                         [&key](const auto& r) { return r.first == key; });
        // A misspelt key would silently play another strategy.
        if (found == readers.end())
            return {std::nullopt, origin + ": unknown key \"" + key + "\""};
        // An empty string means the reader accepted the value and has already stored it.
        if (std::string problem = found->second(value, strategy); !problem.empty())
            return {std::nullopt, origin + ": " + key + ": " + problem};
    }
    return {strategy, {}};
}

std::string_view Strategy::ZoneName(BakeZone zone) {
    for (const auto& [z, name] : kZones)
        if (z == zone)
            return name;
    // Reached only by a zone that has no entry in the table.
    return "good";
}
