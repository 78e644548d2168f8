#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "support/WorldFixture.h"

using engine::AnimationClip;
using engine::AnimationCurve;

namespace {

using Calls = std::vector<std::pair<std::string, int64_t>>;

// Jumps away from a looping clip from inside one of its events.
class Jumper : public engine::Behaviour {
public:
    Calls calls;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animation> animation;

    void Leave() {
        calls.emplace_back("Leave", engine::Time::frameCount());
        if (engine::Animator* a = animator.Get())
            a->Play("rest");
        if (engine::Animation* a = animation.Get())
            a->Play("wobble");
    }
    void Arrive() { calls.emplace_back("Arrive", engine::Time::frameCount()); }
};

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop,
                                    std::vector<engine::AnimationEvent> events) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->events = std::move(events);
    clip->curves.push_back(AnimationCurve{
        "", AnimationCurve::Property::LocalPosition, {{0, {0, 0, 0}}, {length, {10, 0, 0}}}});
    return clip;
}

int64_t FrameOf(const Calls& calls, const std::string& name) {
    for (const auto& [called, frame] : calls)
        if (called == name)
            return frame;
    return -1;
}

class AnimatorStateChangeTest : public testing_support::WorldTest {
protected:
    AnimatorStateChangeTest() {
        engine::AnimationEvents::Register<Jumper>("Leave", &Jumper::Leave);
        engine::AnimationEvents::Register<Jumper>("Arrive", &Jumper::Arrive);
        // 0.1 s frames: the event at 0.22 of the 0.25 s loop fires in the frame that wraps it.
        world.SetFrameStep(0.1);
        object = &world.CreateObject("spinner");
        jumper = &object->AddComponent<Jumper>();
    }

    engine::GameObject* object;
    Jumper* jumper;
};

// An event that moves the state machine elsewhere while the loop wraps must leave the new state
// at its start: its own events at time 0 fire in the next frame, not a loop length later.
TEST_F(AnimatorStateChangeTest, ALoopEventThatPlaysAnotherStateStartsItAtTimeZero) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"spin", Clip("spin", 0.25f, true, {{0.22f, "Leave"}})},
                          {"rest", Clip("rest", 1.0f, false, {{0.0f, "Arrive"}})}};
    auto& animator = object->AddComponentWith<engine::Animator>(
        [&](engine::Animator& a) { a.controller = controller; });
    jumper->animator = engine::Ref<engine::Animator>(animator);

    world.StepFrames(4);  // time 0, 0.1, 0.2, then 0.3 wraps past the event at 0.22
    ASSERT_EQ(FrameOf(jumper->calls, "Leave"), 4);
    EXPECT_EQ(animator.CurrentStateName(), "rest");
    EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);

    world.Step();
    EXPECT_EQ(FrameOf(jumper->calls, "Arrive"), 5);
}

// Code that adds the animator and then gives it its controller (as set-up code tends to)
// still starts in the default state, so transitions from that state work.
TEST_F(AnimatorStateChangeTest, AControllerGivenAfterCreationStartsInItsDefaultState) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"idle", nullptr}, {"rest", Clip("rest", 1.0f, false, {})}};
    controller->transitions = {{"idle", "rest", "go"}};
    auto& animator = object->AddComponent<engine::Animator>();
    animator.controller = controller;

    world.Step();
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    animator.SetTrigger("go");
    world.Step();
    EXPECT_EQ(animator.CurrentStateName(), "rest");
}

// The same for legacy clips: a loop event that restarts the clip starts it over at time 0.
TEST_F(AnimatorStateChangeTest, ALegacyLoopEventThatRestartsTheClipStartsItAtTimeZero) {
    auto wobble = Clip("wobble", 0.25f, true, {{0.0f, "Arrive"}, {0.22f, "Leave"}});
    auto& animation = object->AddComponentWith<engine::Animation>([&](engine::Animation& a) {
        a.clips = {wobble};
        a.clip = wobble;
    });
    jumper->animation = engine::Ref<engine::Animation>(animation);
    animation.Play("wobble");

    world.StepFrames(4);
    ASSERT_EQ(FrameOf(jumper->calls, "Leave"), 4);
    jumper->calls.clear();

    world.Step();  // the restarted clip stands at time 0
    EXPECT_EQ(FrameOf(jumper->calls, "Arrive"), 5);
    EXPECT_NEAR(object->transform().localPosition().x, 0.0f, 1e-4);
}

}  // namespace
