#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/GameController.h"

namespace content {

// The five unlockable decorations: herb pot and cat on the counter, clock, bunting and shelf
// on the wall. They are made switched off; the level flow shows the unlocked ones.
class KitchenDecorations {
public:
    KitchenDecorations() = delete;

    static std::vector<GameController::Decoration> Build(engine::GameObject& kitchen);
};

}  // namespace content
