/*
 * Flattens the canvas trees into lists of graphics and masks, then answers point queries by
 * scanning those lists backwards. Of runs Update, which calls Rebuild when UpToDate finds a
 * difference. Rebuild sends Visit down each root canvas, and Visit passes the inherited state
 * along by value while appending to the shared vectors. Hits serves both raycast methods and does
 * not refresh anything itself, so the lists must be brought up to date before a query.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElement.h"

namespace engine {

// All four corners are needed because a rotation can make any of them the extreme: a unit square
// centred on the origin and turned 45 degrees gives a box about 1.41 wide.
Rect CanvasWalk::ScreenBox(const Matrix4x4& matrix, const Rect& local) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vector2 corner : {local.min(), local.max(), Vector2(local.xMin(), local.yMax()),
                           Vector2(local.xMax(), local.yMin())}) {
        const Vector3 p = matrix.MultiplyPoint3x4({corner.x, corner.y, 0});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The length ignores depth and is unaffected by turns in the screen plane: a scale of 2 turned 90
// degrees maps up to (-2, 0), which still gives 2.
float CanvasWalk::UpScale(const Matrix4x4& matrix) {
    const Vector3 up = matrix.MultiplyVector({0, 1, 0});
    return std::sqrt(up.x * up.x + up.y * up.y);
}

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    return Rect::MinMaxRect(x0, y0, std::max(x0, std::min(a.xMax(), b.xMax())),
                            std::max(y0, std::min(a.yMax(), b.yMax())));
}

// Leaves the point in the matrix's own space in `local`, where Hits picks it up for
// IsRaycastLocationValid; it is empty when the conversion fails, which counts as outside.
bool Inside(const Matrix4x4& matrix, const Rect& area, Vector2 screenPoint,
            std::optional<Vector2>& local) {
    local = RectTransform::ScreenPointToPlane(matrix, screenPoint);
    return local && area.Contains(*local);
}

// Starts at the parent because Visit applies the groups on the canvas object itself.
bool GroupsAboveAllow(const Canvas& canvas) {
    const GameObject* parent = canvas.gameObject().parent();
    return !parent || CanvasGroup::AllowsRaycasts(*parent);
}

}  // namespace

CanvasWalk& CanvasWalk::Of(World& world) {
    CanvasWalk& walk = world.Service<CanvasWalk>();
    walk.Update();
    return walk;
}

void CanvasWalk::Update() {
    if (!UpToDate())
        Rebuild();
}

bool CanvasWalk::UpToDate() {
    // The count is tested too, since before the first walk the stamp's initial 0 proves nothing.
    if (walks_ == 0 || stamp_ != world_.shapeStamp())
        return false;
    // Anything destroyed moved the stamp, so every Ref here still resolves.
    for (const Root& root : roots_)
        root.canvas->RefreshLayout();
    // Compared again because refreshing the layout can itself move the stamp.
    if (stamp_ != world_.shapeStamp())
        return false;
    // A new sortingOrder can reorder the roots, and groups above a canvas lie outside what Visit
    // records, so both are compared per root.
    for (const Root& root : roots_)
        if (root.canvas->sortingOrder != root.sortingOrder ||
            GroupsAboveAllow(*root.canvas) != root.raycastsAllowed)
            return false;
    // Alpha is not compared because entries do not store it.
    return std::all_of(groups_.begin(), groups_.end(), [](const Group& g) {
        return g.group->blocksRaycasts == g.blocksRaycasts &&
               g.group->ignoreParentGroups == g.ignoreParentGroups;
    });
}

void CanvasWalk::Rebuild() {
    entries_.clear();
    masks_.clear();
    roots_.clear();
    groups_.clear();
    Canvas::RootCanvases(world_, canvases_);
    for (Canvas* canvas : canvases_) {
        // The layout must be settled before Visit reads transforms and sizes.
        canvas->RefreshLayout();
        Root root{Ref<Canvas>(canvas), canvas->sortingOrder, GroupsAboveAllow(*canvas),
                  entries_.size(), 0};
        Above above;
        above.raycastsAllowed = root.raycastsAllowed;
        above.sortingOrder = root.sortingOrder;
        int depth = 0;
        Visit(canvas->gameObject(), RectTransform::LocalToWorld(canvas->transform().parent()),
              nullptr, above, true, depth);
        // A canvas that adds no entries still gets a root with an empty range, so UpToDate keeps
        // watching it.
        root.end = entries_.size();
        roots_.push_back(root);
    }
    ++walks_;
    // Taken after the layout refreshes above, so that changes they cause do not make the new list
    // look stale.
    stamp_ = world_.shapeStamp();
}

// Pre-order, which is the drawing order; sizes and matrices flow down so each element costs
// the same whatever its depth.
void CanvasWalk::Visit(GameObject& object, const Matrix4x4& parentMatrix, const Vector2* parentSize,
                       Above above, bool isRoot, int& depth) {
    if (!object.activeSelf())
        return;
    const UIElement element = UIElement::Read(object);
    if (element.Hidden(isRoot))
        return;
    const Transform& t = object.transform();
    const Matrix4x4 matrix =
        parentMatrix * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // Set at the root only; descendants inherit it through `above`.
    if (isRoot)
        above.canvasScale = UpScale(matrix);
    const RectTransform* rect = element.rect;
    Vector2 size;
    Rect area;
    if (rect) {
        size = rect->SizeInParent(parentSize ? *parentSize : Vector2::zero());
        // Puts the pivot at the origin: a 100 by 40 element with pivot (0.5, 0.5) spans -50..50 by
        // -20..20.
        area = Rect(-Vector2::Scale(rect->pivot(), size), size);
    }
    // The enclosing mask is stored before this one replaces it, so a parent's index is always
    // lower than its child's, which Hits relies on. Coming before the graphics below, the mask
    // also applies to those on its own object.
    if (element.masks) {
        masks_.push_back({matrix, area, rect != nullptr, above.mask});
        above.mask = static_cast<int>(masks_.size()) - 1;
        if (rect) {
            const Rect box = ScreenBox(matrix, area);
            above.clip = above.clip ? Intersect(*above.clip, box) : box;
        }
    }
    above.visible =
        above.visible && !(above.clip && (above.clip->width <= 0 || above.clip->height <= 0));
    // A group that ignores its parents discards a refusal from above, but the groups on this
    // object can still refuse.
    above.raycastsAllowed = (above.raycastsAllowed || element.ignoresAbove) && element.groupsAllow;
    if (element.hasGroup || element.hasGraphic)
        object.ForEachComponent([&](Component& c) {
            if (auto* group = ComponentCast<CanvasGroup>(c); group && group->isActiveAndEnabled())
                groups_.push_back(
                    {Ref<CanvasGroup>(group), group->blocksRaycasts, group->ignoreParentGroups});
            auto* graphic = ComponentCast<Graphic>(c);
            if (!graphic || !graphic->isActiveAndEnabled())
                return;
            // `depth` is shared by reference across the root canvas, so two graphics on one object
            // get different places, and an entry's index is its root's begin plus its depth.
            entries_.push_back({Ref<Graphic>(graphic), matrix, area, rect != nullptr, above.clip,
                                above.visible, above.raycastsAllowed, above.mask,
                                above.sortingOrder, depth++, above.canvasScale});
        });
    // Each child gets its own copy of `above`, so a mask or group in one branch does not affect
    // its siblings.
    for (size_t i = 0; i < object.childCount(); ++i)
        Visit(object.child(i), matrix, rect ? &size : nullptr, above, false, depth);
}

template <class Take>
void CanvasWalk::Hits(Vector2 screenPoint, Take take) {
    // Each mask once per query; one that misses the point takes everything under it along.
    insideMasks_.resize(masks_.size());
    std::optional<Vector2> local;
    // Ascending order guarantees that the parent's answer is ready when a nested mask asks for it.
    for (size_t i = 0; i < masks_.size(); ++i) {
        const Mask& m = masks_[i];
        insideMasks_[i] = m.hasRect && (m.parent < 0 || insideMasks_[m.parent]) &&
                          Inside(m.matrix, m.area, screenPoint, local);
    }
    // Roots and entries both run backwards, so the last drawn comes first. The inner loop
    // decrements within its test, which keeps the unsigned index from wrapping when begin is 0.
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root)
        for (size_t i = root->end; i-- > root->begin;) {
            const Entry& e = entries_[i];
            // The stored flags come first, as they are cheaper than resolving the Ref and
            // converting the point.
            if (!e.hasRect || !e.raycastsAllowed || (e.mask >= 0 && !insideMasks_[e.mask]))
                continue;
            Graphic* graphic = e.graphic.Get();
            // The order matters: Inside fills `local` before it is dereferenced.
            if (!graphic || !graphic->raycastTarget ||
                !Inside(e.matrix, e.area, screenPoint, local) ||
                !graphic->IsRaycastLocationValid(*local))
                continue;
            RaycastResult hit;
            hit.gameObject = Ref<GameObject>(graphic->gameObject());
            hit.graphic = Ref<Graphic>(graphic);
            hit.sortingOrder = e.sortingOrder;
            hit.depth = e.depth;
            hit.screenPosition = screenPoint;
            if (!take(std::move(hit)))
                return;
        }
}

void CanvasWalk::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    Hits(screenPoint, [&](RaycastResult hit) {
        out.push_back(std::move(hit));
        return true;
    });
}

RaycastResult CanvasWalk::Raycast(Vector2 screenPoint) {
    // Stays default-constructed when nothing is hit; otherwise the first hit ends the search.
    RaycastResult top;
    Hits(screenPoint, [&](RaycastResult hit) {
        top = std::move(hit);
        return false;
    });
    return top;
}

}  // namespace engine
