#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/math/Vector3.h"

namespace content {

// The state machines of the kitchen. Clip paths name the children of the animated object, so
// the scene keeps these names: "Jar", "PanRig" and "Plate" under the kitchen; "Pan" and
// "PancakeContainer" under the pan rig; "look", "win" and "sad" under a buyer's figure.
class KitchenClips {
public:
    KitchenClips() = delete;

    // How long the clips run, in seconds.
    static constexpr float kPourLength = 0.4f;
    static constexpr float kServeLength = 0.4f;
    static constexpr float kGiveOrderLength = 0.9f;
    static constexpr float kFlipLength = 0.8f;
    // The flip's first and last moments, in which the pancake rises or lands without turning.
    static constexpr float kFlipFlat = 0.1f;

    // Where the rigs rest and where the clips take them.
    static constexpr engine::Vector3 kJarPlace{0.55f, 1.5f, 0.35f};
    static constexpr engine::Vector3 kJarOffstage{3.6f, 1.5f, 0.35f};
    static constexpr engine::Vector3 kPlatePlace{0.0f, 0.12f, 0.0f};
    static constexpr engine::Vector3 kPlateOffstage{5.0f, 0.12f, 0.0f};
    // Below the buyer's head, which the result screen leaves free.
    static constexpr engine::Vector3 kPlateAtBuyer{0.0f, 0.2f, 1.5f};
    static constexpr engine::Vector3 kPanOffstage{-7.5f, 0.0f, 0.0f};
    // Just above the pan's inside (0.301), so the lowest part is not hidden under it.
    static constexpr engine::Vector3 kPancakePlace{0.0f, 0.31f, 0.0f};

    // The level's phases on the kitchen: "pour" brings the jar in and starts pouring, "serve"
    // swaps the pan for the plate and then serves, "give_order" pushes the plate to the buyer
    // and brings the pan back.
    static std::shared_ptr<engine::AnimatorController> Phases();
    // The pan: "start_bake", "bake" (a sizzle wobble), "stop_bake" and "flip", whose end calls
    // FlipFinish.
    static std::shared_ptr<engine::AnimatorController> PanMachine();
    // A buyer's reactions: "win" (the glad face and a hop) and "sad" (the sad face and a
    // slump).
    static std::shared_ptr<engine::AnimatorController> BuyerMachine();
};

}  // namespace content
