/*
 * Derives world poses from local values by walking up the parents, and converts back when a world
 * value is set. Every change goes through Moved, which raises the world's single move count;
 * cached world values are valid only while that count stands still. Outside a world there is no
 * count, so values are computed afresh on each read.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
Vector3 Divide(Vector3 v, Vector3 by) {
    // A zero scale has no inverse; that axis yields 0 instead of infinity or NaN.
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, by.x), safe(v.y, by.y), safe(v.z, by.z)};
}
}  // namespace

template <class T, class Compute>
T Transform::Remember(Cached<T>& cache, Compute compute) const {
    const World* world = gameObject().world();
    if (!world)
        return compute();
    // One move anywhere in the world outdates each cache there, so a parent's move needs no walk
    // down to its children.
    if (cache.at != world->moves_) {
        cache.value = compute();
        cache.at = world->moves_;
    }
    return cache.value;
}

void Transform::Moved() {
    // The transform's own stamp is the new count: if the count was 7, it becomes 8 and movedAt_ is
    // 8, which UnmovedSince(7) reports as moved and UnmovedSince(8) does not.
    if (World* world = gameObject().world())
        movedAt_ = ++world->moves_;
}

uint64_t Transform::moveStamp() const {
    const World* world = gameObject().world();
    return world ? world->moves_ : 0;
}

bool Transform::UnmovedSince(uint64_t stamp) const {
    if (stamp == 0)
        return false;
    // Ancestors are checked too, because their moves shift this transform's world pose without
    // touching its own stamp.
    for (const Transform* t = this; t; t = t->parent())
        if (t->movedAt_ > stamp)
            return false;
    return true;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    return Remember(position_, [this] {
        const Transform* p = parent();
        return p ? p->TransformPoint(localPosition_) : localPosition_;
    });
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return Remember(rotation_, [this] {
        const Transform* p = parent();
        // Uses the parent's cached rotation, whereas position() walks the chain of local values
        // through TransformPoint.
        return p ? p->rotation() * localRotation_ : localRotation_;
    });
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse has to be applied from the
    // left.
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
    return Remember(lossyScale_, [this] {
        const Transform* p = parent();
        return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
    });
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position (1, 0, 0), the
    // point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    // Undoes TransformPoint from the outermost ancestor inward, with the local steps in reverse
    // order. A zero scale axis comes back as 0.
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(Vector3 local) const {
    // Leaves out the position, so the result is an offset: scaled and rotated by the chain, but
    // not moved.
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->TransformVector(inParent) : inParent;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // World values are read before the parent changes; afterwards they would be computed from the
    // new one.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    gameObject().Reparent(newParent ? &newParent->gameObject() : nullptr);
    // The local values may stay the same here, but the world ones do not, so the caches must be
    // outdated even when worldPositionStays is false.
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Transform* p = parent();
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. Rotated,
        // unevenly scaled parents make this approximate.
        SetLocalScale(p ? Divide(worldScale, p->lossyScale()) : worldScale);
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return *t;
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().childCount());
}

Transform& Transform::GetChild(int index) const {
    return gameObject().child(static_cast<size_t>(index)).transform();
}

Transform* Transform::Find(std::string_view name) const {
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject& c = gameObject().child(i);
        if (c.name() == name)
            return &c.transform();
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject().SiblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    gameObject().SetSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
    gameObject().SetSiblingIndex(-1);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the transform itself, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor)
            return true;
    return false;
}

}  // namespace engine
