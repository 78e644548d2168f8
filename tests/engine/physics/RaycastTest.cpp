/*
 * Casts rays into a small world of colliders and checks what is hit, how far away it is and with
 * which normal. The tests build their scenes with the helpers of the shared fixture, mostly as a
 * row along +z, so the name of the hit object tells which colliders took part in the query; a miss
 * reads as "nothing". Scenes are changed between casts by disabling, moving, reparenting or
 * destroying objects, nearly always without stepping the world, so a query must see such a change
 * at once. Deferred destruction is the exception and needs a step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::Vector3;
using math_test::Vector3Near;

namespace {

class RaycastTest : public physics_test::PhysicsTest {};

// Three colliders of different kinds one behind the other along +z.
class NearestTest : public RaycastTest {
protected:
    // The box spans z 4.5 to 5.5, the sphere 9 to 11, and the quad is flat at z = 15. The
    // distances expected below are derived from these surfaces, so moving a collider means
    // recomputing them.
    NearestTest() {
        AddBox("box", {0, 0, 5});
        AddSphere("sphere", {0, 0, 10}, 1.0f);
        AddMesh("quad", {0, 0, 15}, Quad());
    }
};

TEST_F(NearestTest, ReportsTheNearestColliderAlongTheRay) {
    struct Case {
        Vector3 origin;
        Vector3 direction;
        const char* expected;
        float distance;
    };
    // Distance runs from the origin to the surface, in world units: from z = 7 the sphere's near
    // side at 9 is 2 away, and looking back the box's far face at 5.5 is 1.5 away. The quad is met
    // from both sides, from 12 and from 20. With direction {0, 0, 3} from z = -3 the result is
    // 7.5, not 2.5.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "box", 4.5f},      {{0, 0, 7}, {0, 0, 1}, "sphere", 2.0f},
        {{0, 0, 12}, {0, 0, 1}, "quad", 3.0f},    {{0, 0, 20}, {0, 0, -1}, "quad", 5.0f},
        {{0, 0, 13}, {0, 0, -1}, "sphere", 2.0f}, {{0, 0, 7}, {0, 0, -1}, "box", 1.5f},
        {{0, 0.4f, -3}, {0, 0, 3}, "box", 7.5f},  // the direction need not be unit length
        {{2, 0, 0}, {0, 0, 1}, "nothing", 0},     {{0, 0, 16}, {0, 0, 1}, "nothing", 0},
        {{0, 3, 10}, {0, -1, 0}, "sphere", 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << " towards " << c.direction);
        const auto hit = Physics::Raycast(c.origin, c.direction);
        EXPECT_EQ(NameOf(hit), c.expected);
        // A miss has no distance to compare, so the 0 in the "nothing" rows is not used.
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        }
    }
}

TEST_F(NearestTest, StopsAtTheMaximumDistance) {
    // The limits bracket the surfaces: the box face is 4.5 away, so 4.4 falls short and 4.6
    // reaches it. From z = 7 the sphere is 2.0 away and 1.9 falls short.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f)), "nothing");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f)), "box");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 7}, {0, 0, 1}, 1.9f)), "nothing");
}

TEST_F(NearestTest, RaycastAllListsEveryColliderNearestFirst) {
    const auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    // This has to be an ASSERT, since the lines after it index three hits.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "box");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "sphere");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "quad");
    EXPECT_NEAR(hits[1].distance, 9.0f, 1e-4f);
    // The limit of 9.5 lies between the sphere at 9 and the quad at 15, so only box and sphere
    // remain.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 9.5f).size(), 2u);
}

TEST_F(NearestTest, AZeroDirectionOrABadDistanceHitsNothing) {
    // Bad query input gives an empty result and does not throw, unlike bad collider settings,
    // which BadColliderSettingsAreRefused expects to throw.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
    EXPECT_FALSE(Physics::Raycast({0, std::nanf(""), 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, LayerMaskPicksTheLayersThatCount) {
    AddBox("layer0", {0, 0, 5});
    AddBox("layer3", {0, 0, 10}).gameObject().layer = 3;
    AddBox("layer8", {0, 0, 15}).gameObject().layer = 8;
    AddBox("layer31", {0, 0, 20}).gameObject().layer = 31;
    struct Case {
        int mask;
        const char* expected;
    };
    // A layer counts when its bit is set in the mask, and the nearest collider among those wins.
    // ~1 clears bit 0 and so skips layer 0; 1 << 31 is the sign bit, so a negative mask must still
    // work as plain bits. Layer 5 holds no box here, and a mask of 0 picks no layer.
    const Case cases[] = {
        {Physics::kAllLayers, "layer0"},
        {~1, "layer3"},
        {1 << 8, "layer8"},
        {(1 << 3) | (1 << 8), "layer3"},
        {1 << 31, "layer31"},
        {1 << 5, "nothing"},
        {0, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, c.mask)),
                  c.expected);
    }
    // Four boxes less the one on layer 0 leave three.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), Physics::kInfinity, ~1).size(), 3u);
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    auto& front = AddBox("front", {0, 0, 5});
    engine::GameObject& parent = world.CreateObject("parent");
    auto& middle = AddBox("middle", {0, 0, 10});
    middle.transform().SetParent(&parent.transform());
    AddBox("back", {0, 0, 15});
    const Vector3 origin{0, 0, 0}, forward{0, 0, 1};

    front.SetEnabled(false);
    EXPECT_EQ(NameOf(Physics::Raycast(origin, forward)), "middle");
    // A disabled collider is also missed when it is asked directly, not only through the world
    // query.
    EXPECT_FALSE(front.Raycast(Ray(origin, forward)));
    // middle was put under parent, so it leaves the queries although its own object was not
    // touched.
    parent.SetActive(false);
    EXPECT_EQ(NameOf(Physics::Raycast(origin, forward)), "back");

    parent.SetActive(true);
    EXPECT_EQ(NameOf(Physics::Raycast(origin, forward)), "middle");
    front.SetEnabled(true);
    EXPECT_EQ(NameOf(Physics::Raycast(origin, forward)), "front");
    // A collider disabled while its object is inactive stays out when the object returns.
    front.gameObject().SetActive(false);
    // The order matters: disabling while the object is inactive must be remembered, or the
    // reactivation below would bring front back.
    front.SetEnabled(false);
    front.gameObject().SetActive(true);
    EXPECT_EQ(NameOf(Physics::Raycast(origin, forward)), "middle");
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
    AddBox("trigger", {0, 0, 5}).SetIsTrigger(true);
    AddBox("solid", {0, 0, 10});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(NameOf(Physics::Raycast(ray)), "trigger");
    EXPECT_EQ(NameOf(Physics::Raycast(ray, Physics::kInfinity, Physics::kAllLayers,
                                      QueryTriggerInteraction::Ignore)),
              "solid");
    // RaycastAll has to filter triggers as well, which leaves just the solid box.
    EXPECT_EQ(Physics::RaycastAll(ray, Physics::kInfinity, Physics::kAllLayers,
                                  QueryTriggerInteraction::Ignore)
                  .size(),
              1u);
}

TEST_F(RaycastTest, DestroyedCollidersAreNoLongerHit) {
    auto& deferred = AddBox("deferred", {0, 0, 5});
    auto& immediate = AddBox("immediate", {0, 0, 10});
    engine::GameObject& object = AddBox("object", {0, 0, 15}).gameObject();
    AddBox("back", {0, 0, 20});
    const Ray ray({0, 0, 0}, {0, 0, 1});

    engine::Destroy(deferred);
    EXPECT_EQ(NameOf(Physics::Raycast(ray)), "deferred");  // until the end of the frame
    // The step ends the frame and carries out the deferred destruction; the DestroyImmediate calls
    // below need none. Each destroyed reference is dead from then on.
    world.Step();
    EXPECT_EQ(NameOf(Physics::Raycast(ray)), "immediate");
    engine::DestroyImmediate(immediate);
    EXPECT_EQ(NameOf(Physics::Raycast(ray)), "object");
    // Destroying the whole object takes its collider out of the queries too.
    engine::DestroyImmediate(object);
    EXPECT_EQ(NameOf(Physics::Raycast(ray)), "back");
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesThroughIt) {
    // The origin lies inside both the box, which spans -2 to 2, and the ball of radius 3. Neither
    // counts on the way out, so only the box ahead is reported.
    AddBox("around", {0, 0, 0}, {4, 4, 4});
    AddSphere("ball", {0, 0, 0}, 3.0f);
    AddBox("ahead", {0, 0, 10});
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "ahead");
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1})).size(), 1u);
    // From outside, the ball's surface at z = -3 is 2 away and comes before the box face at -2,
    // which is 3 away.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, -5}, {0, 0, 1})), "ball");
}

TEST_F(RaycastTest, BoxFacesGiveTheirNormalsOnARotatedScaledBox) {
    auto& box = AddBox("box", {1, 2, 3}, {1, 2, 3});
    const Quaternion turn = Quaternion::Euler(30, 45, 10);
    box.transform().SetRotation(turn);
    box.transform().SetLocalScale({2, 1, 0.5f});
    const Vector3 half{1.0f, 1.0f, 0.75f};  // size × scale / 2
    const Vector3 center{1, 2, 3};
    const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& axis : axes) {
        SCOPED_TRACE(testing::Message() << axis);
        const Vector3 normal = turn * axis;
        // The face centre is found in the box's own axes and then turned. For axis {0, 0, 1} it
        // lies 0.75 from the centre along the turned z axis. The ray starts 5 units outside and
        // looks straight back, so distance, point and normal are all known exactly.
        const Vector3 face = center + turn * Vector3::Scale(axis, half);
        const auto hit = Physics::Raycast(face + normal * 5.0f, -normal);
        ASSERT_TRUE(hit);
        EXPECT_PRED_FORMAT3(Vector3Near, hit->normal, normal, 1e-5f);
        EXPECT_PRED_FORMAT3(Vector3Near, hit->point, face, 1e-4f);
        EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
        // A box has no mesh triangle or texture coordinate to report, so these fields hold -1 and
        // zero.
        EXPECT_EQ(hit->triangleIndex, -1);
        EXPECT_EQ(hit->textureCoord, engine::Vector2::zero());
    }
}

TEST_F(RaycastTest, SpheresStayRoundAndGrowWithTheLargestScale) {
    auto& sphere = AddSphere("ball", {0, 0, 0}, 0.5f);
    sphere.SetCenter({0, 1, 0});
    sphere.transform().SetLocalScale({1, 3, 2});
    // The centre scales with the object; the radius with the largest factor.
    const auto fromSide = Physics::Raycast({10, 3, 0}, {-1, 0, 0});
    ASSERT_TRUE(fromSide);
    // The centre {0, 1, 0} scaled by 3 in y is at y = 3, and the radius is 0.5 × 3 = 1.5. From x =
    // 10 that leaves 8.5.
    EXPECT_NEAR(fromSide->distance, 8.5f, 1e-4f);
    EXPECT_PRED_FORMAT3(Vector3Near, fromSide->normal, (Vector3{1, 0, 0}), 1e-5f);
    const auto fromAbove = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(fromAbove);
    // The top is at 3 + 1.5 = 4.5, so from y = 10 the distance is 5.5.
    EXPECT_NEAR(fromAbove->distance, 5.5f, 1e-4f);
}

TEST_F(RaycastTest, CollidersFollowTheirParentsMoves) {
    engine::GameObject& parent = world.CreateObject("parent");
    auto& box = AddBox("box", {0, 0, 0});
    box.transform().SetParent(&parent.transform());
    box.transform().SetLocalPosition({0, 0, 2});
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});  // local +z is world +x
    const auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    // The box centre is at x = 5 + 2 = 7 and its near face at 6.5.
    EXPECT_NEAR(hit->distance, 6.5f, 1e-4f);
    EXPECT_EQ(hit->transform(), &box.transform());
    EXPECT_EQ(hit->rigidbody(), nullptr);
}

TEST_F(RaycastTest, ColliderRaycastTestsThatColliderAlone) {
    AddBox("front", {0, 0, 5}).gameObject().layer = 4;
    auto& back = AddSphere("back", {0, 0, 10});
    // The front box stands in the way but plays no part, as only the sphere is tested. Its near
    // side is at 10 - 0.5 = 9.5, beyond the limit of 9 used last.
    const auto hit = back.Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &back);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    EXPECT_FALSE(back.Raycast(Ray({0, 0, 0}, {0, 0, 1}), 9.0f));
}

TEST_F(RaycastTest, CopiesOfATemplateAreHitAndTheTemplateIsNot) {
    auto prefab = engine::CreateTemplate("prefab");
    prefab->AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    prefab->transform().SetPosition({0, 0, 5});
    // The template already has a collider and a position on the ray, yet it must not be found
    // before a copy exists.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    engine::GameObject& copy = engine::Instantiate(*prefab);
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &copy);
    // The copy takes over position and size: a box 2 deep around z = 5 begins at 4.
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
    EXPECT_EQ(copy.GetComponent<engine::BoxCollider>()->size(), (Vector3{2, 2, 2}));
}

TEST_F(RaycastTest, BadColliderSettingsAreRefused) {
    auto& box = AddBox("box", {0, 0, 0});
    EXPECT_THROW(box.SetSize({-1, 1, 1}), std::invalid_argument);
    EXPECT_THROW(box.SetCenter({0, std::nanf(""), 0}), std::invalid_argument);
    auto& sphere = AddSphere("ball", {0, 0, 0});
    EXPECT_THROW(sphere.SetRadius(-0.1f), std::invalid_argument);
    EXPECT_THROW(Physics::SetGravity({0, INFINITY, 0}), std::invalid_argument);
}

}  // namespace
