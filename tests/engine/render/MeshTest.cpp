#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vector3;

Mesh Quad() {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST(MeshTest, NormalsOfAFlatMeshFaceItsFrontSide) {
    Mesh mesh = Quad();
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 4u);
    for (const Vector3& n : mesh.normals()) {
        EXPECT_NEAR(n.x, 0.0f, 1e-6f);
        EXPECT_NEAR(n.y, 0.0f, 1e-6f);
        EXPECT_NEAR(n.z, 1.0f, 1e-6f);
    }
}

// Vertices replaced by fewer leave triangles that name nothing until they are set again: such
// triangles add nothing to the normals, and nothing is read or written past the vertices.
TEST(MeshTest, NormalsSkipTrianglesPastTheVertices) {
    Mesh mesh = Quad();
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 3u);
    EXPECT_NEAR(mesh.normals()[1].z, 1.0f, 1e-6f);
}

}  // namespace
