/*
 * Fits root canvases to the screen and lists them in drawing order. Enabling a canvas enters it in
 * a registry shared by all worlds and lays it out at once; Update repeats the layout, and
 * disabling takes the canvas out. RefreshLayout acts on root canvases alone, setting the size from
 * the screen and the scale, then a local position, rotation and scale that cancel the parent's.
 * RootCanvases filters the registry by world and sorts by sortingOrder, then by place in the tree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Enabled canvases of every world; each world picks its own.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent())
        ++depth;
    return depth;
}

// Whether `a` comes before `b` in scene order (depth first, parents before their children),
// found from where their lines up the tree meet.
bool BeforeInScene(const Transform* a, const Transform* b) {
    // The deeper one first climbs to the other's level. With a at depth 3 and b at depth 1, a
    // climbs twice; if it lands on b, then b is its ancestor and comes first.
    int depthA = Depth(a), depthB = Depth(b);
    // An ancestor comes before what lies under it.
    for (; depthA > depthB; --depthA) {
        a = a->parent();
        if (a == b)
            return false;
    }
    for (; depthB > depthA; --depthB) {
        b = b->parent();
        if (a == b)
            return true;
    }
    // Equal here means both started as the same transform; std::sort needs that nothing comes
    // before itself.
    if (a == b)
        return false;
    // Both are at one depth, so they reach a shared parent together, or null parents when they lie
    // under different roots. The siblings at that point decide.
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    return a->GetSiblingIndex() < b->GetSiblingIndex();
}

}  // namespace

void Canvas::Awake() {
    RectTransform::Require(gameObject());
}

void Canvas::OnEnable() {
    auto& registry = Registry();
    std::erase_if(registry, [](const Ref<Canvas>& c) { return !c; });
    registry.emplace_back(*this);
    RefreshLayout();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

void Canvas::Update() {
    RefreshLayout();
}

// A canvas above counts by its presence; whether it is enabled is not tested.
bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>())
            return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top without stopping at the first find, so among nested canvases the
    // outermost wins.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* above = o->GetComponent<Canvas>())
            root = above;
    return *root;
}

RectTransform& Canvas::rectTransform() const {
    auto* rect = GetComponent<RectTransform>();
    if (!rect)
        throw std::logic_error(
            Format("The canvas on {0} has lost its RectTransform", gameObject().name()));
    return *rect;
}

void Canvas::RefreshLayout() {
    // A nested canvas leaves here and keeps the scaleFactor_ it had.
    if (!isRootCanvas())
        return;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->isActiveAndEnabled() ? scaler->ScaleFactorFor(screen) : 1.0f;

    RectTransform& rect = rectTransform();
    rect.SetAnchorMin(Vector2::zero());
    rect.SetAnchorMax(Vector2::zero());
    rect.SetPivot({0.5f, 0.5f});
    // The size times the scale set below is the screen again: 1920 by 1080 at factor 2 gives 960
    // by 540 units.
    rect.SetSizeDelta(screen / scaleFactor_);

    // The canvas ignores where its parent puts it: it always covers the screen. Unchanged
    // values are not written again, so an unchanged screen leaves the scene's shape alone.
    Transform& t = transform();
    // The pivot is in the middle, so the canvas must stand at the screen's centre, 960 and 540 for
    // 1920 by 1080.
    const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    const Transform* parent = t.parent();
    if (const Vector3 local = parent ? parent->InverseTransformPoint(centre) : centre;
        local != t.localPosition())
        t.SetLocalPosition(local);
    const Quaternion level = Quaternion::Identity();
    if (const Quaternion local = parent ? Quaternion::Inverse(parent->rotation()) * level : level;
        local != t.localRotation())
        t.SetLocalRotation(local);
    Vector3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
    if (parent) {
        const Vector3 above = parent->lossyScale();
        // Factor 2 under a parent scaled by 4 gives a local 0.5. A parent scale of zero cannot be
        // cancelled, and zero keeps infinities out of the transform.
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        scale = {divide(scale.x, above.x), divide(scale.y, above.y), divide(scale.z, above.z)};
    }
    if (scale != t.localScale())
        t.SetLocalScale(scale);
}

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
    std::vector<Canvas*> out;
    RootCanvases(world, out);
    return out;
}

void Canvas::RootCanvases(World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (const Ref<Canvas>& ref : Registry()) {
        Canvas* c = ref.Get();
        if (c && c->isActiveAndEnabled() && c->gameObject().world() == &world && c->isRootCanvas())
            out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return BeforeInScene(&a->transform(), &b->transform());
    });
}

}  // namespace engine
