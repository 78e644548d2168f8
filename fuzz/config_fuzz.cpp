// The game's and the store's config files (assets/config). What loads must be what an
// independent reading finds: every field present and in its range, whole numbers never
// wrapped into it; the first byte picks the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "FuzzCheck.h"
#include "FuzzJson.h"
#include "content/ConfigLoader.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// files. The static is initialised on the first call only, so the directories are made once and
// later calls return the same path.
fs::path Folder() {
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("config_fuzz." + std::to_string(::getpid()));
        fs::create_directories(made / "config");
        return made;
    }();
    return folder;
}

// Guards every root[key] below: indexing a const json value that is not an object throws, and
// indexing it with a missing key is undefined.
bool Has(const nlohmann::json& root, const char* key) {
    return root.is_object() && root.contains(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The choosing byte is dropped before anything is written, so the loader and FuzzJson read the
    // same bytes. A one-byte input therefore tests an empty file.
    const bool store = data[0] & 1;
    ++data, --size;
    const fs::path file = Folder() / "config" / (store ? "StoreConfig.json" : "GameConfig.json");
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the loader opens the file. Truncating removes the tail of a longer earlier input.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const nlohmann::json root = FuzzJson(data, size);
    const bool json = !root.is_discarded();
    auto whole = [&](const char* key, int64_t least, int64_t most) {
        return Has(root, key) && FuzzWholeIn(root[key], least, most);
    };
    if (store) {
        const auto loaded = content::ConfigLoader::LoadStoreConfig(Folder());
        const bool acceptable =
            json && whole("unlockJarCost", 1, 1'000'000) && whole("unlockPlateCost", 1, 1'000'000);
        FUZZ_CHECK(static_cast<bool>(loaded) == acceptable);
        if (loaded)
            FUZZ_CHECK(root["unlockJarCost"] == loaded.value().unlockJarCost &&
                       root["unlockPlateCost"] == loaded.value().unlockPlateCost);
        return 0;
    }
    const auto loaded = content::ConfigLoader::LoadGameConfig(Folder());
    // The range is tested on the double, before any narrowing to float; both 0 and 600 are
    // accepted.
    const bool seconds = json && Has(root, "bakeDuration") && root["bakeDuration"].is_number() &&
                         std::isfinite(root["bakeDuration"].get<double>()) &&
                         root["bakeDuration"].get<double>() >= 0 &&
                         root["bakeDuration"].get<double>() <= 600;
    // The order matters: both coin values are known to be whole and at most a million before they
    // are read, so the product stays within 3,000,000. With a reward of 10, a decrease of 3 passes
    // (9) and 4 fails (12).
    const bool acceptable =
        seconds && whole("servePancakesCount", 0, 10) && whole("rewardCoins", 0, 1'000'000) &&
        whole("decreaseCoins", 0, 1'000'000) &&
        root["decreaseCoins"].get<int64_t>() * 3 <= root["rewardCoins"].get<int64_t>();
    FUZZ_CHECK(static_cast<bool>(loaded) == acceptable);
    if (loaded) {
        const GameConfig& config = loaded.value();
        // The expected value is narrowed to float too, since a double such as 0.1 would not equal
        // its float.
        FUZZ_CHECK(config.bakeDuration == static_cast<float>(root["bakeDuration"].get<double>()));
        FUZZ_CHECK(root["servePancakesCount"] == config.servePancakesCount &&
                   root["rewardCoins"] == config.rewardCoins &&
                   root["decreaseCoins"] == config.decreaseCoins);
    }
    return 0;
}
