#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws over its object's rectangle: the base of images and texts. A graphic
// that is active, enabled and a raycast target takes pointer hits over its rectangle, even when
// fully transparent. Its object gets a RectTransform when it has none.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // The root canvas this graphic draws in; nullptr outside any canvas.
    Canvas* canvas() const;

    // A multiplier that colour transitions of selectables set, kept apart from `color`, which
    // belongs to game code.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // What is drawn: color times tint, with the alpha of the canvas groups above.
    Color drawColor() const;

    // Whether a point inside the rectangle (in the graphic's own space) counts as a hit.
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }
    // Appends the triangles to draw, three vertices each, in the graphic's own space. The base
    // draws its rectangle in drawColor.
    virtual void PopulateMesh(std::vector<UIVertex>& triangles) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    void Awake() override;

    // Two triangles over `area` with texture coordinates `uv`.
    static void AddQuad(std::vector<UIVertex>& triangles, Vector2 min, Vector2 max, Vector2 uvMin,
                        Vector2 uvMax, Color color);

private:
    Color tint_ = Color::white();
};

}  // namespace engine
