/*
 * Scales the collider's outline, writes it back and builds a mesh from the same points, with the
 * triangles supplied by Triangulator.
 */
#include "base/tools/ColliderToMesh.h"

#include <memory>
#include <vector>

#include "base/tools/Triangulator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace BaseModule::Tools {

using engine::Vector2;
using engine::Vector3;

void ColliderToMesh::Start() {
    pc2 = GetComponent<engine::PolygonCollider2D>();
    if (!pc2 || pc2->pathCount() == 0)
        return;

    std::vector<Vector2> points = pc2->GetPath(0);
    // The point (10, 5) becomes (8, 4); an outline lying away from the origin also moves towards
    // it.
    for (Vector2& p : points)
        p = p * kShrink;
    // `points` is a local copy, so the collider changes only through this call.
    pc2->SetPath(0, points);

    // One vertex per point of the first path: stray vertices for further paths would only
    // stretch the mesh's bounds.
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    vertices.reserve(points.size());
    uv.reserve(points.size());
    for (const Vector2& p : points) {
        vertices.push_back({p.x, p.y, kDepth});
        uv.push_back(p);
    }
    // The indices count positions in `points`, so the vertices must keep its order.
    const std::vector<int32_t> indices = Triangulator(points).Triangulate();

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::vector<int>(indices.begin(), indices.end()));

    if (auto* filter = GetComponent<engine::MeshFilter>())
        filter->SetMesh(std::move(mesh));
}

}  // namespace BaseModule::Tools
