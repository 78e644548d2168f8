/*
 * Runs rigid bodies in a stepped world and checks how they fall, rest, sleep, freeze and react to
 * forces. A test places colliders, adds bodies, advances time with Step, StepFrames or
 * StepSeconds, and then reads position and velocity back from the body or its transform. Expected
 * values come from simple mechanics, with tolerances where contacts or step-wise integration make
 * the result inexact and exact comparison where a body must not move at all. Tests of pure force
 * first set gravity to zero through the shared Physics setting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;
using math_test::Vector3Near;

namespace {

class RigidbodyTest : public physics_test::PhysicsTest {
protected:
    // A floor whose top is at y = 0.
    void AddFloor() { AddBox("floor", {0, -0.5f, 0}, {20, 1, 20}); }

    // Puts a box in the world and a body on the same object. With the fixture's unit box, the
    // centre comes to rest 0.5 above whatever surface it lands on, which is the source of most
    // resting heights below.
    Rigidbody& AddFallingBox(const std::string& name, Vector3 position) {
        auto& box = AddBox(name, position);
        return box.gameObject().AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, BodiesFallUnderGravityAndComeToRestOnTheFloor) {
    AddFloor();
    struct Case {
        const char* shape;
        float restingHeight;  // of the object's origin
    };
    const Case cases[] = {{"box", 0.5f}, {"sphere", 0.5f}, {"hull", 0.5f}};
    // x grows by 4 before each use, so the shapes fall at -2, 2 and 6. That keeps them apart and
    // over the floor, which reaches from -10 to 10.
    float x = -6;
    for (const Case& c : cases) {
        GameObject& object = world.CreateObject(c.shape);
        object.transform().SetPosition({x += 4, 4, 0});
        if (std::string(c.shape) == "box")
            object.AddComponent<engine::BoxCollider>();
        else if (std::string(c.shape) == "sphere")
            object.AddComponent<engine::SphereCollider>();
        else
            object.AddComponentWith<engine::MeshCollider>([](engine::MeshCollider& m) {
                m.SetSharedMesh(Cube());
                // A moving body leaves a non-convex mesh out, so without this the hull would fall
                // through the floor.
                m.SetConvex(true);
            });
        object.AddComponent<Rigidbody>();
    }
    // Half a second of free fall gives about 4.9 units per second and 1.2 units of drop. The
    // limits checked next are loose enough not to depend on the integration.
    world.StepSeconds(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const GameObject* object = nullptr;
        for (size_t i = 0; i < world.rootCount(); ++i)
            if (world.root(i).name() == c.shape)
                object = &world.root(i);
        // Without this stop, a shape that was not found would lead to a null pointer being read
        // below.
        ASSERT_NE(object, nullptr);
        // Falling: well below the start, and downwards.
        EXPECT_LT(object->transform().position().y, 3.5f);
        EXPECT_LT(object->GetComponent<Rigidbody>()->velocity().y, -2.0f);
    }
    // After 3.5 seconds in total the shapes must have landed and lost nearly all their speed, not
    // merely be passing the resting height.
    world.StepSeconds(3.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        for (size_t i = 0; i < world.rootCount(); ++i) {
            const GameObject& object = world.root(i);
            if (object.name() != c.shape)
                continue;
            EXPECT_NEAR(object.transform().position().y, c.restingHeight, 0.05f);
            EXPECT_LT(object.GetComponent<Rigidbody>()->velocity().Magnitude(), 0.05f);
        }
    }
}

TEST_F(RigidbodyTest, BodiesAsleepOnAFloorFallWhenItGoesOrMoves) {
    GameObject& goes = AddBox("goes", {0, -0.5f, 0}, {2, 1, 2}).gameObject();
    GameObject& moves = AddBox("moves", {10, -0.5f, 0}, {2, 1, 2}).gameObject();
    Rigidbody& onGoes = AddFallingBox("onGoes", {0, 0.5f, 0});
    Rigidbody& onMoves = AddFallingBox("onMoves", {10, 0.5f, 0});
    // The boxes start in contact with the floors and get four seconds to fall asleep. The sleeping
    // checks are ASSERTs because the test is about waking: a body still awake would fall anyway
    // and prove nothing.
    world.StepSeconds(4.0);
    ASSERT_TRUE(onGoes.IsSleeping());
    ASSERT_TRUE(onMoves.IsSleeping());
    engine::DestroyImmediate(goes);
    // The floor's top is now at -3.5 + 0.5 = -3, so the box on it should settle with its centre at
    // -2.5. The other box has no floor left and keeps falling.
    moves.transform().SetPosition({10, -3.5f, 0});
    world.StepSeconds(1.0);
    EXPECT_LT(onGoes.position().y, -2.0f);
    EXPECT_NEAR(onMoves.position().y, -2.5f, 0.05f);
}

// The physics skips what has not moved since it last looked; a move of an ancestor, not of
// the object itself, must still count.
TEST_F(RigidbodyTest, MovesOfAnAncestorReachBodiesAndFloorsAtRest) {
    GameObject& stand = world.CreateObject("stand");
    auto& floor = AddBox("floor", {0, -0.5f, 0}, {2, 1, 2});
    floor.transform().SetParent(&stand.transform());
    Rigidbody& resting = AddFallingBox("resting", {0, 0.5f, 0});
    GameObject& carrier = world.CreateObject("carrier");
    Rigidbody& carried = AddFallingBox("carried", {10, 5, 0});
    carried.transform().SetParent(&carrier.transform());
    world.Step();
    // Sleeping in mid-air keeps this body near y = 5 while the other one settles. The single step
    // before costs it only a tiny drop, hence the check against 4.9.
    carried.Sleep();
    world.StepSeconds(4.0);
    ASSERT_TRUE(resting.IsSleeping());
    ASSERT_GT(carried.position().y, 4.9f);

    // The floor sits 0.5 below its parent, so its centre goes to -3.5 and its top to -3. The
    // resting box should follow down to -2.5.
    stand.transform().SetPosition({0, -3, 0});
    carrier.transform().SetPosition({0, 0, 20});
    world.StepSeconds(1.0);
    EXPECT_NEAR(resting.position().y, -2.5f, 0.05f);
    // Moved with its parent, the body is woken where it now is and falls from there.
    EXPECT_NEAR(carried.position().z, 20.0f, 1e-4f);
    EXPECT_LT(carried.position().y, 4.0f);
}

TEST_F(RigidbodyTest, TriggersHoldNothingUp) {
    AddFloor();
    // The slab lies at y = 2 between the body's start at 4 and the floor. If it held the body, the
    // height below would be about 2.6 and not 0.5.
    auto& trigger = AddBox("trigger", {0, 2, 0}, {4, 0.2f, 4});
    Rigidbody& body = AddFallingBox("body", {0, 4, 0});
    trigger.SetIsTrigger(true);
    world.StepSeconds(2.0);
    EXPECT_NEAR(body.position().y, 0.5f, 0.05f);
    // At x = 1.5 the ray passes beside the body, which reaches only to 0.5, but still meets the
    // slab, which reaches to 2. The trigger is therefore still visible to queries.
    EXPECT_EQ(NameOf(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0})), "trigger");
}

TEST_F(RigidbodyTest, ABodyWithoutCollidersFallsThroughEverything) {
    AddFloor();
    GameObject& ghost = world.CreateObject("ghost");
    ghost.transform().SetPosition({0, 2, 0});
    Rigidbody& body = ghost.AddComponent<Rigidbody>();
    world.StepSeconds(1.0);
    // Free fall for one second is 0.5 × 9.81 = 4.905 units, which ends near -2.9, far below the
    // floor. The tolerance covers the error of integrating in steps.
    EXPECT_NEAR(body.position().y, 2.0f - 0.5f * 9.81f, 0.2f);
    // With no collider to give it a shape, the body has its centre of mass at its own origin.
    EXPECT_EQ(body.worldCenterOfMass(), body.position());
}

TEST_F(RigidbodyTest, KinematicBodiesAndBodiesWithoutGravityStayPut) {
    Rigidbody& kinematic = AddFallingBox("kinematic", {0, 5, 0});
    kinematic.SetIsKinematic(true);
    Rigidbody& floating = AddFallingBox("floating", {3, 5, 0});
    floating.SetUseGravity(false);
    world.StepSeconds(1.0);
    // Exact comparison is meant here: neither body may drift even slightly.
    EXPECT_EQ(kinematic.position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(floating.position(), (Vector3{3, 5, 0}));
}

TEST_F(RigidbodyTest, TurningKinematicAtRunTimeFreezesTheBodyWhereItIs) {
    Rigidbody& body = AddFallingBox("body", {0, 10, 0});
    world.StepSeconds(0.5);
    const Vector3 frozenAt = body.position();
    EXPECT_LT(frozenAt.y, 9.0f);
    body.SetIsKinematic(true);
    world.StepSeconds(1.0);
    EXPECT_EQ(body.position(), frozenAt);
    // Turning kinematic also drops the falling speed, it does not just hold the position.
    EXPECT_EQ(body.velocity(), Vector3::zero());

    // The change works both ways: made dynamic again, the body must fall on from where it was
    // frozen.
    body.SetIsKinematic(false);
    world.StepSeconds(0.5);
    EXPECT_LT(body.position().y, frozenAt.y - 0.5f);
}

// Like a served pancake: a copy gets a body and freezes one second after it was made.
class FreezeAfterOneSecond : public engine::Behaviour {
protected:
    // The second is counted from Awake, so from the making of the copy and not from when the body
    // is added to it.
    void Awake() override { StartCoroutine(Freeze()); }

private:
    engine::Routine Freeze() {
        co_await engine::WaitForSeconds{1.0};
        // The body is looked up after the wait because the test adds it only once the copy exists.
        // A copy without a body is left alone.
        if (auto* body = GetComponent<Rigidbody>())
            body->SetIsKinematic(true);
    }
};

TEST_F(RigidbodyTest, ACopyGivenABodyFallsUntilItTurnsKinematic) {
    auto prefab = engine::CreateTemplate("pancake");
    prefab->AddComponent<FreezeAfterOneSecond>();
    GameObject& part = prefab->CreateChild("part");
    part.AddComponentWith<engine::MeshCollider>(
        [](engine::MeshCollider& m) { m.SetSharedMesh(Cube()); });
    part.transform().SetLocalScale({1, 0.1f, 1});
    GameObject& plate = world.CreateObject("plate");
    plate.transform().SetPosition({0, 20, 0});

    GameObject& copy = engine::Instantiate(*prefab, &plate.transform());
    // The template's mesh collider is not set convex, so the copy's must be before the body is
    // added. Otherwise the moving body would leave it out with a warning, and the log is expected
    // to stay empty.
    copy.child(0).GetComponent<engine::MeshCollider>()->SetConvex(true);
    Rigidbody& body = copy.AddComponent<Rigidbody>();
    world.StepSeconds(0.9);
    // The copy starts at the plate's height of 20, and 0.9 seconds of fall are about 4 units, so
    // it should be near 16 and still dynamic.
    EXPECT_LT(body.position().y, 18.0f);
    // This brings the time to 1.1 seconds, just past the one-second wait.
    world.StepSeconds(0.2);
    ASSERT_TRUE(body.isKinematic());
    const Vector3 frozenAt = body.position();
    world.StepSeconds(1.0);
    EXPECT_EQ(body.position(), frozenAt);
    EXPECT_EQ(log.lines.size(), 0u);
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheySay) {
    Physics::SetGravity(Vector3::zero());
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of 1/60 s, from a push of 12 on mass 2
    };
    // Force and Acceleration act over the step, Impulse and VelocityChange at once; Force and
    // Impulse are divided by the mass. The rows give 0.1, 0.2, 6 and 12.
    const Case cases[] = {
        {ForceMode::Force, 12.0f / 2.0f / 60.0f},
        {ForceMode::Acceleration, 12.0f / 60.0f},
        {ForceMode::Impulse, 12.0f / 2.0f},
        {ForceMode::VelocityChange, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = AddFallingBox("body", {0, 0, 10.0f * static_cast<float>(c.mode)});
        body.SetMass(2);
        body.SetAngularDrag(0);
        world.Step();
        body.AddForce({12, 0, 0}, c.mode);
        world.Step();
        // The tolerance grows with the expected speed, so that 0.1 and 12 are held to a similar
        // relative precision.
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f * (1 + c.expected));
        EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
        world.Step();  // a continuous force lasts one step
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f * (1 + c.expected));
        engine::DestroyImmediate(body.gameObject());
    }
}

TEST_F(RigidbodyTest, ForcesDoNotMoveKinematicBodies) {
    Rigidbody& body = AddFallingBox("body", {0, 0, 0});
    body.SetIsKinematic(true);
    world.Step();
    // VelocityChange ignores mass and would move a dynamic body at once, so standing still here
    // shows that the push was dropped and not just small.
    body.AddForce({0, 100, 0}, ForceMode::VelocityChange);
    body.AddExplosionForce(100, {0, -1, 0}, 5);
    world.StepFrames(5);
    EXPECT_EQ(body.position(), Vector3::zero());
}

TEST_F(RigidbodyTest, AnExplosionPushesBodiesAwayAndFadesWithDistance) {
    Physics::SetGravity(Vector3::zero());
    const Vector3 blast{0, 0, 0};
    struct Case {
        Vector3 position;
        float falloff;  // 1 − distance / radius, radius 10
    };
    // The distance is measured to the body's position. {-3, 0, 4} is 5 away, half the radius, so a
    // push of 10 gives a speed of 5; {12, 0, 0} is out of reach and gets none.
    const Case cases[] = {
        {{2, 0, 0}, 0.8f},  {{0, 5, 0}, 0.5f},  {{0, 0, -8}, 0.2f},
        {{-3, 0, 4}, 0.5f}, {{12, 0, 0}, 0.0f},  // beyond the radius
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases)
        bodies.push_back(&AddFallingBox("body", c.position));
    world.Step();
    for (Rigidbody* body : bodies)
        body->AddExplosionForce(10, blast, 10, 0, ForceMode::VelocityChange);
    world.Step();
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].position);
        const Vector3 velocity = bodies[i]->velocity();
        EXPECT_NEAR(velocity.Magnitude(), 10 * cases[i].falloff, 1e-3f);
        // A body that was not pushed has no direction of motion to compare.
        if (cases[i].falloff > 0) {
            // A dot product above 0.999 keeps the motion within about 2.6 degrees of straight away
            // from the blast.
            EXPECT_GT(Vector3::Dot(velocity.Normalized(), cases[i].position.Normalized()), 0.999f);
        }
    }
}

TEST_F(RigidbodyTest, TheUpwardsModifierLiftsAndARadiusOfZeroReachesEverywhere) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody& beside = AddFallingBox("beside", {4, 0, 0});
    Rigidbody& far = AddFallingBox("far", {0, 0, 100});
    world.Step();
    // The modifier changes the direction only. The fall-off still uses the true distance of 4 in a
    // radius of 8, giving 10 × 0.5 = 5.
    beside.AddExplosionForce(10, {0, 0, 0}, 8, 4, ForceMode::VelocityChange);
    // A radius of 0 means no limit and no fall-off, so the full 10 arrives even 100 units away.
    far.AddExplosionForce(10, {0, 0, 0}, 0, 0, ForceMode::VelocityChange);
    world.Step();
    // Seen from 4 below the blast, the body sits at 45 degrees; the push is half the force.
    EXPECT_PRED_FORMAT3(Vector3Near, beside.velocity(), Vector3(1, 1, 0).Normalized() * 5.0f,
                        1e-3f);
    EXPECT_PRED_FORMAT3(Vector3Near, far.velocity(), (Vector3{0, 0, 10}), 1e-3f);
    EXPECT_THROW(far.AddExplosionForce(1, {0, 0, 0}, -1), std::invalid_argument);
}

TEST_F(RigidbodyTest, DragSlowsABodyDown) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody& plain = AddFallingBox("plain", {0, 0, 0});
    Rigidbody& dragged = AddFallingBox("dragged", {0, 0, 5});
    dragged.SetDrag(2);
    plain.SetVelocity({3, 0, 0});
    dragged.SetVelocity({3, 0, 0});
    world.StepSeconds(1.0);
    EXPECT_NEAR(plain.velocity().x, 3.0f, 1e-4f);
    // Drag of 2 for one second leaves roughly 3 × e^-2, about 0.4. The body must be clearly slower
    // but neither stopped nor turned back.
    EXPECT_LT(dragged.velocity().x, 1.0f);
    EXPECT_GT(dragged.velocity().x, 0.0f);
    EXPECT_GT(plain.position().x, dragged.position().x);
}

TEST_F(RigidbodyTest, ASleepingBodyWaitsUntilWokenUp) {
    Rigidbody& body = AddFallingBox("body", {0, 5, 0});
    world.Step();
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    world.StepSeconds(1.0);
    EXPECT_NEAR(body.position().y, 5.0f, 0.01f);
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    world.StepSeconds(0.5);
    EXPECT_LT(body.position().y, 4.0f);
}

TEST_F(RigidbodyTest, AKinematicBodyMovedIntoADynamicOnePushesIt) {
    AddFloor();
    Rigidbody& pushed = AddFallingBox("pushed", {0, 0.5f, 0});
    Rigidbody& pusher = AddFallingBox("pusher", {-2, 0.5f, 0});
    pusher.SetIsKinematic(true);
    world.StepSeconds(3.0);
    // The box has to be asleep first, so that the test also shows a moving kinematic body waking
    // what it touches.
    ASSERT_TRUE(pushed.IsSleeping());
    for (int frame = 1; frame <= 60; ++frame) {
        // Counting from 1 to 60 puts the last target at exactly x = 0. Both boxes are one unit
        // wide, so they touch when the pusher reaches -1, and its last unit of travel should carry
        // the other box to about x = 1.
        pusher.MovePosition({-2.0f + 2.0f * static_cast<float>(frame) / 60.0f, 0.5f, 0});
        world.Step();
    }
    EXPECT_NEAR(pusher.position().x, 0.0f, 1e-5f);
    EXPECT_GT(pushed.position().x, 0.8f);
}

TEST_F(RigidbodyTest, MovingTheTransformOfADynamicBodyPutsTheBodyThere) {
    Rigidbody& body = AddFallingBox("body", {0, 5, 0});
    world.StepSeconds(0.5);
    body.transform().SetPosition({10, 50, 0});
    world.Step();
    EXPECT_NEAR(body.position().x, 10.0f, 1e-4f);
    // One step after the move the body has fallen a little from 50, so it went on being simulated
    // from the new place.
    EXPECT_GT(body.position().y, 49.0f);
    EXPECT_LT(body.position().y, 50.0f);
    body.SetPosition({-10, 5, 0});
    // The new position can be read straight away, before a step.
    EXPECT_EQ(body.position(), (Vector3{-10, 5, 0}));
    world.Step();
    EXPECT_NEAR(body.position().x, -10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, CollidersOnDescendantsMoveWithTheBody) {
    AddFloor();
    GameObject& root = world.CreateObject("root");
    root.transform().SetPosition({0, 3, 0});
    auto& foot = AddBox("foot", {0, 0, 0});
    foot.transform().SetParent(&root.transform(), false);
    foot.transform().SetLocalPosition({0, -1, 0});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    // A collider on a child belongs to the body above it as soon as that body is added, without a
    // step.
    EXPECT_EQ(foot.attachedRigidbody(), &body);
    world.StepSeconds(3.0);
    // The foot rests on the floor, the root one unit above it.
    EXPECT_NEAR(root.transform().position().y, 1.5f, 0.05f);
    EXPECT_NEAR(foot.transform().position().y, 0.5f, 0.05f);
    const auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &foot);
    // The hit names the child's collider but the body of the root.
    EXPECT_EQ(hit->rigidbody(), &body);
}

TEST_F(RigidbodyTest, ANonConvexMeshIsLeftOutOfAMovingBodyWithAWarning) {
    AddFloor();
    auto& mesh = AddMesh("mesh", {0, 3, 0}, Cube());
    Rigidbody& body = mesh.gameObject().AddComponent<Rigidbody>();
    world.StepSeconds(2.0);
    EXPECT_LT(body.position().y, -3.0f);  // nothing held it
    // The warning must come exactly once, although the world has taken many steps with this
    // collider.
    EXPECT_EQ(log.Count("The MeshCollider on 'mesh' is not convex, so the moving Rigidbody on "
                        "'mesh' leaves it out; make the collider convex or the body kinematic"),
              1);
}

TEST_F(RigidbodyTest, WithoutItsBodyAColliderStaysWhereItWas) {
    Rigidbody& body = AddFallingBox("body", {0, 5, 0});
    world.StepSeconds(0.5);
    engine::DestroyImmediate(body);
    // The object is the only root so far, which makes it root(0). The body reference is dead after
    // its destruction, so the position is read from the transform.
    const Vector3 stoppedAt = world.root(0).transform().position();
    world.StepSeconds(1.0);
    EXPECT_EQ(world.root(0).transform().position(), stoppedAt);
    // Now a static obstacle for others.
    Rigidbody& faller = AddFallingBox("faller", stoppedAt + Vector3{0, 3, 0});
    world.StepSeconds(3.0);
    // Both are unit boxes, so the one on top rests with its centre one unit above the other.
    EXPECT_NEAR(faller.position().y, stoppedAt.y + 1.0f, 0.05f);
}

TEST_F(RigidbodyTest, CopiesOfALiveBodyMoveOnTheirOwn) {
    Rigidbody& original = AddFallingBox("original", {0, 0, 0});
    original.SetMass(3);
    original.SetIsKinematic(true);
    GameObject& copy = engine::Instantiate(original.gameObject());
    Rigidbody& copied = *copy.GetComponent<Rigidbody>();
    EXPECT_EQ(copied.mass(), 3.0f);
    // Only the copy is released. If the two shared any state, the original would start to fall as
    // well.
    copied.SetIsKinematic(false);
    world.StepSeconds(0.5);
    EXPECT_EQ(original.position(), Vector3::zero());
    EXPECT_LT(copied.position().y, -0.5f);
}

TEST_F(RigidbodyTest, GravityIsASettingOfThePhysics) {
    Physics::SetGravity({0, 2, 0});
    Rigidbody& body = AddFallingBox("body", {0, 0, 0});
    world.StepSeconds(1.0);
    // Gravity of 2 upwards for one second gives a speed of 2 and about one unit of travel.
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-3f);
    EXPECT_GT(body.position().y, 0.9f);
}

TEST_F(RigidbodyTest, BadBodySettingsAreRefused) {
    Rigidbody& body = AddFallingBox("body", {0, 0, 0});
    EXPECT_THROW(body.SetMass(0), std::invalid_argument);
    EXPECT_THROW(body.SetMass(-1), std::invalid_argument);
    EXPECT_THROW(body.SetDrag(-1), std::invalid_argument);
    EXPECT_THROW(body.SetVelocity({NAN, 0, 0}), std::invalid_argument);
    EXPECT_THROW(body.AddForce({0, INFINITY, 0}), std::invalid_argument);
    // A refused value leaves the old one in place: the mass is still the initial 1.
    EXPECT_EQ(body.mass(), 1.0f);
}

TEST_F(RigidbodyTest, ASecondWorldAfterTheFirstStartsAfresh) {
    {
        engine::World other;
        GameObject& object = other.CreateObject("body");
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<Rigidbody>();
        other.StepFrames(10);
        EXPECT_LT(object.transform().position().y, 0.0f);
    }
    engine::World again;
    // The first world ended with its scope, and its body must not be left behind for queries in
    // the next one.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    GameObject& object = again.CreateObject("body");
    object.AddComponent<engine::BoxCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    again.StepFrames(10);
    EXPECT_LT(body.position().y, 0.0f);
    // Ten steps drop the box by only a fraction of a unit, so it is still below the ray's start.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

}  // namespace
