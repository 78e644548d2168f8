#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Physics2DWorld;
class Rigidbody2D;

// A solid 2D outline made of closed paths, each a simple polygon in this object's local space
// (either winding). Concave paths are split into convex pieces for the simulation. The collider
// shapes the nearest enabled Rigidbody2D on this object or its ancestors; without one it is a
// static obstacle. A new collider has no paths.
class PolygonCollider2D final : public Component {
public:
    PolygonCollider2D() = default;
    PolygonCollider2D(const PolygonCollider2D& other);
    ~PolygonCollider2D() override;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // New paths start empty; extra paths are dropped.
    void SetPathCount(int count);
    // Both throw std::out_of_range outside 0..pathCount()-1.
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    int GetTotalPointCount() const;

    // The first path (empty without paths); setting it leaves exactly one path.
    std::vector<Vector2> points() const;
    void SetPoints(std::vector<Vector2> points);

    // The body this collider shapes, or nullptr when it is a static obstacle of its own.
    Rigidbody2D* attachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;

    const std::vector<Vector2>& PathAt(int index) const;

    std::vector<std::vector<Vector2>> paths_;
    bool shapeChanged_ = true;
    // The world's physics while simulated; a world's services outlive its components.
    Physics2DWorld* world_ = nullptr;
};

}  // namespace engine
