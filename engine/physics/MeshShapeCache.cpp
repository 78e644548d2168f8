/*
 * Turns one version of a mesh into geometry for ray casts: a Bullet triangle tree, or a list of
 * hull triangles with outward normals. A cache is found or built through a shared list of weak
 * references, and its constructor copies the vertices to doubles, checks the indices and builds
 * one of the two forms. A cast first clips the ray to the padded bounding box, then asks the tree
 * for candidates or scans the hull. Either way the hit itself is decided in double precision, so
 * Bullet's floats only choose which triangles get tested.
 */
#include "engine/physics/MeshShapeCache.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include "engine/core/Format.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Möller and Trumbore, both faces: the distance along `d` and the weights u, v of b and c.
bool IntersectTriangle(Vec3d o, Vec3d d, Vec3d a, Vec3d b, Vec3d c, double& t, double& u,
                       double& v) {
    const Vec3d e1 = b - a;
    const Vec3d e2 = c - a;
    const Vec3d p = Vec3d::Cross(d, e2);
    const double det = Vec3d::Dot(e1, p);
    // A zero determinant means the ray runs parallel to the plane or the triangle has no area. The
    // sign is not tested, which is what lets both faces be hit.
    if (det == 0.0 || !std::isfinite(det))
        return false;
    const double inverse = 1.0 / det;
    const Vec3d s = o - a;
    u = Vec3d::Dot(s, p) * inverse;
    if (u < 0.0 || u > 1.0)
        return false;
    const Vec3d q = Vec3d::Cross(s, e1);
    v = Vec3d::Dot(d, q) * inverse;
    if (v < 0.0 || u + v > 1.0)
        return false;
    // With a=(0,0,0), b=(1,0,0), c=(0,1,0), a ray from (0.25,0.5,2) along (0,0,-1) has det 1, u
    // 0.25, v 0.5 and t 2.
    t = Vec3d::Dot(e2, q) * inverse;
    return t >= 0.0;
}

// The part [from, to] of the ray inside the box, or false when it misses.
bool ClipToBox(Vec3d o, Vec3d d, Vec3d lo, Vec3d hi, double& from, double& to) {
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes would divide by zero, so it is only checked for
        // lying between them and leaves the interval alone.
        if (d[axis] == 0.0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return false;
            continue;
        }
        // For a slab from 4 to 6, origin 0 and direction 2, the ray is inside from 2 to 3. A
        // negative direction yields the two in reverse, hence the swap. The caller's from and to
        // are narrowed, never widened.
        double near = (lo[axis] - o[axis]) / d[axis];
        double far = (hi[axis] - o[axis]) / d[axis];
        if (near > far)
            std::swap(near, far);
        from = std::max(from, near);
        to = std::min(to, far);
        if (from > to)
            return false;
    }
    return true;
}

// Hands each triangle Bullet's tree finds near the ray to the exact test.
class ExactTriangleCallback : public btTriangleCallback {
public:
    ExactTriangleCallback(const std::vector<Vec3d>& vertices, const std::vector<int>& triangles,
                          Vec3d origin, Vec3d direction, double maxDistance)
        : vertices_(vertices),
          triangles_(triangles),
          origin_(origin),
          direction_(direction),
          maxDistance_(maxDistance) {}

    // Bullet's float corners are ignored; the index leads back to the exact vertices, so
    // triangles_ must keep the order in which the tree was given it.
    void processTriangle(btVector3*, int, int triangleIndex) override {
        const size_t first = static_cast<size_t>(triangleIndex) * 3;
        const Vec3d& a = vertices_[static_cast<size_t>(triangles_[first])];
        const Vec3d& b = vertices_[static_cast<size_t>(triangles_[first + 1])];
        const Vec3d& c = vertices_[static_cast<size_t>(triangles_[first + 2])];
        double t = 0, u = 0, v = 0;
        if (!IntersectTriangle(origin_, direction_, a, b, c, t, u, v) || t > maxDistance_)
            return;
        // Ties go to the lower triangle number, so the answer does not depend on tree order.
        if (best && (t > best->distance || (t == best->distance && triangleIndex > best->triangle)))
            return;
        best = MeshShapeCache::Hit{t, triangleIndex, u, v, Vec3d::Cross(b - a, c - a)};
    }

    std::optional<MeshShapeCache::Hit> best;

private:
    // Held by reference, so the callback must not outlive the cache whose cast created it.
    const std::vector<Vec3d>& vertices_;
    const std::vector<int>& triangles_;
    Vec3d origin_;
    Vec3d direction_;
    double maxDistance_;
};

}  // namespace

// The mesh must not be null. The version is read through mesh_, since the parameter has been moved
// from by then; this relies on mesh_ being declared before version_.
MeshShapeCache::MeshShapeCache(std::shared_ptr<Mesh> mesh, bool convex)
    : mesh_(std::move(mesh)), version_(mesh_->version()), convex_(convex) {
    for (const Vector3& vertex : mesh_->vertices())
        vertices_.emplace_back(vertex);
    if (!vertices_.empty()) {
        lo_ = hi_ = vertices_.front();
        for (const Vec3d& p : vertices_) {
            lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y), std::min(lo_.z, p.z)};
            hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y), std::max(hi_.z, p.z)};
        }
    }
    // Texture coordinates are kept only when there is one per vertex; otherwise uv_ stays empty
    // and lookups give zero.
    if (mesh_->uv().size() == vertices_.size())
        uv_ = mesh_->uv();
    const std::vector<int>& triangles = mesh_->triangles();
    for (size_t i = 0; i < triangles.size(); ++i) {
        // The mesh checks its triangles, but new vertices may leave old triangles behind.
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices_.size()) {
            problem_ = Format("triangle {0} of mesh '{1}' points past its {2} vertices", i / 3,
                              mesh_->name, vertices_.size());
            // Returning here leaves neither tree nor hull, so empty() is true and casts find
            // nothing. The check applies in convex mode too, although the hull is built from
            // vertices alone.
            vertices_.clear();
            return;
        }
    }
    // An incomplete last triple is dropped: 8 indices leave 6, two triangles.
    triangles_.assign(triangles.begin(), triangles.end() - triangles.size() % 3);
    if (convex_)
        BuildHull();
    else
        BuildTree();
}

// Defined here because the header only forward-declares the Bullet types that the unique_ptr
// members must delete.
MeshShapeCache::~MeshShapeCache() = default;

namespace {
std::atomic<uint64_t> builtCount{0};
}  // namespace

uint64_t MeshShapeCache::Made() {
    return builtCount;
}

std::shared_ptr<const MeshShapeCache> MeshShapeCache::For(const std::shared_ptr<Mesh>& mesh,
                                                          bool convex) {
    // Only caches some collider still holds; each keeps its mesh alive, so a match is the
    // same mesh, not another at the same address.
    static std::mutex guard;
    static std::vector<std::weak_ptr<const MeshShapeCache>> held;
    // Held through the build as well, so two threads asking for the same mesh and mode get one
    // cache; other callers wait meanwhile.
    const std::lock_guard<std::mutex> lock(guard);
    for (const auto& entry : held)
        if (std::shared_ptr<const MeshShapeCache> cache = entry.lock();
            cache && cache->Matches(mesh, convex))
            return cache;
    std::erase_if(held, [](const auto& entry) { return entry.expired(); });
    auto made = std::make_shared<const MeshShapeCache>(mesh, convex);
    held.push_back(made);
    ++builtCount;
    return made;
}

bool MeshShapeCache::Matches(const std::shared_ptr<Mesh>& mesh, bool convex) const {
    return mesh == mesh_ && mesh->version() == version_ && convex == convex_;
}

bool MeshShapeCache::empty() const {
    return convex_ ? hullTriangles_.empty() : !tree_;
}

void MeshShapeCache::BuildTree() {
    if (triangles_.empty())
        return;
    treeVertices_.reserve(vertices_.size() * 3);
    for (const Vec3d& p : vertices_) {
        treeVertices_.push_back(static_cast<float>(p.x));
        treeVertices_.push_back(static_cast<float>(p.y));
        treeVertices_.push_back(static_cast<float>(p.z));
    }
    // The array stores pointers into triangles_ and treeVertices_ rather than copies, so neither
    // vector may be resized from here on.
    treeArray_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles_.size() / 3), triangles_.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(vertices_.size()), treeVertices_.data(),
        static_cast<int>(3 * sizeof(float)));
    tree_ = std::make_unique<btBvhTriangleMeshShape>(treeArray_.get(), true);
}

void MeshShapeCache::BuildHull() {
    if (vertices_.size() < 3)
        return;
    btConvexHullComputer hull;
    // The points are read in place as doubles, stepping one Vec3d at a time; the two zeros ask for
    // no shrinking.
    hull.compute(&vertices_.front().x, static_cast<int>(sizeof(Vec3d)),
                 static_cast<int>(vertices_.size()), 0, 0);
    // The corners are taken from the input, not from Bullet's float copies, to stay exact.
    for (int i = 0; i < hull.vertices.size(); ++i)
        hullPoints_.push_back(vertices_[static_cast<size_t>(hull.original_vertex_index[i])]);
    for (int f = 0; f < hull.faces.size(); ++f) {
        std::vector<Vec3d> corners;
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = first;
        // Walks the edges around one face, collecting the corner each points to. The size limit
        // ends the walk even if the edges never return to the first.
        do {
            corners.push_back(hullPoints_[static_cast<size_t>(edge->getTargetVertex())]);
            edge = edge->getNextEdgeOfFace();
        } while (edge != first && corners.size() <= hullPoints_.size());
        if (corners.size() < 3)
            continue;
        // Faces wind counter-clockwise seen from outside, so Newell's normal points out.
        Vec3d outward;
        // The sum is the normal scaled by twice the face's area: a unit square in the xy plane
        // gives (0,0,2).
        for (size_t i = 0; i < corners.size(); ++i)
            outward = outward + Vec3d::Cross(corners[i], corners[(i + 1) % corners.size()]);
        // Splits the face into a fan around its first corner, so four corners give (0,1,2) and
        // (0,2,3). Each piece carries the normal of the whole face.
        for (size_t i = 1; i + 1 < corners.size(); ++i)
            hullTriangles_.push_back({corners[0], corners[i], corners[i + 1], outward});
    }
}

std::optional<MeshShapeCache::Hit> MeshShapeCache::Cast(Vec3d origin, Vec3d direction,
                                                        double maxDistance) const {
    if (empty())
        return std::nullopt;
    // A little room around the box, so float rounding in Bullet's tree walk loses nothing.
    const Vec3d pad = (hi_ - lo_) * 0.01 + Vec3d{1e-6, 1e-6, 1e-6};
    // The padding is 1% of the box's size per side plus a tiny constant, which gives even a flat
    // mesh some thickness.
    double from = 0.0;
    double to = maxDistance;
    if (!ClipToBox(origin, direction, lo_ - pad, hi_ + pad, from, to))
        return std::nullopt;
    // For the hull the box is only an early way out: its faces are tested against the full
    // distance, not the clipped interval.
    if (convex_)
        return CastHull(origin, direction, maxDistance);
    // The padding keeps every triangle strictly inside, so a touch of the box misses them.
    if (!(to > from))
        return std::nullopt;
    return CastTree(origin, direction, from, to);
}

std::optional<MeshShapeCache::Hit> MeshShapeCache::CastTree(Vec3d origin, Vec3d direction,
                                                            double from, double to) const {
    // The exact test keeps the original origin, so distances count from there and not from the
    // clipped start. Only the segment handed to Bullet is shortened, which keeps its float
    // coordinates near the mesh even when the origin is far away.
    ExactTriangleCallback callback(vertices_, triangles_, origin, direction, to);
    const Vec3d start = origin + direction * from;
    const Vec3d end = origin + direction * to;
    tree_->performRaycast(&callback,
                          btVector3(static_cast<btScalar>(start.x), static_cast<btScalar>(start.y),
                                    static_cast<btScalar>(start.z)),
                          btVector3(static_cast<btScalar>(end.x), static_cast<btScalar>(end.y),
                                    static_cast<btScalar>(end.z)));
    return callback.best;
}

std::optional<MeshShapeCache::Hit> MeshShapeCache::CastHull(Vec3d origin, Vec3d direction,
                                                            double maxDistance) const {
    std::optional<Hit> best;
    for (const HullTriangle& face : hullTriangles_) {
        // Only faces turned towards the ray: a ray that starts inside the hull leaves it
        // without a hit.
        if (Vec3d::Dot(face.outward, direction) >= 0.0)
            continue;
        double t = 0, u = 0, v = 0;
        if (!IntersectTriangle(origin, direction, face.a, face.b, face.c, t, u, v) ||
            t > maxDistance)
            continue;
        // Hull faces are not triangles of the mesh, so the hit carries -1 and zero weights, for
        // which TextureCoord returns zero.
        if (!best || t < best->distance)
            best = Hit{t, -1, 0.0, 0.0, face.outward};
    }
    return best;
}

Vector2 MeshShapeCache::TextureCoord(int triangle, double u, double v) const {
    if (uv_.empty() || triangle < 0)
        return Vector2::zero();
    const size_t first = static_cast<size_t>(triangle) * 3;
    const Vector2& a = uv_[static_cast<size_t>(triangles_[first])];
    const Vector2& b = uv_[static_cast<size_t>(triangles_[first + 1])];
    const Vector2& c = uv_[static_cast<size_t>(triangles_[first + 2])];
    // The three weights add up to 1. With u 0.25 and v 0.5, w is 0.25, so corners (0,0), (1,0) and
    // (0,1) blend to (0.25,0.5).
    const double w = 1.0 - u - v;
    return {static_cast<float>(w * a.x + u * b.x + v * c.x),
            static_cast<float>(w * a.y + u * b.y + v * c.y)};
}

}  // namespace engine
