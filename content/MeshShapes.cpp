/*
 * Builds meshes by formula: each shape fills lists of vertices, texture coordinates and triangle
 * indices, and Make turns them into a mesh with normals. Round shapes step around the y axis with
 * Turn or an angle in degrees, from +x towards +z. Triangles are wound clockwise as seen from the
 * front, so the order of indices decides which side a face shows. Around works on a finished mesh
 * instead, repeating it in a circle.
 */
#include "content/MeshShapes.h"

#include <cmath>
#include <numbers>
#include <vector>

using engine::Vector2;
using engine::Vector3;

namespace content {

namespace {

// The lists are parallel: `uv` needs one entry for each vertex, and `triangles` holds indices into
// `vertices`, three to a face. Normals are worked out from the other data, so that call comes
// last.
std::shared_ptr<engine::Mesh> Make(std::vector<Vector3> vertices, std::vector<Vector2> uv,
                                   std::vector<int> triangles) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// The angle in radians of step i out of `segments`: step 3 of 12 is a quarter turn. `segments`
// must not be 0.
float Turn(int i, int segments) {
    return 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
}

// The side of a tube, vertices in pairs from the bottom up around it.
void TubeSide(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<int>& triangles,
              float bottom, float top, float height, int segments) {
    // One more pair than there are segments: the last pair lies on the first but has u = 1 instead
    // of 0, so the texture runs once around without folding back in the last segment.
    for (int i = 0; i <= segments; ++i) {
        const float c = std::cos(Turn(i, segments)), s = std::sin(Turn(i, segments));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        vertices.insert(vertices.end(), {{bottom * c, 0, bottom * s}, {top * c, height, top * s}});
        uv.insert(uv.end(), {{u, 0}, {u, 1}});
    }
    // Indices count from 0, so the lists must be empty when this is called; anything else, such as
    // a lid, is added afterwards. The faces look outwards.
    for (int i = 0; i < segments; ++i) {
        const int a = 2 * i;
        triangles.insert(triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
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
        // The last triangle closes on the first rim vertex: with 8 segments, i = 7 gives {0, 1,
        // 8}. No second vertex is needed at the seam, as the texture is laid flat over the disc.
        const int next = (i + 1) % segments;
        // Clockwise seen from above, as front faces are.
        triangles.insert(triangles.end(), {0, next + 1, i + 1});
    }
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

std::shared_ptr<engine::Mesh> MeshShapes::Ring(float inner, float outer, int segments) {
    return Arc(inner, outer, 0, 360, segments);
}

// Angles are in degrees, and `to` must be greater than `from` for the face to look up; the other
// way round the winding turns over.
std::shared_ptr<engine::Mesh> MeshShapes::Arc(float inner, float outer, float from, float to,
                                              int segments) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    // The texture is laid as on a disc of radius `outer`: with inner 1 and outer 2, r is 0.5 and
    // the inner edge lies 0.25 from the texture's middle.
    const float r = inner / outer;
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(segments)) *
            std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        vertices.insert(vertices.end(), {{inner * c, 0, inner * s}, {outer * c, 0, outer * s}});
        uv.insert(uv.end(),
                  {{0.5f + 0.5f * r * c, 0.5f + 0.5f * r * s}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    for (int i = 0; i < segments; ++i) {
        const int a = 2 * i, b = a + 2;
        // Wound as the disc's triangles are.
        triangles.insert(triangles.end(), {a, b + 1, a + 1, a, b, b + 1});
    }
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

// Stands upright in the xy plane, centred on the origin and facing -z. With `repeats` of {3, 1} u
// runs from 0 to 3, which shows the texture three times across if it is set to wrap.
std::shared_ptr<engine::Mesh> MeshShapes::Panel(float width, float height, Vector2 repeats) {
    const float x = width / 2, y = height / 2;
    const float u = repeats.x, v = repeats.y;
    return Make({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}}, {{0, 0}, {0, v}, {u, v}, {u, 0}},
                {0, 1, 2, 0, 2, 3});
}

std::shared_ptr<engine::Mesh> MeshShapes::Plane(float width, float depth, Vector2 repeats) {
    const float x = width / 2, z = depth / 2;
    const float u = repeats.x, v = repeats.y;
    // As the top face of a box.
    return Make({{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, {{0, 0}, {0, v}, {u, v}, {u, 0}},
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
    // Faces share no vertices, 24 in all, so each keeps its own flat normal and a whole copy of
    // the texture. The two axes are ordered so that the winding faces outwards; swapping them
    // would turn that face inside out.
    for (const auto& face : faces) {
        // For size {2, 4, 6}, h is {1, 2, 3}: the top face has its centre at {0, 2, 0} and corners
        // at x = ±1, z = ±3.
        const Vector3 centre = Vector3::Scale(face[0], h);
        const Vector3 u = Vector3::Scale(face[1], h), v = Vector3::Scale(face[2], h);
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(),
                        {centre - u - v, centre - u + v, centre + u + v, centre + u - v});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

std::shared_ptr<engine::Mesh> MeshShapes::Star(float outer, float inner, int points) {
    std::vector<Vector3> vertices{{0, 0, 0}};
    std::vector<Vector2> uv{{0.5f, 0.5f}};
    std::vector<int> triangles;
    const int corners = 2 * points;
    for (int i = 0; i < corners; ++i) {
        // The added quarter turn puts the first tip on +z. Even corners are tips and odd ones
        // notches, so 5 points make 10 corners, 36 degrees apart.
        const float angle = Turn(i, corners) + std::numbers::pi_v<float> / 2;
        const float c = std::cos(angle), s = std::sin(angle);
        const float r = i % 2 == 0 ? outer : inner;
        vertices.push_back({r * c, 0, r * s});
        uv.push_back({0.5f + 0.5f * r / outer * c, 0.5f + 0.5f * r / outer * s});
        triangles.insert(triangles.end(), {0, (i + 1) % corners + 1, i + 1});
    }
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

// `from` is the angle in degrees of the first copy; the rest follow at equal steps of a full turn.
// Without `turnPieces` copies are only moved; with it they also rotate to keep the same side to
// the centre. For radius 2 at 90 degrees, the piece's vertex {0, 0, 1} lands on {0, 0, 3} when
// moved and {-1, 0, 2} when turned.
std::shared_ptr<engine::Mesh> MeshShapes::Around(const engine::Mesh& piece, float radius, int count,
                                                 float from, bool turnPieces) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int i = 0; i < count; ++i) {
        const float angle = from * std::numbers::pi_v<float> / 180.0f + Turn(i, count);
        const float c = std::cos(angle), s = std::sin(angle);
        // Taken before this copy's vertices are added, to shift the piece's indices: with a piece
        // of 4 vertices, the third copy starts at 8.
        const int first = static_cast<int>(vertices.size());
        for (const Vector3& v : piece.vertices()) {
            // Turning by `angle` from +x towards +z.
            const Vector3 p = turnPieces ? Vector3{(v.x + radius) * c - v.z * s, v.y,
                                                   (v.x + radius) * s + v.z * c}
                                         : Vector3{v.x + radius * c, v.y, v.z + radius * s};
            vertices.push_back(p);
        }
        uv.insert(uv.end(), piece.uv().begin(), piece.uv().end());
        for (int index : piece.triangles())
            triangles.push_back(first + index);
    }
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

std::shared_ptr<engine::Mesh> MeshShapes::Tube(float bottom, float top, float height,
                                               int segments) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    TubeSide(vertices, uv, triangles, bottom, top, height, segments);
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

// The side with a lid on top; the underside stays open. The lid reuses the side's upper rim, the
// odd indices, so rim vertices have one normal and one texture coordinate for both. With 12
// segments the lid's centre is vertex 26 and its first triangle {26, 3, 1}.
std::shared_ptr<engine::Mesh> MeshShapes::Cylinder(float radius, float height, int segments) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    TubeSide(vertices, uv, triangles, radius, radius, height, segments);
    // The lid.
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back({0, height, 0});
    uv.push_back({0.5f, 0.5f});
    for (int i = 0; i < segments; ++i)
        triangles.insert(triangles.end(), {centre, 2 * (i + 1) + 1, 2 * i + 1});
    return Make(std::move(vertices), std::move(uv), std::move(triangles));
}

}  // namespace content
