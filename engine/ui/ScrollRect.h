#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scroll area: dragging moves the content rectangle inside the viewport along the enabled
// axes; after a release it glides on with its velocity and, when elastic, springs back inside.
// Positions are the content's anchored position, in the space of the content's parent
// (normally the viewport).
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType {
        Unrestricted,
        // Goes past the edges while dragged, resisting more the further it goes, then springs
        // back.
        Elastic,
        // Never leaves the viewport's edges.
        Clamped,
    };

    ScrollRect() = default;
    // Settings are copied; a drag or glide in progress is not.
    ScrollRect(const ScrollRect& other);

    Ref<RectTransform> content;
    // The visible area; this object's rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds in which an elastic spring-back covers about two thirds of its way.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of its velocity the content keeps after gliding for one second.
    float decelerationRate = 0.135f;
    // Raised with normalizedPosition whenever the content moves through this component.
    Event<Vector2> onValueChanged;

    // Canvas units per second in the content's parent space.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool dragging() const { return dragging_; }

    // 0 shows the content's left (bottom) edge at the viewport's, 1 its right (top) edge. On an
    // axis where the content is no larger than the viewport it reads 0 and cannot be set.
    // Setting clamps to 0..1.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Span {
        Vector2 min;
        Vector2 max;
    };

    RectTransform& viewRect() const;
    // Content and viewport in the content's parent space.
    Span ContentSpan() const;
    Span ViewSpan() const;
    // What to add to the content's position, after moving it by `move`, to bring it inside.
    Vector2 OffsetToBounds(Vector2 move) const;
    std::optional<Vector2> ToContentParent(Vector2 screenPoint) const;
    void SetContentPosition(Vector2 position);
    void SetNormalized(int axis, float value);

    bool dragging_ = false;
    int dragPointer_ = 0;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace engine
