/*
 * Passes taps to the dispensers and dropped pieces to the level.
 */
#include "game/ToppingsController.h"

#include "game/GameController.h"
#include "game/Topping.h"

void ToppingsController::OnToppingClick(Topping& selectedTopping) {
    // Covers the tapped dispenser too, so its running drop coroutine stops before it is selected
    // again.
    DeselectAll();
    selectedTopping.SetSelected(true);
}

void ToppingsController::DeselectAll() {
    for (const engine::Ref<Topping>& topping : toppings)
        if (Topping* dispenser = topping.Get())
            dispenser->SetSelected(false);
}

void ToppingsController::OnToppingSpawn() {
    if (GameController* game = gameController.Get())
        game->ServeWithTopping();
}
