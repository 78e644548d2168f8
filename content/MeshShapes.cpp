/*
 * Builds simple meshes in code. Each shape fills matching lists of vertices and texture
 * coordinates plus triangle indices, and Make moves them into a new mesh that then works out its
 * own normals. The order of the indices decides which side of a face is the front, so it must stay
 * clockwise as seen from outside.
 */
#include "content/MeshShapes.h"

#include <cmath>
#include <numbers>
#include <vector>

using engine::Vector2;
using engine::Vector3;

namespace content {

namespace {

std::shared_ptr<engine::Mesh> Make(std::vector<Vector3> vertices, std::vector<Vector2> uv,
                                   std::vector<int> triangles) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// The angle in radians of rim step i: with 4 segments, i = 1 gives pi / 2 and i = 4 a full turn.
// It divides by segments, which must not be 0.
float Turn(int i, int segments) {
    return 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
}

}  // namespace

std::shared_ptr<engine::Mesh> MeshShapes::Disc(float radius, int segments) {
    std::vector<Vector3> vertices{{0, 0, 0}};
    std::vector<Vector2> uv{{0.5f, 0.5f}};
    std::vector<int> triangles;
    for (int i = 0; i < segments; ++i) {
        const float c = std::cos(Turn(i, segments)), s = std::sin(Turn(i, segments));
        vertices.push_back({radius * c, 0, radius * s});
        uv.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
        // The remainder closes the fan: with 48 segments, i = 47 gets next = 0 and the triangle
        // {0, 1, 48}. The + 1 skips the centre at index 0.
        const int next = (i + 1) % segments;
        // Clockwise seen from above, as front faces are.
        triangles.insert(triangles.end(), {0, next + 1, i + 1});
    }
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

std::shared_ptr<engine::Mesh> MeshShapes::Panel(float width, float height) {
    const float x = width / 2, y = height / 2;
    return Make({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                {0, 1, 2, 0, 2, 3});
}

std::shared_ptr<engine::Mesh> MeshShapes::Box(Vector3 size) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    // Each face: its normal and two axes along it.
    const Vector3 faces[6][3] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        const Vector3 centre = Vector3::Scale(face[0], h);
        const Vector3 u = Vector3::Scale(face[1], h), v = Vector3::Scale(face[2], h);
        // Faces share no vertices, so each starts at the next multiple of 4 and the box ends with
        // 24.
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(),
                        {centre - u - v, centre - u + v, centre + u + v, centre + u - v});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

std::shared_ptr<engine::Mesh> MeshShapes::Cylinder(float radius, float height, int segments) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    // One column more than segments: the last stands where the first does but has u = 1 instead of
    // 0, so the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float c = std::cos(Turn(i, segments)), s = std::sin(Turn(i, segments));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        vertices.insert(vertices.end(),
                        {{radius * c, 0, radius * s}, {radius * c, height, radius * s}});
        uv.insert(uv.end(), {{u, 0}, {u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        // Even indices are bottom vertices and odd ones top: i = 1 gives a = 2 and the triangles
        // {2, 3, 5} and {2, 5, 4}.
        const int a = 2 * i;
        triangles.insert(triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // The lid.
    const int centre = static_cast<int>(vertices.size());
    // The lid adds just this vertex and reuses the wall's top ones; the underside stays open.
    vertices.push_back({0, height, 0});
    uv.push_back({0.5f, 0.5f});
    for (int i = 0; i < segments; ++i)
        triangles.insert(triangles.end(), {centre, 2 * (i + 1) + 1, 2 * i + 1});
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

}  // namespace content
