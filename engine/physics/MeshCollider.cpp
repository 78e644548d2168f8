/*
 * Lets rays and Bullet bodies hit a mesh, either as triangles or as a convex hull. The setters
 * only store the choice; Geometry() turns it into shape data when next asked, and bounds, ray
 * casts, shape building and the outdated check go through it, so they agree on one mesh. Ray casts
 * and bounds use that data through the object's full transform in double precision, while Bullet
 * gets a shape built for a plain scale per axis.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/AffineTransform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderCore.h"
#include "engine/physics/HullShape.h"
#include "engine/physics/MeshShapeCache.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// Bullet rounds a hull's corners off by its margin; a small one keeps thin hulls (a pancake)
// close to their true size.
constexpr float kHullMargin = 0.01f;
// Below this a scale factor flattens the mesh to nothing Bullet can collide with.
constexpr float kSmallestScale = 1e-6f;
}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_)
        return;
    convex_ = convex;
    MarkShapeChanged();
}

// Holds both forms, index 0 for triangles and 1 for the hull, then settles the current one, so a
// mesh problem is logged here and not at the first query.
void MeshCollider::PrepareShapes() {
    if (!sharedMesh_)
        return;
    for (bool convex : {false, true})
        prepared_[convex] = MeshShapeCache::For(sharedMesh_, convex);
    Geometry();
}

// The pointer belongs to geometry_ and lasts until a later call replaces it. Data with a problem
// is stored too, so the error is logged per fetch, not per call.
const MeshShapeCache* MeshCollider::Geometry() const {
    if (!sharedMesh_) {
        geometry_.reset();
        return nullptr;
    }
    if (!geometry_ || !geometry_->Matches(sharedMesh_, convex_)) {
        auto made = MeshShapeCache::For(sharedMesh_, convex_);
        if (!made->problem().empty())
            Log::Error(Format("MeshCollider on '{0}' cannot use its mesh: {1}", gameObject().name(),
                              made->problem()));
        geometry_ = std::move(made);
    }
    return geometry_.get();
}

bool MeshCollider::ShapeOutdated(const ColliderCore& core) const {
    // BuildShape left its source in the core, which keeps that address from being reused, so
    // comparing pointers is enough. Without a mesh both are null and nothing is outdated.
    return static_cast<const void*>(Geometry()) != core.shapeSource.get();
}

Bounds MeshCollider::bounds() const {
    const MeshShapeCache* geometry = Geometry();
    if (!geometry || geometry->points().empty())
        return Bounds(transform().position(), Vector3::zero());
    const AffineTransform toWorld = AffineTransform::FromTransform(transform());
    Vec3d lo = toWorld.ApplyPoint(geometry->points().front());
    Vec3d hi = lo;
    // Moving every point, not the corners of a local box, keeps the result tight under rotation.
    for (const Vec3d& local : geometry->points()) {
        const Vec3d p = toWorld.ApplyPoint(local);
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
    Bounds result;
    result.SetMinMax(lo.ToFloat(), hi.ToFloat());
    return result;
}

bool MeshCollider::CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const MeshShapeCache* geometry = Geometry();
    if (!geometry)
        return false;
    // The ray goes into mesh space, where the mesh's own numbers are exact. The map is affine,
    // so distances along the ray and the weights on a triangle are the same in both spaces.
    const AffineTransform toWorld = AffineTransform::FromTransform(transform());
    const std::optional<AffineTransform> toMesh = toWorld.Inverse();
    if (!toMesh)
        return false;
    const Vec3d origin(ray.origin);
    const Vec3d direction(ray.direction);
    // The direction must not be normalised again: at scale 2 it has length 0.5 here, so a hit 5
    // away in the world is 2.5 away in the mesh, still 5 directions along.
    const std::optional<MeshShapeCache::Hit> found =
        geometry->Cast(toMesh->ApplyPoint(origin), toMesh->ApplyVector(direction),
                       static_cast<double>(maxDistance));
    if (!found)
        return false;
    Vec3d normal = toWorld.ApplyNormal(found->normal).Normalized();
    // A hit from behind reports the side facing the ray.
    if (Vec3d::Dot(normal, direction) > 0.0)
        normal = -normal;
    hit.distance = static_cast<float>(found->distance);
    hit.point = (origin + direction * found->distance).ToFloat();
    hit.normal = normal.ToFloat();
    hit.triangleIndex = found->triangle;
    if (found->triangle >= 0) {
        hit.barycentricCoordinate = Vec3d{1.0 - found->u - found->v, found->u, found->v}.ToFloat();
        hit.textureCoord = geometry->TextureCoord(found->triangle, found->u, found->v);
    }
    return true;
}

void MeshCollider::BuildShape(ColliderCore& core, Vector3 scale) const {
    const MeshShapeCache* geometry = Geometry();
    // Set before the early returns, or an unusable mesh would look outdated at every check.
    core.shapeSource = geometry_;
    if (!geometry || geometry->empty())
        return;
    // Absolute values let mirroring scales through.
    if (std::fabs(scale.x) < kSmallestScale || std::fabs(scale.y) < kSmallestScale ||
        std::fabs(scale.z) < kSmallestScale)
        return;
    if (convex_) {
        std::vector<btVector3> corners;
        corners.reserve(geometry->points().size());
        // The scale is baked into the corners, so the hull's own scaling stays at one.
        for (const Vec3d& p : geometry->points())
            corners.push_back(bullet::ToBt(Vector3::Scale(p.ToFloat(), scale)));
        auto hull = std::make_unique<HullShape>(corners);
        hull->setMargin(kHullMargin);
        core.shape = std::move(hull);
        return;
    }
    core.shape = std::make_unique<btScaledBvhTriangleMeshShape>(geometry->triangleShape(),
                                                                bullet::ToBt(scale));
    core.concave = true;
}

}  // namespace engine
