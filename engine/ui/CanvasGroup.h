#pragma once

#include "engine/animation/IAnimatedAlpha.h"
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Fades, disables or lets clicks through a whole UI subtree. Groups on an object and its
// ancestors combine: alphas multiply, and any group that is not interactable or does not block
// raycasts switches that off below it, up to and including a group that ignores its parents.
// Only active, enabled groups count. Clips fade a group through its alpha.
class CanvasGroup : public Behaviour, public IAnimatedAlpha {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Clamped to 0..1; not a number is rejected.
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    void SetAnimatedAlpha(float alpha) override { SetAlpha(alpha); }

    // The combined effect of the groups on `object` and above it.
    static float AlphaFor(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
