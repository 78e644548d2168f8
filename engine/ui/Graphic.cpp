/*
 * Builds the default rectangle mesh of a canvas element and resolves what it depends on: its
 * rectangle, its root canvas and its final colour. These are looked up anew at each call, so this
 * code has nothing to invalidate when a parent or a canvas group changes.
 */
#include "engine/ui/Graphic.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    RectTransform::Require(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    auto* rect = GetComponent<RectTransform>();
    // Awake sets up the RectTransform, so this is reached when it is missing later or asked for
    // too early.
    if (!rect)
        throw std::logic_error(
            Format("The graphic on {0} has no RectTransform", gameObject().name()));
    return *rect;
}

Canvas* Graphic::canvas() const {
    Canvas* nearest = GetComponentInParent<Canvas>();
    return nearest ? &nearest->rootCanvas() : nullptr;
}

Color Graphic::drawColor() const {
    Color c = color * tint_;
    c.a *= CanvasGroup::AlphaFor(gameObject());
    return c;
}

void Graphic::AddQuad(std::vector<UIVertex>& triangles, Vector2 min, Vector2 max, Vector2 uvMin,
                      Vector2 uvMax, Color color) {
    const UIVertex bl{min, uvMin, color};
    const UIVertex tl{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    const UIVertex tr{max, uvMax, color};
    const UIVertex br{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
    // Both triangles share the diagonal from bl to tr and run the same way round.
    triangles.insert(triangles.end(), {bl, tl, tr, tr, br, bl});
}

void Graphic::PopulateMesh(std::vector<UIVertex>& triangles) const {
    const Rect r = rectTransform().rect();
    AddQuad(triangles, r.min(), r.max(), Vector2::zero(), Vector2::one(), drawColor());
}

}  // namespace engine
