/*
 * Works out what the canvas groups on an object and above it mean together. The three queries
 * share one walk from the object to the root and keep no result between calls: alpha multiplies
 * across groups, while interaction and raycasts stop at the first group that refuses.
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
    // Asked of every graphic each frame: the components are walked in place, never listed.
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool last = false;
        bool stopped = false;
        // The lambda cannot end the component walk, so stopped makes it pass over the rest.
        o->ForEachComponent([&](Component& c) {
            CanvasGroup* group = stopped ? nullptr : ComponentCast<CanvasGroup>(c);
            if (!group || !group->isActiveAndEnabled())
                return;
            stopped = !visit(*group);
            // Ends the climb after this object; other groups on the same object still count.
            last = last || group->ignoreParentGroups;
        });
        if (stopped || last)
            return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // NaN fails ordered comparisons, so clamping cannot be relied on to bring it into 0 to 1.
    if (std::isnan(alpha))
        throw std::invalid_argument("CanvasGroup alpha must be a number");
    alpha_ = Mathf::Clamp01(alpha);
}

float CanvasGroup::AlphaFor(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two groups at 0.5 give 0.25; no group leaves 1.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Overwriting is enough, as the walk goes on only while the answer is true.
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
