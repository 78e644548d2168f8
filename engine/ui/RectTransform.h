#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// The rectangle of a UI element, kept beside its object's Transform. The Transform stays the one
// source of the element's position: the anchored position is read from and written to its local
// position, so reparenting, sibling moves and copies need nothing extra. When this rectangle
// changes, its child elements keep their anchored positions, as anchors promise.
//
// Geometry: the parent's rectangle (zero-sized at the parent's origin when the parent has none)
// gives the anchor corners anchorMin and anchorMax; the element's size is the distance between
// them plus sizeDelta; anchoredPosition is where the pivot sits relative to the anchor point
// interpolated at the pivot. Under an overlay canvas world space is screen pixels.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    // The object's RectTransform, added when it has none.
    static RectTransform& Require(GameObject& object);

    // Setters reject values that are not finite.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    // Normalized: (0, 0) is the bottom-left corner of the rectangle, (1, 1) the top-right.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Makes the size along `axis` exactly `size`, whatever the anchors stretch.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In the element's own space: the pivot is at the origin.
    Rect rect() const;
    // The size this element has inside a parent rectangle of `parentSize`.
    Vector2 SizeInParent(Vector2 parentSize) const;
    RectTransform* parentRectTransform() const;

    Matrix4x4 localToWorldMatrix() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The smallest axis-aligned rectangle around the world corners (x and y).
    Rect worldRect() const;
    // Where a screen point falls in this element's space, seen straight along the screen's
    // depth; nothing when the element is collapsed to a line or a point.
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint) const;
    // Inside the rectangle as Rect::Contains counts it; never for a collapsed element.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The local-to-world matrix of any transform; the identity for nullptr.
    static Matrix4x4 LocalToWorld(const Transform* transform);
    // The same projection for any local-to-world matrix.
    static std::optional<Vector2> ScreenPointToPlane(const Matrix4x4& localToWorld,
                                                     Vector2 screenPoint);

private:
    // Runs `change` while this element and every element below it keep their anchored
    // positions.
    template <class Change>
    void ChangeLayout(Change change);
    void CollectLayout(std::vector<std::pair<RectTransform*, Vector2>>& out);
    // The point the anchored position is measured from, in the parent's space.
    Vector2 AnchorReference() const;
    void SetLocalXY(Vector2 value);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
