/*
 * Reads two settings files into their config structs and gives back either a full struct or the
 * message of the first problem met. Both loads take the same steps: parse the file, require an
 * object at its root, then check each field's kind and range as it is copied. The checks are
 * joined with ||, so the first failure ends the reading and its message is the one left in
 * `problem`.
 */
#include "content/ConfigLoader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "content/JsonFile.h"
#include "engine/io/JsonWholeNumber.h"

namespace content {

namespace {

using Kind = nlohmann::json::value_t;

// A whole number in min..max.
bool ReadInt(const JsonFile& file, const char* key, int32_t min, int32_t max, int32_t& out,
             std::string& problem) {
    const auto* value = file.Member(file.root(), key, Kind::number_integer, key, problem);
    if (!value)
        return false;
    // The range is checked on the JSON number itself, so one too big for 32 bits is refused here
    // and never reaches the cast below.
    const auto fits = engine::JsonWholeNumber(*value, min, max);
    if (!fits) {
        problem =
            file.Problem(key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = static_cast<int32_t>(*fits);
    return true;
}

// Asking for a float kind lets whole numbers through too, so both 3 and 2.5 are read. `out` is
// written only after the checks pass.
bool ReadSeconds(const JsonFile& file, const char* key, float& out, std::string& problem) {
    const auto* value = file.Member(file.root(), key, Kind::number_float, key, problem);
    if (!value)
        return false;
    const double seconds = value->get<double>();
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 600) {
        problem = file.Problem(key, "must be seconds from 0 to 600");
        return false;
    }
    out = static_cast<float>(seconds);
    return true;
}

// A failed JsonFile result is of another type, so its message has to be wrapped again for the
// config being loaded.
template <class Config>
LoadResult<Config> Failure(std::string problem) {
    return LoadResult<Config>::Failure(std::move(problem));
}

constexpr int32_t kMaxCoins = 1'000'000;
// More copies than this would spill off the plate.
constexpr int32_t kMaxServed = 10;

}  // namespace

// Two fields are also checked against each other: with rewardCoins 100, a decreaseCoins of 33
// passes (99), while 34 is refused (102).
LoadResult<GameConfig> ConfigLoader::LoadGameConfig(const std::filesystem::path& assetsDir) {
    auto read = JsonFile::Read(assetsDir / "config" / "GameConfig.json");
    if (!read)
        return Failure<GameConfig>(read.error());
    const JsonFile& file = read.value();
    if (!file.root().is_object())
        return Failure<GameConfig>(file.Problem("", "must be an object of settings"));
    GameConfig config;
    std::string problem;
    if (!ReadSeconds(file, "bakeDuration", config.bakeDuration, problem) ||
        !ReadInt(file, "servePancakesCount", 0, kMaxServed, config.servePancakesCount, problem) ||
        !ReadInt(file, "rewardCoins", 0, kMaxCoins, config.rewardCoins, problem) ||
        !ReadInt(file, "decreaseCoins", 0, kMaxCoins, config.decreaseCoins, problem))
        return Failure<GameConfig>(problem);
    // The award is reward - bad phases x decrease with up to three bad phases; it must never
    // take coins away.
    if (static_cast<int64_t>(config.decreaseCoins) * 3 > config.rewardCoins)
        return Failure<GameConfig>(
            file.Problem("decreaseCoins", "must be at most a third of rewardCoins"));
    return config;
}

LoadResult<StoreConfig> ConfigLoader::LoadStoreConfig(const std::filesystem::path& assetsDir) {
    auto read = JsonFile::Read(assetsDir / "config" / "StoreConfig.json");
    if (!read)
        return Failure<StoreConfig>(read.error());
    const JsonFile& file = read.value();
    if (!file.root().is_object())
        return Failure<StoreConfig>(file.Problem("", "must be an object of settings"));
    StoreConfig config;
    std::string problem;
    // Costs start at 1, so a free unlock is refused, while the coin amounts of the game config may
    // be 0.
    if (!ReadInt(file, "unlockJarCost", 1, kMaxCoins, config.unlockJarCost, problem) ||
        !ReadInt(file, "unlockPlateCost", 1, kMaxCoins, config.unlockPlateCost, problem))
        return Failure<StoreConfig>(problem);
    return config;
}

}  // namespace content
