#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameController;
class Topping;

// Keeps the kitchen's topping dispensers: at most one is selected, and every piece one drops
// is reported to the level.
class ToppingsController : public engine::Behaviour {
public:
    ToppingsController() = default;
    ToppingsController(const ToppingsController&) = default;

    // Editor-set.
    engine::Ref<GameController> gameController;
    std::vector<engine::Ref<Topping>> toppings;

    // Sends every dispenser home, then selects this one.
    void OnToppingClick(Topping& selectedTopping);
    void DeselectAll();
    // A dispenser dropped a piece.
    void OnToppingSpawn();
};
