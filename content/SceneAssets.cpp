/*
 * Gathers what the scene needs in one value: both configs, then the picture templates, then the
 * sprites. A failed config or picture load returns its message at once, before any SceneAssets is
 * made.
 */
#include "content/SceneAssets.h"

#include "content/ConfigLoader.h"
#include "content/PancakeTemplates.h"
#include "content/SpriteLibrary.h"

namespace content {

LoadResult<SceneAssets> SceneAssets::Load(const std::filesystem::path& assetsDir) {
    auto game = ConfigLoader::LoadGameConfig(assetsDir);
    if (!game)
        return LoadResult<SceneAssets>::Failure(game.error());
    auto store = ConfigLoader::LoadStoreConfig(assetsDir);
    if (!store)
        return LoadResult<SceneAssets>::Failure(store.error());
    auto pictures = PancakeTemplates::Load(assetsDir);
    if (!pictures)
        return LoadResult<SceneAssets>::Failure(pictures.error());

    SceneAssets assets;
    assets.gameConfig = std::make_shared<GameConfig>(game.value());
    assets.storeConfig = std::make_shared<StoreConfig>(store.value());
    for (auto& picture : pictures.value()) {
        // The reference is taken before the move, which leaves `picture` null. Moving the pointer
        // does not move the object, so the reference still fits afterwards.
        if (auto* pancake = picture->GetComponent<Pancake>())
            assets.pancakes.emplace_back(*pancake);
        assets.templates.push_back(std::move(picture));
    }
    assets.sprites = SpriteLibrary::Load(assetsDir);
    return assets;
}

}  // namespace content
