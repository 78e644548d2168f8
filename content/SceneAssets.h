#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/LoadResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/GameConfig.h"
#include "game/Pancake.h"
#include "screens/StoreConfig.h"

namespace content {

// What the scene is made from: the data read from the assets, and the templates the scene
// builders make. The templates must outlive the scene that copies them.
struct SceneAssets {
    std::shared_ptr<GameConfig> gameConfig;
    std::shared_ptr<StoreConfig> storeConfig;
    // The order pictures; they live in `templates`.
    std::vector<engine::Ref<Pancake>> pancakes;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<std::unique_ptr<engine::GameObject>> templates;

    // Reads the configs, the pancake pictures and the sprites under `assetsDir`; a missing or
    // malformed file fails with a message naming the file and the field.
    static LoadResult<SceneAssets> Load(const std::filesystem::path& assetsDir);

    // A new template root, kept here.
    engine::GameObject& NewTemplate(std::string name) {
        templates.push_back(engine::CreateTemplate(std::move(name)));
        return *templates.back();
    }
};

}  // namespace content
