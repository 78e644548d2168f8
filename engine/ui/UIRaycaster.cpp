#include "engine/ui/UIRaycaster.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Walk {
    Vector2 point;
    int sortingOrder = 0;
    int drawn = 0;  // graphics met so far: the drawing order
    std::vector<RaycastResult> hits;
};

// What one object's components say about raycasts, found in one look at them: the walk
// meets every element of every canvas under each pointer test.
struct Node {
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
    bool masks = false;         // an enabled RectMask2D clips the children to this rect
    bool groupsAllow = true;    // the enabled canvas groups here let raycasts through...
    bool ignoresAbove = false;  // ...whatever the groups above decided
    bool hasGraphic = false;
};

Node Read(const GameObject& object) {
    Node node;
    object.ForEachComponent([&](Component& c) {
        if (!node.canvas)
            if (const Canvas* canvas = ComponentCast<Canvas>(c))
                node.canvas = canvas;
        if (!node.rect)
            if (const RectTransform* rect = ComponentCast<RectTransform>(c))
                node.rect = rect;
        if (const RectMask2D* mask = ComponentCast<RectMask2D>(c))
            node.masks = node.masks || mask->isActiveAndEnabled();
        if (const CanvasGroup* group = ComponentCast<CanvasGroup>(c);
            group && group->isActiveAndEnabled()) {
            node.ignoresAbove = node.ignoresAbove || group->ignoreParentGroups;
            node.groupsAllow = node.groupsAllow && group->blocksRaycasts;
        }
        node.hasGraphic = node.hasGraphic || ComponentCast<Graphic>(c);
    });
    return node;
}

// Pre-order, which is the drawing order; sizes and matrices flow down so each element costs
// the same whatever its depth.
void Visit(GameObject& object, const Matrix4x4& parentMatrix, const Vector2* parentSize,
           bool raycastsAllowed, bool isRoot, Walk& walk) {
    if (!object.activeSelf())
        return;
    const Node node = Read(object);
    if (!isRoot && node.canvas && !node.canvas->enabled())
        return;
    const Transform& t = object.transform();
    const Matrix4x4 matrix =
        parentMatrix * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    const RectTransform* rect = node.rect;
    Vector2 size;
    bool inside = false;
    std::optional<Vector2> local;
    if (rect) {
        size = rect->SizeInParent(parentSize ? *parentSize : Vector2::zero());
        local = RectTransform::ScreenPointToPlane(matrix, walk.point);
        inside = local && Rect(-Vector2::Scale(rect->pivot(), size), size).Contains(*local);
    }
    if (node.masks && !inside)
        return;
    const bool allowed = (raycastsAllowed || node.ignoresAbove) && node.groupsAllow;
    object.ForEachComponent([&](Component& c) {
        Graphic* graphic = node.hasGraphic ? ComponentCast<Graphic>(c) : nullptr;
        if (!graphic || !graphic->isActiveAndEnabled())
            return;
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
    for (size_t i = 0; i < object.childCount(); ++i)
        Visit(object.child(i), matrix, rect ? &size : nullptr, allowed, false, walk);
}

}  // namespace

std::vector<RaycastResult> UIRaycaster::RaycastAll(World& world, Vector2 screenPoint) {
    std::vector<RaycastResult> all;
    std::vector<Canvas*> canvases = Canvas::RootCanvases(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        canvas.RefreshLayout();
        GameObject& root = canvas.gameObject();
        Walk walk;
        walk.point = screenPoint;
        walk.sortingOrder = canvas.sortingOrder;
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
