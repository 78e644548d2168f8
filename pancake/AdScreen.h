#pragma once

#include "engine/backend/AdOverlayPass.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "sdk/adnetwork/SimulatedAdNetwork.h"

namespace engine::backend {
class Draw2D;
}

// The simulated network's ads as a person sees them over the game: the overlay the renderer
// draws from the network's state, and the presses a full-screen ad takes.
class AdScreen {
public:
    AdScreen(const engine::World& world, sdk::SimulatedAdNetwork& network)
        : world_(world), network_(network) {}

    engine::backend::AdOverlayState State() const;
    void Draw(engine::backend::Draw2D& draw, int width, int height) const;
    // While a full-screen ad is up every press is its own, and one on the close button closes
    // it early; true when the press was taken from the game.
    bool Press(engine::Vector2 point, int width, int height);

private:
    const engine::World& world_;
    sdk::SimulatedAdNetwork& network_;
};
