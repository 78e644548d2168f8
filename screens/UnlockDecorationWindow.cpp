/*
 * Gives the unlock screen its decoration-specific parts: the ad group, the picture of the
 * profile's next decoration, and the unlocking with its sound and statistics.
 */
#include "screens/UnlockDecorationWindow.h"

#include "base/tools/ResourceManager.h"
#include "engine/core/Format.h"
#include "game/Sounds.h"
#include "statistics/StatHandler.h"

std::string_view UnlockDecorationWindow::AdGroup() const {
    return StatHandler::UnlockDecor;
}

void UnlockDecorationWindow::ShowIcon() {
    engine::Image* icon = decorIcon.Get();
    if (!icon)
        return;
    auto* resources = BaseModule::Tools::ResourceManager::Instance();
    const int id = static_cast<int>(_userData.NextDecorationProgress().Id());
    // Id 3 gives the key "Decorations-Decor 3"; without a resource manager the picture is cleared.
    icon->sprite =
        resources ? resources->GetSprite(engine::Format("Decorations-Decor {0}", id)) : nullptr;
}

void UnlockDecorationWindow::Take() {
    _userData.UnlockNextDecoration();
    Sounds::Play(Sound::Unlock);
    StatHandler::AdShown(StatHandler::UnlockDecor);
}
