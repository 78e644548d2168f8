#pragma once

#include "content/SceneAssets.h"
#include "engine/core/GameObject.h"
#include "game/GameController.h"
#include "game/ToppingsController.h"

namespace content {

// The four topping dispensers standing at the front of the counter: chocolate syrup and
// sprinkles, then cream and berries behind a rewarded video each. Each has a pad at its home
// spot that sends it back while it is out, and drops pieces that are rigid bodies.
class ToppingDispensers {
public:
    ToppingDispensers() = delete;

    static constexpr float kFeetZ = -2.29f;
    static constexpr float kXs[4] = {-1.21f, -0.4f, 0.4f, 1.21f};
    // Where a selected dispenser works, over the plate, tipped over.
    static constexpr engine::Vector3 kWorkPosition{0.0f, 1.7f, 0.35f};
    static constexpr engine::Vector3 kWorkRotation{0.0f, 0.0f, 150.0f};
    static constexpr int kMaxPieces = 25;
    static constexpr float kFlight = 0.3f;

    // Made switched off: the level flow switches it on for the topping phase.
    static ToppingsController& Build(engine::GameObject& kitchen, GameController& controller,
                                     SceneAssets& assets);
};

}  // namespace content
