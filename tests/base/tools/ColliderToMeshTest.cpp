/*
 * Checks that ColliderToMesh, once its start has run inside a world step, scales the collider's
 * first path by 0.8 and gives the MeshFilter a flat mesh of that outline. Shape builds the object
 * under test, and the cases then step the world before they look at the path or the mesh. The step
 * matters, because the mesh is still null right after Shape returns.
 */
#include "base/tools/ColliderToMesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/tools/Triangulator.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldFixture.h"

using BaseModule::Tools::ColliderToMesh;
using engine::GameObject;
using engine::MeshFilter;
using engine::PolygonCollider2D;
using engine::Vector2;
using engine::Vector3;
using Path = std::vector<Vector2>;

namespace {

const Path kSquare{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
const Path kShrunkSquare{{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}};

class ColliderToMeshTest : public testing_support::WorldTest {
protected:
    // Adds ColliderToMesh last, when the components it works with are already on the object. An
    // empty list of paths means no collider at all, not a collider without a path.
    GameObject& Shape(const std::vector<Path>& paths, bool withFilter = true) {
        GameObject& object = world.CreateObject("shape");
        if (!paths.empty()) {
            auto& collider = object.AddComponent<PolygonCollider2D>();
            // The count goes first, so that the indices passed to SetPath lie within it.
            collider.SetPathCount(static_cast<int>(paths.size()));
            for (size_t i = 0; i < paths.size(); ++i)
                collider.SetPath(static_cast<int>(i), paths[i]);
        }
        if (withFilter) {
            object.AddComponent<MeshFilter>();
            object.AddComponent<engine::MeshRenderer>();
        }
        object.AddComponent<ColliderToMesh>();
        return object;
    }
};

TEST_F(ColliderToMeshTest, ShrinksTheOutlineAndBuildsAFlatMeshOfIt) {
    GameObject& object = Shape({kSquare});
    EXPECT_EQ(object.GetComponent<MeshFilter>()->sharedMesh(), nullptr);  // waits for Start
    world.Step();

    auto* collider = object.GetComponent<PolygonCollider2D>();
    EXPECT_EQ(collider->GetPath(0), kShrunkSquare);
    EXPECT_EQ(object.GetComponent<ColliderToMesh>()->pc2.Get(), collider);

    auto mesh = object.GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    std::vector<Vector3> vertices;
    for (const Vector2& p : kShrunkSquare)
        vertices.push_back({p.x, p.y, -0.2f});
    EXPECT_EQ(mesh->vertices(), vertices);
    // The uv are the shrunk points themselves, so they run from -0.8 to 0.8 and not from 0 to 1.
    EXPECT_EQ(mesh->uv(), kShrunkSquare);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{3, 2, 1, 1, 0, 3}));
}

TEST_F(ColliderToMeshTest, WorksOnceOnly) {
    GameObject& object = Shape({kSquare});
    world.StepFrames(3);
    // Switching the object off and on must not start the work again: a second shrink would leave
    // corners at 0.64 instead of 0.8.
    object.SetActive(false);
    object.SetActive(true);
    world.StepFrames(3);
    EXPECT_EQ(object.GetComponent<PolygonCollider2D>()->GetPath(0), kShrunkSquare);
}

TEST_F(ColliderToMeshTest, ConcaveOutlineGetsTheTriangulatorsTriangles) {
    const Path notch{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};
    GameObject& object = Shape({notch});
    world.Step();
    Path shrunk;
    for (const Vector2& p : notch)
        shrunk.push_back(p * 0.8f);
    const auto expected = BaseModule::Tools::Triangulator(shrunk).Triangulate();
    EXPECT_EQ(object.GetComponent<MeshFilter>()->sharedMesh()->triangles(),
              std::vector<int>(expected.begin(), expected.end()));
    // Five corners give 5 - 2 = 3 triangles, or 9 indices. Without this check two empty lists
    // would also compare equal.
    EXPECT_EQ(expected.size(), 9u);
}

TEST_F(ColliderToMeshTest, OnlyTheFirstPathIsUsed) {
    const Path second{{5, 5}, {6, 5}, {6, 6}};
    GameObject& object = Shape({kSquare, second});
    world.Step();
    auto* collider = object.GetComponent<PolygonCollider2D>();
    // The second path keeps its full size; the shrinking touches path 0 alone.
    EXPECT_EQ(collider->GetPath(1), second);
    auto mesh = object.GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh->vertices().size(), 4u);
    // No stray vertices stretch the box beyond the outline.
    EXPECT_EQ(mesh->bounds().min(), Vector3(-0.8f, -0.8f, -0.2f));
    EXPECT_EQ(mesh->bounds().max(), Vector3(0.8f, 0.8f, -0.2f));
}

TEST_F(ColliderToMeshTest, WithoutAMeshFilterTheColliderStillShrinks) {
    GameObject& object = Shape({kSquare}, false);
    world.Step();
    EXPECT_EQ(object.GetComponent<PolygonCollider2D>()->GetPath(0), kShrunkSquare);
}

TEST_F(ColliderToMeshTest, WithoutAColliderOrAPathNothingHappens) {
    // This one has a filter but no collider, while the other has a collider that was never given a
    // path. Both must end without a mesh and without a log line.
    GameObject& bare = Shape({});
    GameObject& empty = world.CreateObject("empty");
    empty.AddComponent<PolygonCollider2D>();
    empty.AddComponent<MeshFilter>();
    empty.AddComponent<ColliderToMesh>();
    world.Step();
    EXPECT_EQ(bare.GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    EXPECT_EQ(empty.GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ColliderToMeshTest, OutlineThatCannotBeTriangulatedGivesAMeshWithoutTriangles) {
    // Three points on one line enclose no area, so no ear can be cut. The mesh is still made and
    // keeps its three vertices.
    GameObject& object = Shape({{{0, 0}, {1, 0}, {2, 0}}});
    world.Step();
    auto mesh = object.GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices().size(), 3u);
    EXPECT_TRUE(mesh->triangles().empty());
}

}  // namespace
