/*
 * Passes the animation event FlipFinish on to the game controller as the start of the serving
 * phase; a function-local static registers the event once, however many instances awake.
 */
#include "game/FinishFlipAnimationHandler.h"

#include "engine/animation/AnimationEvents.h"
#include "game/GameController.h"

void FinishFlipAnimationHandler::RegisterAnimationEvents() {
    engine::AnimationEvents::Register<FinishFlipAnimationHandler>(
        "FlipFinish", &FinishFlipAnimationHandler::FlipFinish);
}

void FinishFlipAnimationHandler::Awake() {
    static const bool registered = (RegisterAnimationEvents(), true);
    (void)registered;
}

void FinishFlipAnimationHandler::FlipFinish() {
    if (GameController* controller = gameController.Get())
        controller->StartServingPhase();
}
