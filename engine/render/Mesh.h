#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Geometry shared by renderers and colliders: vertices with texture coordinates, triangles as
// index triples. Meshes are assets shared by std::shared_ptr; a copied object shares its mesh.
class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    // Index triples into vertices().
    const std::vector<int>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<int> triangles);
    // Calls visit(a, b, c) with the vertex indices of each triangle. Vertices replaced by fewer
    // may leave triangles naming vertices that are gone until the triangles are set again;
    // those are passed over.
    template <class Visit>
    void ForEachTriangle(Visit visit) const;

    // Local-space box around the vertices; kept up to date by SetVertices.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();

    // Changes with every edit, so colliders know to rebuild their shapes.
    uint32_t version() const { return version_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Vector3> normals_;
    std::vector<int> triangles_;
    Bounds bounds_;
    uint32_t version_ = 0;
};

template <class Visit>
void Mesh::ForEachTriangle(Visit visit) const {
    auto vertex = [&](size_t at, size_t& index) {
        if (triangles_[at] < 0 || static_cast<size_t>(triangles_[at]) >= vertices_.size())
            return false;
        index = static_cast<size_t>(triangles_[at]);
        return true;
    };
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        size_t a, b, c;
        if (vertex(t, a) && vertex(t + 1, b) && vertex(t + 2, c))
            visit(a, b, c);
    }
}

}  // namespace engine
