#pragma once

#include <filesystem>

#include "content/LoadResult.h"
#include "game/GameConfig.h"
#include "screens/StoreConfig.h"

namespace content {

// The game's numbers, read at start from <assets>/config/GameConfig.json and StoreConfig.json.
// Every field must be present and sensible; otherwise the result is the message naming the
// file and the field, and the start stops instead of playing on made-up values.
class ConfigLoader {
public:
    static LoadResult<GameConfig> LoadGameConfig(const std::filesystem::path& assetsDir);
    static LoadResult<StoreConfig> LoadStoreConfig(const std::filesystem::path& assetsDir);
};

}  // namespace content
