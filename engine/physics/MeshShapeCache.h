#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/Vec3d.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

class Mesh;

// What a mesh collider needs of one version of its mesh: the exact geometry in double
// precision for ray casts, and either Bullet's tree over the triangles or the convex hull.
// Immutable once made; a mesh edit makes a new one.
class MeshShapeCache {
public:
    MeshShapeCache(std::shared_ptr<Mesh> mesh, bool convex);
    // One made from this mesh as it is now, in this mode: shared with every collider already
    // holding one (the copies of an object build the same hull once), else made.
    static std::shared_ptr<const MeshShapeCache> For(const std::shared_ptr<Mesh>& mesh,
                                                     bool convex);
    // How many have been built so far in this process; one found and shared adds none.
    static uint64_t Made();
    ~MeshShapeCache();
    MeshShapeCache(const MeshShapeCache&) = delete;
    MeshShapeCache& operator=(const MeshShapeCache&) = delete;

    // Built from this mesh as it is now, in this mode.
    bool Matches(const std::shared_ptr<Mesh>& mesh, bool convex) const;
    bool convex() const { return convex_; }
    // Nothing to hit or simulate (no triangles, or a hull of no volume and no area).
    bool empty() const;
    // Why the mesh could not be used, or empty.
    const std::string& problem() const { return problem_; }

    // In mesh space; `direction` need not be unit length, distances count in its lengths.
    struct Hit {
        double distance = 0.0;
        int triangle = -1;  // in the mesh's triangle list; -1 on a hull
        double u = 0.0;     // weights of the triangle's second and third corners
        double v = 0.0;
        Vec3d normal;  // of the face, not normalised; outward on a hull
    };
    std::optional<Hit> Cast(Vec3d origin, Vec3d direction, double maxDistance) const;

    Vector2 TextureCoord(int triangle, double u, double v) const;

    // The points that bound the shape: every vertex, or the hull's corners.
    const std::vector<Vec3d>& points() const { return convex_ ? hullPoints_ : vertices_; }
    // Bullet's tree over the triangles; null in convex mode or without triangles.
    btBvhTriangleMeshShape* triangleShape() const { return tree_.get(); }

private:
    struct HullTriangle {
        Vec3d a, b, c;
        Vec3d outward;
    };

    void BuildTree();
    void BuildHull();
    std::optional<Hit> CastTree(Vec3d origin, Vec3d direction, double from, double to) const;
    std::optional<Hit> CastHull(Vec3d origin, Vec3d direction, double maxDistance) const;

    std::shared_ptr<Mesh> mesh_;
    uint32_t version_ = 0;
    bool convex_ = false;
    std::string problem_;

    std::vector<Vec3d> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector2> uv_;
    Vec3d lo_, hi_;

    // Bullet reads these in place, so they live as long as the tree.
    std::vector<float> treeVertices_;
    std::unique_ptr<btTriangleIndexVertexArray> treeArray_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;

    std::vector<Vec3d> hullPoints_;
    std::vector<HullTriangle> hullTriangles_;
};

}  // namespace engine
