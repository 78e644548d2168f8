#pragma once

#include "content/SceneAssets.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "game/GameController.h"

namespace content {

// The kitchen of every level: the camera fitted to the screen, the counter with the pan, the
// plate and the jar, the buyer's place, the decorations and the effects, and the level flow
// that drives them. Positions are in units of 10 cm with the pan's centre at the origin.
class KitchenScene {
public:
    KitchenScene() = delete;

    static constexpr engine::Vector3 kCameraPosition{0.0f, 11.55f, -7.35f};
    static constexpr float kCameraPitch = 55.0f;
    // The vertical angle at the 720 x 1280 design size.
    static constexpr float kFieldOfView = 30.0f;
    // The pan's rim, drawn at 1.15 times the picture's unit circle.
    static constexpr float kPancakeScale = 1.15f;
    // The counter top's back edge, where the wall's splash begins.
    static constexpr float kCounterBack = 2.26f;
    // The jar tips its spout down to the left, so its body rises on the right.
    static constexpr float kJarPourAngle = -58.0f;

    // The level flow's object carries the phases' animator too.
    static GameController& Build(engine::World& world, SceneAssets& assets);
};

}  // namespace content
