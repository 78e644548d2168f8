/*
 * Moves a content rectangle by writing its anchored position, driven by drag events, by the glide
 * and spring in LateUpdate, or by the normalized setters. All three end in SetContentPosition,
 * which raises onValueChanged. Limits come from comparing the bounds of content and viewport, both
 * expressed in the space of the content's parent. OnBeginDrag records where pointer and content
 * started, OnDrag places the content relative to that, and OnEndDrag hands control to LateUpdate,
 * which has been measuring the velocity meanwhile.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// How far an overshoot of `overshoot` shows when the view is `viewSize` long: a little less
// the further it goes, never more than the view.
float Resisted(float overshoot, float viewSize) {
    // Also keeps the division below from becoming 0 / 0.
    if (viewSize <= 0.0f)
        return 0.0f;
    // In a view of 400, an overshoot of 100 shows as 80 and one of 400 as 200. The sign survives,
    // as only the divisor takes the absolute value.
    return viewSize * overshoot / (viewSize + std::abs(overshoot));
}

}  // namespace

// Members left out of the list, onValueChanged and the drag state among them, start from their
// defaults.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate) {}

void ScrollRect::Awake() {
    RectTransform::Require(gameObject());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
    // Without this, a move made while disabled could be measured as speed during a later drag.
    hasPrevious_ = false;
}

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get())
        return *v;
    return RectTransform::Require(gameObject());
}

// Needs content to be set, as ViewSpan and ToContentParent do; callers check first. Applying only
// the content's own transform yields its parent's space.
ScrollRect::Span ScrollRect::ContentSpan() const {
    const RectTransform& c = *content;
    const Transform& t = c.transform();
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    const Rect r = c.rect();
    // Starts inverted so that the first corner sets both ends.
    Span s{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (Vector2 corner :
         {r.min(), r.max(), Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMin())}) {
        const Vector3 p = local.MultiplyPoint3x4({corner.x, corner.y, 0.0f});
        s.min = Vector2::Min(s.min, {p.x, p.y});
        s.max = Vector2::Max(s.max, {p.x, p.y});
    }
    return s;
}

ScrollRect::Span ScrollRect::ViewSpan() const {
    // Going through world space lets the viewport sit elsewhere in the hierarchy than directly
    // above the content.
    const Matrix4x4 toParent = RectTransform::LocalToWorld(content->transform().parent()).Inverse();
    Span s{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vector3& corner : viewRect().GetWorldCorners()) {
        const Vector3 p = toParent.MultiplyPoint3x4(corner);
        s.min = Vector2::Min(s.min, {p.x, p.y});
        s.max = Vector2::Max(s.max, {p.x, p.y});
    }
    return s;
}

Vector2 ScrollRect::OffsetToBounds(Vector2 move) const {
    if (movementType == MovementType::Unrestricted || !content)
        return Vector2::zero();
    const Span c = ContentSpan();
    const Span v = ViewSpan();
    const bool enabled[2] = {horizontal, vertical};
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis])
            continue;
        // Tests the moved position without moving the content, so callers can correct a step
        // before applying it.
        const float lo = c.min[axis] + move[axis];
        const float hi = c.max[axis] + move[axis];
        const float contentSize = hi - lo;
        const float viewSize = v.max[axis] - v.min[axis];
        if (contentSize < viewSize) {
            // A small content rests where its pivot puts it inside the view.
            const float pivot = content->pivot()[axis];
            // A content of 40 in a view from 0 to 100 rests with its lower edge at 30 for pivot
            // 0.5 and at 60 for pivot 1.
            offset[axis] = v.min[axis] + (viewSize - contentSize) * pivot - lo;
        } else if (lo > v.min[axis]) {
            // A gap at the lower edge: content from 10 to 310 in a view from 0 to 100 gives -10.
            // Content at least as long as the view cannot gap at both edges, so the order of these
            // two tests does not matter.
            offset[axis] = v.min[axis] - lo;
        } else if (hi < v.max[axis]) {
            offset[axis] = v.max[axis] - hi;
        }
    }
    return offset;
}

std::optional<Vector2> ScrollRect::ToContentParent(Vector2 screenPoint) const {
    return RectTransform::ScreenPointToPlane(
        RectTransform::LocalToWorld(content->transform().parent()), screenPoint);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    // Lets LateUpdate call this every frame without raising events for content at rest.
    if (position == content->anchoredPosition())
        return;
    content->SetAnchoredPosition(position);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    // The first pointer owns the drag; a second finger is ignored until it ends.
    if (!isActiveAndEnabled() || !content || dragging_)
        return;
    const auto start = ToContentParent(eventData.position);
    if (!start)
        return;
    dragging_ = true;
    dragPointer_ = eventData.pointerId;
    pointerStart_ = *start;
    contentStart_ = content->anchoredPosition();
    // Grabbing the content stops a running glide.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_ || eventData.pointerId != dragPointer_ || !isActiveAndEnabled() || !content)
        return;
    const auto here = ToContentParent(eventData.position);
    if (!here)
        return;
    const Vector2 current = content->anchoredPosition();
    // Measured from the start of the drag, not added up event by event, so the resistance below is
    // applied once to the full distance and does not compound.
    Vector2 position = contentStart_ + (*here - pointerStart_);
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    const Vector2 offset = OffsetToBounds(position - current);
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        const Span v = ViewSpan();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f)
                position[axis] += offset[axis] - Resisted(offset[axis], v.max[axis] - v.min[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
    // The velocity is kept, which is what the glide starts from.
    if (eventData.pointerId == dragPointer_)
        dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content)
        return;
    const double dt = gameObject().world()->deltaTime();
    const Vector2 current = content->anchoredPosition();
    // A frame with no elapsed time moves nothing.
    if (!dragging_ && dt > 0.0) {
        const Vector2 offset = OffsetToBounds(Vector2::zero());
        Vector2 position = current;
        const bool enabled[2] = {horizontal, vertical};
        for (int axis = 0; axis < 2; ++axis) {
            if (!enabled[axis]) {
                velocity_[axis] = 0.0f;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                // Exponential decay makes the spring independent of frame rate. With elasticity
                // 0.1, a 0.1 second step keeps about 0.37 of the overshoot, so 50 becomes about
                // 18. The lower bound avoids dividing by zero.
                const double keep =
                    std::exp(-dt / std::max(0.0001, static_cast<double>(elasticity)));
                float rest = static_cast<float>(offset[axis] * keep);
                // The decay never reaches zero by itself, so the last half unit is closed at once.
                if (std::abs(rest) < 0.5f)
                    rest = 0.0f;
                position[axis] += offset[axis] - rest;
                velocity_[axis] = 0.0f;
            } else if (inertia) {
                // Raising the rate to the elapsed time gives the same slowdown however a second is
                // split into frames; at 0.135, a speed of 100 drops to 13.5 after one second.
                velocity_[axis] *= static_cast<float>(std::pow(decelerationRate, dt));
                if (std::abs(velocity_[axis]) < 1.0f)
                    velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * static_cast<float>(dt);
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += OffsetToBounds(position - current);
        SetContentPosition(position);
    }
    if (dragging_ && inertia && hasPrevious_ && dt > 0.0) {
        const Vector2 measured = (current - previousPosition_) / static_cast<float>(dt);
        // Blends in the newest measurement, with weight 0.2 for a 0.02 second frame, so one jerky
        // frame does not set the release speed. Holding the pointer still measures zero and drains
        // the velocity before release.
        velocity_ = Vector2::Lerp(velocity_, measured, static_cast<float>(dt * 10.0));
    }
    // Read again instead of using current, because the code above may have moved the content.
    previousPosition_ = content->anchoredPosition();
    hasPrevious_ = true;
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content)
        return Vector2::zero();
    const Span c = ContentSpan();
    const Span v = ViewSpan();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
        if (room > 0.0f)
            out[axis] = (v.min[axis] - c.min[axis]) / room;
    }
    return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
    if (std::isnan(value))
        throw std::invalid_argument("ScrollRect normalized position must be a number");
    if (!content)
        return;
    const Span c = ContentSpan();
    const Span v = ViewSpan();
    const float room = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    if (room <= 0.0f)
        return;
    // The inverse of normalizedPosition: 0.25 with room 200 puts the lower edge 50 below the
    // view's. The velocity is untouched, so a running glide continues from the new place.
    const float wantedMin = v.min[axis] - Mathf::Clamp01(value) * room;
    Vector2 position = content->anchoredPosition();
    position[axis] += wantedMin - c.min[axis];
    SetContentPosition(position);
}

// The axes are set one after the other, so a change on both raises onValueChanged twice, the first
// time with only x moved.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}

}  // namespace engine
