/*
 * Computes a UI element's rectangle on demand from its parent's rectangle, its anchors, pivot and
 * size delta; no result is cached, so each query walks up the ancestors again. The position lives
 * in the Transform, and the anchored position is the local x and y minus a reference point derived
 * from the anchors. Setters that alter the rectangle go through ChangeLayout, which notes the
 * anchored positions of the whole subtree, applies the change and writes the local positions back.
 * World and screen queries multiply the transforms up to the root and, for hit tests, invert the x
 * and y part.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Setters call this before touching any field, so a rejected value leaves the element as it was.
Vector2 Finite(Vector2 value, const char* what) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y))
        throw std::invalid_argument(
            Format("RectTransform {0} must be finite, got {1}", what, value));
    return value;
}

Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

RectTransform& RectTransform::Require(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>())
        return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// With joined anchors the size is sizeDelta alone. Anchors 0 to 1 in a parent 800 wide with a
// sizeDelta of -20 give 780.
Vector2 RectTransform::SizeInParent(Vector2 parentSize) const {
    return Vector2::Scale(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
}

// Recurses upwards until an element whose parent has no RectTransform. A width of 200 with pivot
// 0.25 spans -50 to 150, which keeps the pivot at 0.
Rect RectTransform::rect() const {
    const RectTransform* parent = parentRectTransform();
    const Vector2 size = SizeInParent(parent ? parent->rect().size() : Vector2::zero());
    return Rect(-Vector2::Scale(pivot_, size), size);
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRectTransform();
    if (!parent)
        return Vector2::zero();
    const Rect area = parent->rect();
    const Vector2 lower = area.min() + Vector2::Scale(anchorMin_, area.size());
    const Vector2 upper = area.min() + Vector2::Scale(anchorMax_, area.size());
    // In a parent spanning -400 to 400, anchors 0.25 and 0.75 lie at -200 and 200; pivot 0.5 then
    // gives 0 and pivot 1 gives 200.
    return lower + Vector2::Scale(upper - lower, pivot_);
}

void RectTransform::SetLocalXY(Vector2 value) {
    Transform& t = transform();
    const Vector3 local = t.localPosition();
    // Layout works in x and y only, so the depth set on the Transform is kept.
    t.SetLocalPosition({value.x, value.y, local.z});
}

Vector2 RectTransform::anchoredPosition() const {
    return XY(transform().localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Finite(value, "anchoredPosition");
    SetLocalXY(AnchorReference() + value);
}

// The descent stops at a child without a RectTransform: elements below it measure from a zero
// reference, which no change up here can move.
void RectTransform::CollectLayout(std::vector<std::pair<RectTransform*, Vector2>>& out) {
    out.emplace_back(this, anchoredPosition());
    const GameObject& object = gameObject();
    for (size_t i = 0; i < object.childCount(); ++i)
        if (auto* child = object.child(i).GetComponent<RectTransform>())
            child->CollectLayout(out);
}

template <class Change>
void RectTransform::ChangeLayout(Change change) {
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    // Must run before the change, because anchored positions are computed from the very values
    // about to be altered. A child 10 left of the right edge of a centred parent 400 wide has
    // local x 190; at 600 wide it is rewritten to 290, still 10 from the edge.
    CollectLayout(kept);
    change();
    // Sizes depend only on ancestors' sizes, never on positions, so any order restores.
    for (auto& [element, position] : kept)
        element->SetLocalXY(element->AnchorReference() + position);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Finite(value, "anchorMin");
    if (value != anchorMin_)
        ChangeLayout([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Finite(value, "anchorMax");
    if (value != anchorMax_)
        ChangeLayout([&] { anchorMax_ = value; });
}

void RectTransform::SetPivot(Vector2 value) {
    Finite(value, "pivot");
    // The anchored position stays, so the rectangle itself shifts: with joined anchors, 100 wide
    // at position 0, going from pivot 0.5 to 0 moves its span from -50..50 to 0..100.
    if (value != pivot_)
        ChangeLayout([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Finite(value, "sizeDelta");
    if (value != sizeDelta_)
        ChangeLayout([&] { sizeDelta_ = value; });
}

// The part of the size stretched by the anchors cancels against the interpolated reference point,
// so only sizeDelta is left here.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Finite(value, "offsetMin");
    const Vector2 shift = value - offsetMin();
    // Moves the pivot by just enough to hold the opposite corner still: raising offsetMin by 10 at
    // pivot 0.5 moves the position by 5 and shrinks the size by 10, so offsetMax is unchanged.
    const Vector2 position = anchoredPosition() + Vector2::Scale(shift, Vector2::one() - pivot_);
    SetSizeDelta(sizeDelta_ - shift);
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Finite(value, "offsetMax");
    const Vector2 shift = value - offsetMax();
    const Vector2 position = anchoredPosition() + Vector2::Scale(shift, pivot_);
    SetSizeDelta(sizeDelta_ + shift);
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size))
        throw std::invalid_argument(Format("RectTransform size must be finite, got {0}", size));
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRectTransform();
    const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    Vector2 delta = sizeDelta_;
    // Solves SizeInParent for sizeDelta: a size of 200 with anchors 0 to 1 in a parent of 300
    // needs -100. The other axis keeps its value.
    delta[i] = size - (anchorMax_[i] - anchorMin_[i]) * parentSize;
    SetSizeDelta(delta);
}

Matrix4x4 RectTransform::LocalToWorld(const Transform* transform) {
    Matrix4x4 m = Matrix4x4::Identity();
    // Each parent's matrix goes on the left, so a point passes through the element's own transform
    // first and the root's last.
    for (const Transform* t = transform; t; t = t->parent())
        m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    return m;
}

Matrix4x4 RectTransform::localToWorldMatrix() const {
    return LocalToWorld(&transform());
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4x4 m = localToWorldMatrix();
    return {m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}),
            m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}),
            m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}),
            m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f})};
}

// Every corner is compared because rotation or negative scale can make any of them the outermost.
Rect RectTransform::worldRect() const {
    const auto corners = GetWorldCorners();
    Vector2 lower = XY(corners[0]);
    Vector2 upper = lower;
    for (const Vector3& c : corners) {
        lower = Vector2::Min(lower, XY(c));
        upper = Vector2::Max(upper, XY(c));
    }
    return Rect::MinMaxRect(lower.x, lower.y, upper.x, upper.y);
}

std::optional<Vector2> RectTransform::ScreenPointToPlane(const Matrix4x4& m, Vector2 screenPoint) {
    // world.xy = A * local.xy + t, with A the x and y columns' x and y rows.
    const double a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    // Zero when the two axes fall on one line or vanish, in which case no unique local point
    // exists.
    const double det = a * d - b * c;
    if (std::abs(det) < 1e-12)
        return std::nullopt;
    const double px = static_cast<double>(screenPoint.x) - m(0, 3);
    const double py = static_cast<double>(screenPoint.y) - m(1, 3);
    // Cramer's rule on the 2x2 system. With scale 2 and a translation of 100, screen x 140 gives
    // px 40 and local x 2 * 40 / 4 = 20.
    const double x = (d * px - b * py) / det;
    const double y = (a * py - c * px) / det;
    // Not-a-number entries pass the determinant test, since comparisons with them are false, and
    // are stopped here.
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    return ScreenPointToPlane(localToWorldMatrix(), screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const auto local = ScreenPointToLocalPoint(screenPoint);
    return local && rect().Contains(*local);
}

}  // namespace engine
