#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/presses/IColliderPressHandler.h"

class ToppingsController;

// A tappable object in the kitchen that sends the selected dispenser home.
class DeselectButton : public engine::Behaviour, public engine::IColliderPressHandler {
public:
    DeselectButton() = default;
    DeselectButton(const DeselectButton&) = default;

    // Editor-set.
    engine::Ref<ToppingsController> toppingsController;

    void OnColliderPress(const engine::RaycastHit& hit) override;
};
