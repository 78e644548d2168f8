/*
 * Walks from an object up through its parents and folds the active, enabled canvas groups it meets
 * into one alpha or one yes-or-no answer. Nothing is cached, so a changed group or parent shows in
 * the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Calls `visit` with every counting group from `object` upwards; `visit` returns false to stop.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool last = false;
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled())
                continue;
            if (!visit(*group))
                return;
            // Only noted here, so the other groups on the same object still count before the walk
            // ends.
            last = last || group->ignoreParentGroups;
        }
        if (last)
            return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha))
        throw std::invalid_argument("CanvasGroup alpha must be a number");
    alpha_ = Mathf::Clamp01(alpha);
}

float CanvasGroup::AlphaFor(const GameObject& object) {
    float alpha = 1.0f;
    // Two groups at 0.5 give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The first group that refuses ends the walk, since none above it can allow again.
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace engine
