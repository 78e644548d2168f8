/*
 * Checks ray casts against mesh colliders: which triangle is hit, where, with what normal and
 * texture coordinates, and how the answers follow changes to the mesh. The main test compares the
 * engine with an independent brute-force cast over the same triangles, using a random sheet under
 * a skewed transform. The others use small meshes whose answers can be worked out by hand. Several
 * tests edit a mesh and cast again before stepping the world, so a query must notice the edit by
 * itself; the steps that follow let the simulation meet the changed shape as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/physics/MeshShapeCache.h"
#include "engine/physics/Physics.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Physics;
using engine::Ray;
using engine::Vector2;
using engine::Vector3;
using math_test::Vector2Near;
using math_test::Vector3Near;

namespace {

// Doubles keep the rounding of the reference's own solve far below the tolerances used in the
// comparisons.
struct Point {
    double x, y, z;
};
Point Sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point Cross(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Point ToPoint(Vector3 v) {
    return {v.x, v.y, v.z};
}

// The reference: every triangle taken to world space through the transform, the ray met by
// solving origin + t·direction = a + u·(b − a) + v·(c − a) with Cramer's rule.
struct ReferenceHit {
    // Measured along the normalised direction, so it is a world distance whatever the length of
    // the direction passed in.
    double distance;
    // Position in the mesh's triangle list, counted in triangles and not in indices.
    int triangle;
    Vector2 uv;
};

// Goes through all triangles and keeps the nearest hit, or returns nothing if none is met. The
// sign of the determinant is not looked at, so both faces count. The mesh needs texture
// coordinates for each vertex its triangles use.
std::optional<ReferenceHit> ReferenceCast(const engine::Mesh& mesh,
                                          const engine::Transform& transform, Vector3 origin,
                                          Vector3 direction) {
    const Point o = ToPoint(origin);
    const Point d = ToPoint(direction.Normalized());
    std::optional<ReferenceHit> best;
    const auto& indices = mesh.triangles();
    for (size_t first = 0; first < indices.size(); first += 3) {
        Point corner[3];
        Vector2 uv[3];
        for (int k = 0; k < 3; ++k) {
            const auto index = static_cast<size_t>(indices[first + static_cast<size_t>(k)]);
            corner[k] = ToPoint(transform.TransformPoint(mesh.vertices()[index]));
            uv[k] = mesh.uv()[index];
        }
        const Point e1 = Sub(corner[1], corner[0]);
        const Point e2 = Sub(corner[2], corner[0]);
        const Point s = Sub(o, corner[0]);
        // Columns (-d, e1, e2) times (t, u, v) equal s.
        const Point minusD{-d.x, -d.y, -d.z};
        // Close to zero when the ray runs parallel to the triangle's plane or the triangle has no
        // area; dividing by it would then give meaningless values.
        const double det = Dot(minusD, Cross(e1, e2));
        if (std::fabs(det) < 1e-12)
            continue;
        // Each numerator is the determinant with one column replaced by s. For the fixture's quad
        // and a ray from (-0.25, 0.25, -3) along +z, triangle 0 gives det = 1, t = 3, u = 0.5 and
        // v = 0.25.
        const double t = Dot(s, Cross(e1, e2)) / det;
        const double u = Dot(minusD, Cross(s, e2)) / det;
        const double v = Dot(minusD, Cross(e1, s)) / det;
        // Rejects triangles behind the origin and points outside the three edges; a point exactly
        // on an edge still counts.
        if (t < 0 || u < 0 || v < 0 || u + v > 1)
            continue;
        // On equal distances the earlier triangle stays.
        if (best && best->distance <= t)
            continue;
        // The weight of the first corner, as the three must sum to 1. In the example above w =
        // 0.25, and the quad's coordinates (0, 0), (0, 1), (1, 1) blend to (0.25, 0.75).
        const double w = 1 - u - v;
        best = ReferenceHit{t,
                            static_cast<int>(first / 3),
                            {static_cast<float>(w * uv[0].x + u * uv[1].x + v * uv[2].x),
                             static_cast<float>(w * uv[0].y + u * uv[1].y + v * uv[2].y)}};
    }
    return best;
}

class MeshRaycastTest : public physics_test::PhysicsTest {
protected:
    // A bumpy sheet of separate triangles (no shared corners), each with its own random
    // texture coordinates, so a wrong triangle or wrong weights show at once.
    static std::shared_ptr<engine::Mesh> BumpySheet(std::mt19937& random, int cells) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // A smooth function of x and z alone, so corners made separately for the same grid point
        // land at the same height and the sheet has no gaps.
        auto height = [](float x, float z) {
            return 0.3f * std::sin(2.1f * x) * std::cos(1.7f * z);
        };
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<int> triangles;
        // Appends a vertex, its texture coordinates and its index together, which keeps the three
        // lists in step. Grid steps 0 to cells map to -1 to 1; with 4 cells, step 1 is at -0.5.
        auto corner = [&](int i, int j) {
            const float x = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(cells);
            const float z = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(cells);
            vertices.push_back({x, height(x, z), z});
            uv.push_back({unit(random), unit(random)});
            // Taken after the push, so it names the vertex just added.
            triangles.push_back(static_cast<int>(vertices.size()) - 1);
        };
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j) {
                // Two triangles share the cell's diagonal and are wound so that both face up,
                // towards +y. With 4 cells a side this makes 32 triangles and 96 vertices.
                corner(i, j);
                corner(i, j + 1);
                corner(i + 1, j + 1);
                corner(i, j);
                corner(i + 1, j + 1);
                corner(i + 1, j);
            }
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetUV(uv);
        mesh->SetTriangles(triangles);
        return mesh;
    }
};

TEST_F(MeshRaycastTest, TextureCoordinatesMatchAnExactComputationOnATurnedScaledMesh) {
    // A fixed seed keeps the sheet and the rays the same from run to run, so a failing ray number
    // can be looked up again.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto mesh = BumpySheet(random, 4);

    // A rotated, unevenly scaled parent and child: the child's world map is skewed.
    engine::GameObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({1, -2, 3});
    parent.transform().SetEulerAngles({20, 35, -15});
    parent.transform().SetLocalScale({1.5f, 0.7f, 2.0f});
    auto& collider = AddMesh("sheet", {0, 0, 0}, mesh);
    // Parented before its local position, angles and scale are set, so those values count relative
    // to the parent.
    collider.transform().SetParent(&parent.transform(), false);
    collider.transform().SetLocalPosition({0.2f, 0.5f, -0.3f});
    collider.transform().SetLocalEulerAngles({-10, 60, 25});
    collider.transform().SetLocalScale({2.0f, 1.3f, 0.8f});
    const engine::Transform& t = collider.transform();

    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // Aim at a point well inside a random triangle, from a random direction above it.
        const auto& indices = mesh->triangles();
        // A multiple of 3, the place where a triangle's indices begin.
        const size_t first = 3 * static_cast<size_t>(random() % (indices.size() / 3));
        float u = 0.05f + 0.9f * unit(random), v = 0.05f + 0.9f * unit(random);
        // Mirrors points that lie too near or beyond the far edge back into the triangle. For
        // example u = 0.8 and v = 0.6 become 0.15 and 0.35, and the sum drops from 1.4 to 0.5.
        if (u + v > 0.95f) {
            u = 0.95f - u;
            v = 0.95f - v;
        }
        const Vector3 a = t.TransformPoint(mesh->vertices()[static_cast<size_t>(indices[first])]);
        const Vector3 b =
            t.TransformPoint(mesh->vertices()[static_cast<size_t>(indices[first + 1])]);
        const Vector3 c =
            t.TransformPoint(mesh->vertices()[static_cast<size_t>(indices[first + 2])]);
        const Vector3 target = a + (b - a) * u + (c - a) * v;
        // The sideways parts stay within half a unit of zero while the upward part is 1, so the
        // ray comes down on the sheet steeply rather than skimming it.
        const Vector3 away{unit(random) - 0.5f, 1.0f, unit(random) - 0.5f};
        const Vector3 origin = target + t.TransformDirection(away.Normalized()) * 6.0f;
        // About 6 long and deliberately passed on as it is: the hit distance must still come out
        // in world units, not as a fraction of this vector.
        const Vector3 direction = target - origin;

        SCOPED_TRACE(testing::Message() << "ray " << i << " from " << origin);
        // Compared with the reference rather than with the chosen triangle, because another bump
        // may lie in front of the target.
        const auto expected = ReferenceCast(*mesh, t, origin, direction);
        const auto hit = Physics::Raycast(origin, direction);
        // Stops the test on a disagreement, since the checks below read both results.
        ASSERT_EQ(hit.has_value(), expected.has_value());
        if (!hit)
            continue;
        ++hits;
        EXPECT_EQ(hit->collider.Get(), &collider);
        EXPECT_EQ(hit->triangleIndex, expected->triangle);
        EXPECT_PRED_FORMAT3(Vector2Near, hit->textureCoord, expected->uv, 1e-4f);
        EXPECT_NEAR(hit->distance, expected->distance, 1e-4);
        EXPECT_PRED_FORMAT3(
            Vector3Near, hit->point,
            origin + direction.Normalized() * static_cast<float>(expected->distance), 1e-4f);
        // The weights rebuild the point from the hit triangle's world corners.
        const size_t hitFirst = 3 * static_cast<size_t>(hit->triangleIndex);
        // An independent check of the barycentric weights: their order must match the order of the
        // triangle's corners, or the sum lands elsewhere.
        Vector3 rebuilt;
        for (int k = 0; k < 3; ++k)
            rebuilt += t.TransformPoint(mesh->vertices()[static_cast<size_t>(
                           indices[hitFirst + static_cast<size_t>(k)])]) *
                       hit->barycentricCoordinate[k];
        EXPECT_PRED_FORMAT3(Vector3Near, rebuilt, hit->point, 1e-4f);
        // A negative product means that the normal points back against the ray.
        EXPECT_LT(Vector3::Dot(hit->normal, direction), 0.0f);
    }
    // A ray missed by both sides is skipped above without a failure; this count makes sure that
    // none was.
    EXPECT_EQ(hits, 400);
}

TEST_F(MeshRaycastTest, BothFacesOfATriangleAreHitWithTheNormalTowardsTheRay) {
    AddMesh("quad", {0, 0, 0}, Quad());
    struct Case {
        Vector3 origin;
        Vector3 direction;
        Vector3 normal;
        Vector2 uv;
        int triangle;
    };
    // The quad's texture coordinates are x + 0.5 and y + 0.5, so (-0.25, 0.25) gives (0.25, 0.75).
    // Triangle 0 lies above the diagonal y = x and triangle 1 below it; the origins keep off the
    // diagonal so that the triangle is not in doubt.
    const Case cases[] = {
        {{-0.25f, 0.25f, -3}, {0, 0, 1}, {0, 0, -1}, {0.25f, 0.75f}, 0},
        {{0.25f, -0.25f, -3}, {0, 0, 1}, {0, 0, -1}, {0.75f, 0.25f}, 1},
        {{-0.25f, 0.25f, 3}, {0, 0, -1}, {0, 0, 1}, {0.25f, 0.75f}, 0},
        {{0.4f, -0.4f, 2}, {0, 0, -1}, {0, 0, 1}, {0.9f, 0.1f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin);
        const auto hit = Physics::Raycast(c.origin, c.direction);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->triangleIndex, c.triangle);
        EXPECT_PRED_FORMAT3(Vector3Near, hit->normal, c.normal, 1e-5f);
        EXPECT_PRED_FORMAT3(Vector2Near, hit->textureCoord, c.uv, 1e-5f);
        // The quad is at z = 0, so the distance is the origin's height above or below it: 3, or 2
        // for the last row.
        EXPECT_NEAR(hit->distance, 3.0f - (c.origin.z == 2 ? 1.0f : 0.0f), 1e-5f);
    }
    // Just past the quad's edge at x = 0.5.
    EXPECT_FALSE(Physics::Raycast({0.6f, 0, -3}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, -3}, {1, 0, 0}));  // alongside, never crossing
}

TEST_F(MeshRaycastTest, TheShapeFollowsEditsOfTheMesh) {
    const auto mesh = Quad();
    AddMesh("quad", {0, 0, 0}, mesh);
    // Casting before the edit makes sure there is a shape from the old vertices that could go
    // stale.
    ASSERT_TRUE(Physics::Raycast({0, 0, -3}, {0, 0, 1}));
    // Moves the quad 3 along x and 1 along z and leaves its triangle list alone. From z = -3 the
    // new distance is 4.
    mesh->SetVertices({{2.5f, -0.5f, 1}, {2.5f, 0.5f, 1}, {3.5f, 0.5f, 1}, {3.5f, -0.5f, 1}});
    EXPECT_FALSE(Physics::Raycast({0, 0, -3}, {0, 0, 1}));
    const auto hit = Physics::Raycast({3, 0, -3}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-5f);
    world.StepFrames(2);  // the simulated shape is rebuilt too
    EXPECT_TRUE(Physics::Raycast({3, 0, -3}, {0, 0, 1}));
    // The collider keeps its mesh, which is now empty: the cast must miss, and the steps after it
    // must cope with a shape that has no triangles.
    mesh->Clear();
    EXPECT_FALSE(Physics::Raycast({3, 0, -3}, {0, 0, 1}));
    world.StepFrames(2);
}

// Colliders on one mesh share the shape made from it, so an edit must reach every one of them.
TEST_F(MeshRaycastTest, CollidersOnOneMeshShareItsShapeAndAllFollowItsEdits) {
    const auto mesh = Quad();
    AddMesh("left", {0, 0, 0}, mesh);
    AddMesh("right", {10, 0, 0}, mesh, true);
    AddMesh("also right", {20, 0, 0}, mesh, true);
    // One cast at the plain collider and one at a convex one, both before the edit, so that
    // neither kind is first built from the new vertices.
    ASSERT_TRUE(Physics::Raycast({0, 0, -3}, {0, 0, 1}));
    ASSERT_TRUE(Physics::Raycast({20, 0, -3}, {0, 0, 1}));
    using engine::MeshShapeCache;
    // The same mesh and the same convex flag give the same shape; the flag is part of what tells
    // shapes apart, as a hull and a triangle list answer rays differently.
    EXPECT_EQ(MeshShapeCache::For(mesh, true), MeshShapeCache::For(mesh, true));
    EXPECT_NE(MeshShapeCache::For(mesh, true), MeshShapeCache::For(mesh, false));

    mesh->SetVertices({{2.5f, -0.5f, 1}, {2.5f, 0.5f, 1}, {3.5f, 0.5f, 1}, {3.5f, -0.5f, 1}});
    for (float x : {0.0f, 10.0f, 20.0f}) {
        SCOPED_TRACE(x);
        // The edit moves each quad 3 along x relative to its object. For the one at 20 it now
        // spans 22.5 to 23.5, so x = 20 misses and x = 23 hits.
        EXPECT_FALSE(Physics::Raycast({x, 0, -3}, {0, 0, 1}));
        EXPECT_TRUE(Physics::Raycast({x + 3, 0, -3}, {0, 0, 1}));
    }
    world.StepFrames(2);
}

TEST_F(MeshRaycastTest, ConvexCollidersAreHitOnTheirHullWithoutTextureCoordinates) {
    // A thin wedge: its hull closes the open side that the triangles leave open.
    auto mesh = std::make_shared<engine::Mesh>();
    // The fourth vertex belongs to no triangle. It counts for the hull, which becomes a
    // tetrahedron, but not for the triangle list.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 1, 2});
    auto& collider = AddMesh("wedge", {0, 0, 0}, mesh, true);

    const auto hit = Physics::Raycast({0.2f, 0.2f, 5}, {0, 0, -1});
    ASSERT_TRUE(hit);
    // At x = y = 0.2 that face is at z = 0.6, and 5 - 0.6 = 4.4.
    EXPECT_NEAR(hit->distance, 4.4f, 1e-5f);  // the slanted face x + y + z = 1
    EXPECT_PRED_FORMAT3(Vector3Near, hit->normal, Vector3(1, 1, 1).Normalized(), 1e-5f);
    // A point on the hull need not lie on a mesh triangle, so the index is -1 and the texture
    // coordinates stay zero.
    EXPECT_EQ(hit->triangleIndex, -1);
    EXPECT_EQ(hit->textureCoord, Vector2::zero());
    // From inside the hull the ray leaves without a hit.
    EXPECT_FALSE(Physics::Raycast({0.1f, 0.1f, 0.1f}, {0, 0, 1}));

    // The same collider must drop its hull for the triangle list. The ray now passes the place of
    // the slanted face and meets the triangle at z = 0, a distance of 5.
    collider.SetConvex(false);
    const auto onTriangle = Physics::Raycast({0.2f, 0.2f, 5}, {0, 0, -1});
    ASSERT_TRUE(onTriangle);
    EXPECT_NEAR(onTriangle->distance, 5.0f, 1e-5f);
    EXPECT_EQ(onTriangle->triangleIndex, 0);
    EXPECT_PRED_FORMAT3(Vector2Near, onTriangle->textureCoord, (Vector2{0.2f, 0.2f}), 1e-5f);
}

// All four corners lie in one plane, so the hull has no thickness, yet it must still give a normal
// towards the ray on both sides. The exact distance of 2 shows that no margin is added to the
// surface.
TEST_F(MeshRaycastTest, AFlatConvexHullIsHitFromEitherSide) {
    AddMesh("flat", {0, 0, 0}, Quad(), true);
    const auto front = Physics::Raycast({0, 0, -2}, {0, 0, 1});
    const auto back = Physics::Raycast({0.3f, 0.3f, 2}, {0, 0, -1});
    ASSERT_TRUE(front);
    ASSERT_TRUE(back);
    EXPECT_PRED_FORMAT3(Vector3Near, front->normal, (Vector3{0, 0, -1}), 1e-5f);
    EXPECT_PRED_FORMAT3(Vector3Near, back->normal, (Vector3{0, 0, 1}), 1e-5f);
    EXPECT_NEAR(back->distance, 2.0f, 1e-5f);
}

TEST_F(MeshRaycastTest, AMeshColliderWithoutAMeshOrWithAFlatteningScaleHitsNothing) {
    // A null mesh is a valid state: the collider exists, has bounds of no size and can be given a
    // mesh later.
    auto& empty = AddMesh("empty", {0, 0, 0}, nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, -3}, {0, 0, 1}));
    EXPECT_EQ(empty.bounds().size(), Vector3::zero());
    empty.SetSharedMesh(Quad());
    EXPECT_TRUE(Physics::Raycast({0, 0, -3}, {0, 0, 1}));
    // Scaling y to zero squashes the quad, which lies in the xy plane, into a line with no area to
    // hit.
    empty.transform().SetLocalScale({1, 0, 1});
    EXPECT_FALSE(Physics::Raycast({0, 0, -3}, {0, 0, 1}));
    world.StepFrames(2);
}

TEST_F(MeshRaycastTest, AMeshWhoseTrianglesOutliveItsVerticesIsReportedAndIgnored) {
    auto mesh = Quad();
    AddMesh("broken", {0, 0, 0}, mesh);
    // The triangle list still names vertices up to 3 while just 0 and 1 remain, so the first
    // triangle already fails at index 2.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(Physics::Raycast({0, 0, -3}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, -3}, {0, 0, 1}));
    // Two casts but one message: the fault is reported once and not again for each query.
    EXPECT_EQ(log.Count("MeshCollider on 'broken' cannot use its mesh: triangle 0 of mesh 'quad' "
                        "points past its 2 vertices"),
              1);
}

}  // namespace
