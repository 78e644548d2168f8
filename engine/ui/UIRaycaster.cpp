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

// Whether the canvas groups on `object` let raycasts through, given what the groups above
// decided.
bool GroupsAllow(const GameObject& object, bool fromAbove) {
    bool allowed = fromAbove;
    bool ownAllow = true;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->isActiveAndEnabled())
            continue;
        if (group->ignoreParentGroups)
            allowed = true;
        ownAllow = ownAllow && group->blocksRaycasts;
    }
    return allowed && ownAllow;
}

bool Masks(const GameObject& object) {
    for (const RectMask2D* mask : object.GetComponents<RectMask2D>())
        if (mask->isActiveAndEnabled())
            return true;
    return false;
}

// Pre-order, which is the drawing order; sizes and matrices flow down so each element costs
// the same whatever its depth.
void Visit(GameObject& object, const Matrix4x4& parentMatrix, const Vector2* parentSize,
           bool raycastsAllowed, bool isRoot, Walk& walk) {
    if (!object.activeSelf())
        return;
    if (!isRoot)
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled())
            return;
    const Transform& t = object.transform();
    const Matrix4x4 matrix =
        parentMatrix * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    const RectTransform* rect = object.GetComponent<RectTransform>();
    Vector2 size;
    bool inside = false;
    std::optional<Vector2> local;
    if (rect) {
        size = rect->SizeInParent(parentSize ? *parentSize : Vector2::zero());
        local = RectTransform::ScreenPointToPlane(matrix, walk.point);
        inside = local && Rect(-Vector2::Scale(rect->pivot(), size), size).Contains(*local);
    }
    if (Masks(object) && !inside)
        return;
    const bool allowed = GroupsAllow(object, raycastsAllowed);
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->isActiveAndEnabled())
            continue;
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
    }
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
