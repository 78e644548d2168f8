/*
 * Forwards a press on this object's collider to DeselectAll, wherever it hit.
 */
#include "game/DeselectButton.h"

#include "game/ToppingsController.h"

void DeselectButton::OnColliderPress(const engine::RaycastHit&) {
    if (ToppingsController* controller = toppingsController.Get())
        controller->DeselectAll();
}
