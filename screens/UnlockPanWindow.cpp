/*
 * Gives the unlock screen its pan-specific parts and decides whether a decoration offer comes
 * before the next order.
 */
#include "screens/UnlockPanWindow.h"

#include "base/tools/ResourceManager.h"
#include "engine/core/Format.h"
#include "game/Sounds.h"
#include "statistics/StatHandler.h"

using BaseModule::Tools::WindowType;

std::string_view UnlockPanWindow::AdGroup() const {
    return StatHandler::UnlockPan;
}

void UnlockPanWindow::ShowIcon() {
    engine::Image* icon = panIcon.Get();
    if (!icon)
        return;
    auto* resources = BaseModule::Tools::ResourceManager::Instance();
    const int id = static_cast<int>(_userData.NextPanProgress().Id());
    // Id 2 gives the key "PanProgress-pan2".
    icon->sprite =
        resources ? resources->GetSprite(engine::Format("PanProgress-pan{0}", id)) : nullptr;
}

void UnlockPanWindow::Take() {
    StatHandler::AdShown(StatHandler::UnlockPan);
    _userData.UnlockNextPan();
    Sounds::Play(Sound::Unlock);
}

// A pan and a decoration can come due after the same level. The progress screen then opens this
// one first, so the decoration has to be checked again here; at progress 75 the order follows
// directly.
WindowType UnlockPanWindow::NextWindow() const {
    // A decoration that is no longer locked is not offered again.
    const bool decorationDue =
        _userData.HasLockedDecoration() && _userData.NextDecorationProgress().Progress() == 100;
    return decorationDue ? WindowType::UnlockDecor : WindowType::Order;
}
