/*
 * Checks what a collider reports about itself: its world bounds, the rigidbody it belongs to, and
 * the settings that survive a copy. Each test builds its own objects in the fixture's world and
 * reads the collider straight after a change, with no simulation step in between. Expected values
 * are worked out by hand from the collider's local size and centre and the object's transform.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Bounds;
using engine::Quaternion;
using engine::Vector3;
using math_test::Vector3Near;

namespace {

class ColliderTest : public physics_test::PhysicsTest {};

TEST_F(ColliderTest, BoundsFollowPositionRotationAndScale) {
    // The expected centre and size are in world space, while the transform values are what the
    // object is given.
    struct Case {
        const char* kind;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        Vector3 expectedCenter;
        Vector3 expectedSize;
    };
    // Box: size (2, 1, 4), centre (0, 1, 0). Sphere: radius 0.5, centre (0, 1, 0).
    // Mesh: the unit cube.
    const Case cases[] = {
        {"box", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 3, 3}, {2, 1, 4}},
        {"box", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 1, 0}, {4, 1, 2}},
        {"box", {0, 0, 0}, {0, 0, 0}, {2, 3, -1}, {0, 3, 0}, {4, 3, 4}},
        {"sphere", {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 0}, {1, 1, 1}},
        {"sphere", {0, 0, 0}, {90, 0, 0}, {1, 3, 2}, {0, 0, 3}, {3, 3, 3}},
        {"mesh", {5, 0, 0}, {0, 0, 0}, {2, 1, 1}, {5, 0, 0}, {2, 1, 1}},
        {"mesh", {0, 0, 0}, {0, 0, 45}, {1, 1, 1}, {0, 0, 0}, {1.41421f, 1.41421f, 1}},
    };
    // Objects from earlier rows stay in the world. That does not matter here, because each row
    // reads the bounds of its own collider.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.position << " turned " << c.euler
                                        << " scaled " << c.scale);
        engine::GameObject& object = world.CreateObject(c.kind);
        object.transform().SetPosition(c.position);
        object.transform().SetEulerAngles(c.euler);
        object.transform().SetLocalScale(c.scale);
        // A base-class pointer lets one pair of checks below serve all three kinds.
        engine::Collider* collider = nullptr;
        if (std::string(c.kind) == "box") {
            auto& box = object.AddComponent<engine::BoxCollider>();
            box.SetSize({2, 1, 4});
            box.SetCenter({0, 1, 0});
            collider = &box;
        } else if (std::string(c.kind) == "sphere") {
            auto& sphere = object.AddComponent<engine::SphereCollider>();
            sphere.SetCenter({0, 1, 0});
            collider = &sphere;
        } else {
            auto& mesh = object.AddComponent<engine::MeshCollider>();
            mesh.SetSharedMesh(Cube());
            collider = &mesh;
        }
        // The third row shows that a negative scale still gives a positive size: 4 × |-1| = 4. In
        // the fifth, the sphere stays round and takes its largest scale factor, so its diameter is
        // 1 × 3 = 3, while its centre (0, 1, 0) is scaled to (0, 3, 0) and turned about x to (0,
        // 0, 3).
        const Bounds bounds = collider->bounds();
        EXPECT_PRED_FORMAT3(Vector3Near, bounds.center, c.expectedCenter, 1e-4f);
        EXPECT_PRED_FORMAT3(Vector3Near, bounds.size(), c.expectedSize, 1e-4f);
    }
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestBodyUpTheHierarchy) {
    engine::GameObject& root = world.CreateObject("root");
    engine::GameObject& middle = root.CreateChild("middle");
    engine::GameObject& leaf = middle.CreateChild("leaf");
    auto& collider = leaf.AddComponent<engine::BoxCollider>();
    // With no body on the leaf or above it the answer is null, not an error.
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    auto& outer = root.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(collider.attachedRigidbody(), &outer);
    // The new body sits between the collider and the outer one, so the answer has to change
    // although the collider itself was not touched.
    auto& inner = middle.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(collider.attachedRigidbody(), &inner);
    // Switching the middle object off and on takes the inner body and the collider below it out
    // and back; the link must come back to the inner body, not the outer one.
    middle.SetActive(false);
    middle.SetActive(true);
    EXPECT_EQ(collider.attachedRigidbody(), &inner);
    world.Step();
}

TEST_F(ColliderTest, ACopiedColliderKeepsItsSettings) {
    auto prefab = engine::CreateTemplate("prefab");
    auto& box = prefab->AddComponent<engine::BoxCollider>();
    box.SetSize({1, 2, 3});
    box.SetCenter({0, 0, 1});
    box.SetIsTrigger(true);
    auto& mesh = prefab->AddComponent<engine::MeshCollider>();
    mesh.SetSharedMesh(Quad());
    mesh.SetConvex(true);
    // Disabled so that the copy has a setting that differs from an enabled collider, and so that
    // its quad stays out of the ray's way below.
    mesh.SetEnabled(false);
    engine::GameObject& copy = world.Instantiate(*prefab);
    const auto* copiedBox = copy.GetComponent<engine::BoxCollider>();
    const auto* copiedMesh = copy.GetComponent<engine::MeshCollider>();
    EXPECT_EQ(copiedBox->size(), (Vector3{1, 2, 3}));
    EXPECT_EQ(copiedBox->center(), (Vector3{0, 0, 1}));
    EXPECT_TRUE(copiedBox->isTrigger());
    EXPECT_EQ(copiedMesh->sharedMesh(), mesh.sharedMesh());
    EXPECT_TRUE(copiedMesh->convex());
    EXPECT_FALSE(copiedMesh->enabled());
    // Only the (trigger) box takes part.
    const auto hits = engine::Physics::RaycastAll(engine::Ray({0, 0, -5}, {0, 0, 1}));
    // One hit also shows that the template's own box is not in the world, since it would lie on
    // the same ray.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider.Get(), copiedBox);
    // The box is 3 deep around z = 1, so its near face is at z = -0.5, which is 4.5 from the
    // origin at z = -5.
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-5f);
}

}  // namespace
