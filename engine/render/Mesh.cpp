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
    // Triangles may outlive fewer vertices until they are set again; those add nothing.
    auto isVertex = [&](int index) {
        return index >= 0 && static_cast<size_t>(index) < vertices_.size();
    };
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        if (!isVertex(triangles_[t]) || !isVertex(triangles_[t + 1]) ||
            !isVertex(triangles_[t + 2]))
            continue;
        const Vector3& a = vertices_[static_cast<size_t>(triangles_[t])];
        const Vector3& b = vertices_[static_cast<size_t>(triangles_[t + 1])];
        const Vector3& c = vertices_[static_cast<size_t>(triangles_[t + 2])];
        Vector3 n = Vector3::Cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k)
            normals[static_cast<size_t>(triangles_[t + k])] += n;
    }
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
