/*
 * Keeps a collider's outline as a list of point paths and registers it with the world's 2D physics
 * while the component is enabled. The setters edit the paths and raise shapeChanged_ without
 * calling the physics, so a run of edits leaves one raised flag. OnEnable stores the physics
 * pointer through which OnDisable later leaves, so the two work as a pair.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

// Only the outline is copied: shapeChanged_ and world_ take their in-class defaults, true and
// nullptr, so the copy is not registered until its own OnEnable.
PolygonCollider2D::PolygonCollider2D(const PolygonCollider2D& other)
    : Component(other), paths_(other.paths_) {}

PolygonCollider2D::~PolygonCollider2D() = default;

void PolygonCollider2D::SetPathCount(int count) {
    // The sign is tested before the cast, since -1 as a size_t would ask for a huge list.
    paths_.resize(count > 0 ? static_cast<size_t>(count) : 0);
    shapeChanged_ = true;
}

const std::vector<Vector2>& PolygonCollider2D::PathAt(int index) const {
    if (index < 0 || index >= pathCount())
        throw std::out_of_range(Format(
            "Path index {0} is out of range for a collider with {1} paths", index, pathCount()));
    return paths_[static_cast<size_t>(index)];
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    return PathAt(index);
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    // Called only for its range check, which throws before the outline or the flag changes.
    PathAt(index);
    paths_[static_cast<size_t>(index)] = std::move(points);
    shapeChanged_ = true;
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t total = 0;
    for (const auto& path : paths_)
        total += path.size();
    return static_cast<int>(total);
}

std::vector<Vector2> PolygonCollider2D::points() const {
    return paths_.empty() ? std::vector<Vector2>{} : paths_.front();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    paths_.assign(1, std::move(points));
    shapeChanged_ = true;
}

Rigidbody2D* PolygonCollider2D::attachedRigidbody() const {
    if (!isActiveAndEnabled())
        return nullptr;
    // The climb starts at this object, so the nearest simulated body wins; a body that is not
    // simulated is passed over.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>(); body && body->isSimulated())
            return body;
    return nullptr;
}

void PolygonCollider2D::OnEnable() {
    World* world = gameObject().world();
    if (!world)
        return;
    Physics2DWorld& physics = Physics2DWorld::Of(*world);
    world_ = &physics;
    physics.AddCollider(*this);
}

void PolygonCollider2D::OnDisable() {
    if (Physics2DWorld* physics = world_)
        physics->RemoveCollider(*this);
    world_ = nullptr;
}

}  // namespace engine
