/*
 * Shows a rating by searching a configured list for its sprite.
 */
#include "screens/PhaseStatus.h"

void PhaseStatus::SetStatus(GameController::PhaseQuality status) {
    engine::Image* image = icon.Get();
    if (!image)
        return;
    // Cleared first, so an unlisted rating doesn't keep the previous sprite.
    image->sprite = nullptr;
    for (const StatusSprite& entry : sprites) {
        if (entry.status == status) {
            image->sprite = entry.sprite;
            return;
        }
    }
}
