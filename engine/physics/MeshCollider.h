#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;
class MeshShapeCache;

// A collider made of a mesh: its triangles as they are (static or kinematic bodies only), or
// their convex hull when `convex` is set. Ray hits on the triangles report the triangle and
// its interpolated texture coordinates. The shape follows edits of the mesh.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    // Builds the shapes of both modes now: a template's copies share them, so playing one
    // builds neither its triangle tree nor its hull.
    void PrepareShapes();

    Bounds bounds() const override;

private:
    bool CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void BuildShape(ColliderCore& core, Vector3 scale) const override;
    bool ShapeOutdated(const ColliderCore& core) const override;
    // The geometry of the mesh as it is now; null without a mesh.
    const MeshShapeCache* Geometry() const;

    std::shared_ptr<Mesh> sharedMesh_;
    bool convex_ = false;
    // Made on first use and remade after edits; copies share it until then.
    mutable std::shared_ptr<const MeshShapeCache> geometry_;
    // Both modes' shapes from PrepareShapes, held so that either is found ready.
    std::shared_ptr<const MeshShapeCache> prepared_[2];
};

}  // namespace engine
