#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/GameController.h"

// An icon showing how one phase of the level was rated.
class PhaseStatus : public engine::Behaviour {
public:
    struct StatusSprite {
        GameController::PhaseQuality status = GameController::PhaseQuality::Ok;
        std::shared_ptr<engine::Sprite> sprite;
    };

    // Editor-set.
    engine::Ref<engine::Image> icon;
    std::vector<StatusSprite> sprites;

    // The sprite of the first entry for the rating; no sprite when none is configured.
    void SetStatus(GameController::PhaseQuality status);
};
