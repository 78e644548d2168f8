/*
 * Edits mesh geometry and keeps the data derived from it in step. Vertices have to go in before
 * triangles, because SetTriangles checks its indices against the current vertices. Setting
 * vertices refreshes the bounds but leaves the normals to a RecalculateNormals call.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++version_;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("a mesh's triangle list must hold whole triangles");
    // Every index is checked before anything is stored, so a throw leaves the old triangles and
    // version in place.
    for (int index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= vertices_.size())
            throw std::out_of_range("a mesh triangle points past its vertices");
    triangles_ = std::move(triangles);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero());
    ForEachTriangle([&](size_t a, size_t b, size_t c) {
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // larger triangles count for more at a shared vertex.
        const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    });
    for (Vector3& n : normals)
        n = n.Normalized();
    normals_ = std::move(normals);
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    normals_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    ++version_;
}

}  // namespace engine
