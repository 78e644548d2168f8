#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameController;

// Sits on the pan's animated object; the end of the flip animation calls FlipFinish.
class FinishFlipAnimationHandler : public engine::Behaviour {
public:
    FinishFlipAnimationHandler() = default;
    FinishFlipAnimationHandler(const FinishFlipAnimationHandler&) = default;

    // Editor-set.
    engine::Ref<GameController> gameController;

    void FlipFinish();

    // Makes FlipFinish callable from animation events.
    static void RegisterAnimationEvents();

protected:
    void Awake() override;
};
