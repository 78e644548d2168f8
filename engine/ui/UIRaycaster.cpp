/*
 * Walks each root canvas depth first, carrying the matrix, parent size and raycast permission down
 * the tree and collecting hits in a shared Walk. Hits arrive in drawing order, bottom first, so
 * RaycastAll appends them reversed, and Raycast takes the front one.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElement.h"

namespace engine {

namespace {

// One walk serves one canvas, so the drawing count restarts at 0 for the next.
struct Walk {
    Vector2 point;
    int sortingOrder = 0;
    int drawn = 0;  // graphics met so far: the drawing order
    std::vector<RaycastResult> hits;
};

// Pre-order, which is the drawing order; sizes and matrices flow down so each element costs
// the same whatever its depth.
void Visit(GameObject& object, const Matrix4x4& parentMatrix, const Vector2* parentSize,
           bool raycastsAllowed, bool isRoot, Walk& walk) {
    if (!object.activeSelf())
        return;
    const UIElement element = UIElement::Read(object);
    if (element.Hidden(isRoot))
        return;
    const Transform& t = object.transform();
    const Matrix4x4 matrix =
        parentMatrix * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    const RectTransform* rect = element.rect;
    Vector2 size;
    bool inside = false;
    std::optional<Vector2> local;
    if (rect) {
        size = rect->SizeInParent(parentSize ? *parentSize : Vector2::zero());
        local = RectTransform::ScreenPointToPlane(matrix, walk.point);
        // The local origin sits at the pivot: a 100 x 40 rect with pivot (0.5, 0.5) spans -50..50
        // by -20..20. A point with no place on the plane counts as outside.
        inside = local && Rect(-Vector2::Scale(rect->pivot(), size), size).Contains(*local);
    }
    // Leaving here drops this element's own graphics and its whole subtree. A mask without a
    // RectTransform is never inside.
    if (element.masks && !inside)
        return;
    // Ignoring the groups above discards an inherited refusal, but a refusal by a group on this
    // element still holds.
    const bool allowed = (raycastsAllowed || element.ignoresAbove) && element.groupsAllow;
    object.ForEachComponent([&](Component& c) {
        Graphic* graphic = element.hasGraphic ? ComponentCast<Graphic>(c) : nullptr;
        if (!graphic || !graphic->isActiveAndEnabled())
            return;
        // Counted before the hit test, so depth is the place among all enabled graphics visited
        // and not among the hits.
        const int depth = walk.drawn++;
        if (inside && allowed && graphic->raycastTarget &&
            graphic->IsRaycastLocationValid(*local)) {
            RaycastResult hit;
            hit.gameObject = Ref<GameObject>(object);
            hit.graphic = Ref<Graphic>(graphic);
            hit.sortingOrder = walk.sortingOrder;
            hit.depth = depth;
            hit.screenPosition = walk.point;
            walk.hits.push_back(std::move(hit));
        }
    });
    // Below an element without a RectTransform, children get no parent size and are laid out
    // against zero.
    for (size_t i = 0; i < object.childCount(); ++i)
        Visit(object.child(i), matrix, rect ? &size : nullptr, allowed, false, walk);
}

}  // namespace

std::vector<RaycastResult> UIRaycaster::RaycastAll(World& world, Vector2 screenPoint) {
    std::vector<RaycastResult> all;
    std::vector<Canvas*> canvases = Canvas::RootCanvases(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        // Sizes are read during the walk, so the layout has to be current first.
        canvas.RefreshLayout();
        GameObject& root = canvas.gameObject();
        Walk walk;
        walk.point = screenPoint;
        walk.sortingOrder = canvas.sortingOrder;
        // The walk starts at the canvas, so groups on its ancestors are asked here.
        bool allowed = true;
        if (const GameObject* parent = root.parent())
            allowed = CanvasGroup::AllowsRaycasts(*parent);
        Visit(root, RectTransform::LocalToWorld(canvas.transform().parent()), nullptr, allowed,
              true, walk);
        all.insert(all.end(), walk.hits.rbegin(), walk.hits.rend());
    }
    return all;
}

RaycastResult UIRaycaster::Raycast(World& world, Vector2 screenPoint) {
    std::vector<RaycastResult> all = RaycastAll(world, screenPoint);
    return all.empty() ? RaycastResult{} : all.front();
}

}  // namespace engine
