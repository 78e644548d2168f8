/*
 * Checks a component that keeps its object at a fixed offset from a target. The offset is the
 * target's position minus the follower's, taken when the component is set up or given a new
 * target. In a frame the follower moves to the target's position minus that offset, leaving frozen
 * axes alone. The camera therefore has to be placed before the component is added, as Follower
 * does.
 */
#include "base/tools/CameraFollower.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "support/WorldFixture.h"

using BaseModule::Tools::Camera::CameraFollower;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

class CameraFollowerTest : public testing_support::WorldTest {
protected:
    CameraFollowerTest() {
        target = &world.CreateObject("target").transform();
        target->SetPosition({1.0f, 2.0f, 3.0f});
    }

    CameraFollower& Follower(Vector3 at, bool x = false, bool y = false, bool z = false) {
        GameObject& camera = world.CreateObject("camera");
        camera.transform().SetPosition(at);
        return camera.AddComponentWith<CameraFollower>([&](CameraFollower& f) {
            f.followTarget = *target;
            f.freezeX = x;
            f.freezeY = y;
            f.freezeZ = z;
        });
    }

    Transform* target;
};

struct FreezeCase {
    bool x, y, z;
    Vector3 expected;
};

// Builds names such as FreezeNone, FreezeY and FreezeXYZ. GoogleTest requires them to be unique,
// so two cases with the same axes would clash.
std::string FreezeCaseName(const testing::TestParamInfo<FreezeCase>& info) {
    std::string axes;
    if (info.param.x)
        axes += "X";
    if (info.param.y)
        axes += "Y";
    if (info.param.z)
        axes += "Z";
    return "Freeze" + (axes.empty() ? std::string("None") : axes);
}

class CameraFollowerFreezeTest : public CameraFollowerTest,
                                 public testing::WithParamInterface<FreezeCase> {};

TEST_P(CameraFollowerFreezeTest, FollowsTheTargetOnTheAxesNotFrozen) {
    const FreezeCase& c = GetParam();
    CameraFollower& follower = Follower({0.0f, 5.0f, -10.0f}, c.x, c.y, c.z);  // offset (1, -3, 13)
    target->SetPosition({11.0f, 22.0f, 33.0f});
    world.Step();
    EXPECT_EQ(follower.transform().position(), c.expected);
}

// Unfrozen, the result is (11, 22, 33) - (1, -3, 13) = (10, 25, 20). A frozen axis shows the
// camera's starting value instead: 0 for x, 5 for y, -10 for z.
INSTANTIATE_TEST_SUITE_P(Axes, CameraFollowerFreezeTest,
                         testing::Values(FreezeCase{false, false, false, {10.0f, 25.0f, 20.0f}},
                                         FreezeCase{false, true, false, {10.0f, 5.0f, 20.0f}},
                                         FreezeCase{true, false, false, {0.0f, 25.0f, 20.0f}},
                                         FreezeCase{false, false, true, {10.0f, 25.0f, -10.0f}},
                                         FreezeCase{true, true, true, {0.0f, 5.0f, -10.0f}}),
                         FreezeCaseName);

TEST_F(CameraFollowerTest, PausedFollowerStaysAndSnapsBackWhenResumed) {
    CameraFollower& follower = Follower({0.0f, 0.0f, 0.0f});
    follower.follow = false;
    target->SetPosition({5.0f, 5.0f, 5.0f});
    world.StepFrames(3);
    EXPECT_EQ(follower.transform().position(), Vector3::zero());
    // The offset (1, 2, 3) taken at creation outlives the pause, so the follower jumps to (5, 5,
    // 5) - (1, 2, 3) = (4, 3, 2) in the next frame.
    follower.follow = true;
    world.Step();
    EXPECT_EQ(follower.transform().position(), Vector3(4.0f, 3.0f, 2.0f));
}

TEST_F(CameraFollowerTest, FollowsWhereTheTargetEndsUpInTheFrame) {
    struct Mover : engine::Behaviour {
        void Update() override { transform().Translate({1.0f, 0.0f, 0.0f}); }
    };
    CameraFollower& follower = Follower({0.0f, 0.0f, 0.0f});
    target->gameObject().AddComponent<Mover>();  // updates after the follower was created
    world.StepFrames(2);
    // The target starts at x 1 and is at 3 after two frames; less the offset of 1, that gives 2. A
    // follower that read the target before Mover ran would be one step behind, at 1.
    EXPECT_EQ(follower.transform().position(), Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(CameraFollowerTest, WithoutATargetNothingMoves) {
    GameObject& camera = world.CreateObject("camera");
    camera.transform().SetPosition({1.0f, 1.0f, 1.0f});
    CameraFollower& follower = camera.AddComponent<CameraFollower>();
    world.Step();
    EXPECT_EQ(follower.transform().position(), Vector3(1.0f, 1.0f, 1.0f));

    CameraFollower& other = Follower({0.0f, 0.0f, 0.0f});
    engine::DestroyImmediate(target->gameObject());
    world.Step();
    EXPECT_FALSE(other.FollowTarget());
    EXPECT_EQ(other.transform().position(), Vector3::zero());
}

TEST_F(CameraFollowerTest, NewTargetKeepsTheFollowersCurrentPlaceRelativeToIt) {
    CameraFollower& follower = Follower({0.0f, 0.0f, 0.0f});
    Transform& other = world.CreateObject("other").transform();
    other.SetPosition({-5.0f, 0.0f, 0.0f});
    // The offset is taken anew as (-5, 0, 0), so the follower does not jump. The new target's step
    // to (-5, 1, 0) then moves it to (0, 1, 0), and the old target's move has no effect.
    follower.SetFollowTarget(other);
    EXPECT_EQ(follower.FollowTarget().Get(), &other);
    other.Translate({0.0f, 1.0f, 0.0f});
    target->Translate({100.0f, 0.0f, 0.0f});
    world.Step();
    EXPECT_EQ(follower.transform().position(), Vector3(0.0f, 1.0f, 0.0f));
}

TEST_F(CameraFollowerTest, CopyFollowsTheCopyOfItsTarget) {
    auto prefab = engine::CreateTemplate("rig");
    Transform& inner = prefab->CreateChild("inner").transform();
    inner.SetLocalPosition({0.0f, 0.0f, 10.0f});
    GameObject& cameraTemplate = prefab->CreateChild("camera");
    CameraFollower& original = cameraTemplate.AddComponent<CameraFollower>();
    // The reference points inside the template, and instantiating must redirect it to the matching
    // child of the copy; otherwise the rig's camera would follow the template.
    original.followTarget = inner;
    original.freezeY = true;

    GameObject& rig = engine::Instantiate(*prefab);
    auto* copy = rig.child(1).GetComponent<CameraFollower>();
    ASSERT_NE(copy, nullptr);
    Transform& copiedInner = rig.child(0).transform();
    EXPECT_EQ(copy->FollowTarget().Get(), &copiedInner);
    EXPECT_TRUE(copy->freezeY);
    // The copy's offset is (0, 0, 10), so an unfrozen follower would go to (3, 3, 3); the copied
    // freezeY holds y at 0.
    copiedInner.SetPosition({3.0f, 3.0f, 13.0f});
    world.Step();
    EXPECT_EQ(copy->transform().position(), Vector3(3.0f, 0.0f, 3.0f));
}

}  // namespace
