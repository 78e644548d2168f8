/*
 * Builds the order's picture and caption in one place, so the order and pour screens show the
 * same.
 */
#include "screens/OrderLabels.h"

#include "base/tools/ResourceManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/Pancake.h"

std::shared_ptr<engine::Sprite> OrderLabels::Picture(const Pancake* pancake) {
    if (!pancake)
        return nullptr;
    const auto* resources = BaseModule::Tools::ResourceManager::Instance();
    if (!resources) {
        engine::Log::Warning("No instance for ResourceManager");
        return nullptr;
    }
    // The key carries the numeric value of the pancake's type: 3 gives "Pancakes-pancake_3".
    return resources->GetSprite(
        engine::Format("Pancakes-pancake_{0}", static_cast<int>(pancake->type)));
}

std::string OrderLabels::Caption(int level) {
    return engine::Format("ORDER {0}", level);
}
