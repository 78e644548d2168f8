/*
 * Checks clip playback through Animator's state machine, AnimationCurve sampling and the legacy
 * Animation component. The main fixture puts a Receiver and an Animator on one object and advances
 * the world in 0.1 s frames; the Receiver records when events arrive while the object's x position
 * shows how far a clip has run. The legacy fixture adds an Animation to that same object, whose
 * Animator rests in a state without a clip. Expected frame numbers depend on the frame step and on
 * the entering frame counting as time 0.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "support/WorldFixture.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Vector3;

namespace {

// Counts the animation events it receives.
class Receiver : public engine::Behaviour {
public:
    // Each entry pairs the event name with the frame it arrived in, so a test can check order,
    // timing and repetition together.
    std::vector<std::pair<std::string, int64_t>> calls;
    void Pour() { calls.emplace_back("Pour", engine::Time::frameCount()); }
    void Done() { calls.emplace_back("Done", engine::Time::frameCount()); }
};

// The curve moves x from 0 to 10 over the clip's length, so with linear easing the position
// reveals the clip time: 0.2 s into a 0.5 s clip gives 10 * 0.2 / 0.5 = 4.
std::shared_ptr<AnimationClip> Clip(std::string name, float length,
                                    std::vector<engine::AnimationEvent> events = {},
                                    engine::Easing easing = engine::Easing::Linear) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->events = std::move(events);
    clip->curves.push_back(AnimationCurve{"",
                                          AnimationCurve::Property::LocalPosition,
                                          {{0, {0, 0, 0}, easing}, {length, {10, 0, 0}, easing}}});
    return clip;
}

class AnimatorTest : public testing_support::WorldTest {
protected:
    AnimatorTest() {
        engine::AnimationEvents::Register<Receiver>("Pour", &Receiver::Pour);
        engine::AnimationEvents::Register<Receiver>("Done", &Receiver::Done);
        world.SetFrameStep(0.1);
        auto controller = std::make_shared<engine::AnimatorController>();
        // The first state is the one the animator starts in. States with a null clip only wait and
        // leave the object's position alone.
        controller->states = {{"idle", nullptr},
                              {"pour", Clip("pour", 0.5f, {{0.0f, "Pour"}, {0.5f, "Done"}})},
                              {"after", nullptr},
                              {"loop", Clip("loop", 0.25f, {{0.1f, "Pour"}})}};
        // Picks "loop" by its place in the list above, so adding or reordering states means
        // changing this index.
        controller->states[3].clip->loop = true;
        // Each entry reads source, target, trigger. An empty trigger leaves the source when its
        // clip ends, and an empty source applies in whichever state the animator is.
        controller->transitions = {
            {"idle", "pour", "pour"}, {"pour", "after", ""}, {"", "loop", "spin"}};
        object = &world.CreateObject("kitchen");
        receiver = &object->AddComponent<Receiver>();
        animator = &object->AddComponentWith<engine::Animator>(
            [&](engine::Animator& a) { a.controller = controller; });
    }

    engine::GameObject* object;
    Receiver* receiver;
    engine::Animator* animator;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndWaitsForItsTrigger) {
    world.StepFrames(3);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(AnimatorTest, TriggerPlaysTheClipWithItsEventsThenLeavesOnItsEnd) {
    world.Step();
    animator->SetTrigger("pour");
    world.Step();  // frame 2: enters "pour" at time 0
    EXPECT_EQ(animator->CurrentStateName(), "pour");
    EXPECT_FALSE(animator->IsTriggerSet("pour"));
    world.StepFrames(2);  // time 0.2
    EXPECT_NEAR(object->transform().localPosition().x, 4.0f, 1e-4);
    world.StepFrames(3);  // time 0.5: the end
    // The state is entered in frame 2 at time 0, which fires "Pour" at once. Five more frames of
    // 0.1 s reach 0.5, so "Done" arrives in frame 7, even though the state is left in that same
    // frame.
    EXPECT_EQ(receiver->calls,
              (std::vector<std::pair<std::string, int64_t>>{{"Pour", 2}, {"Done", 7}}));
    EXPECT_NEAR(object->transform().localPosition().x, 10.0f, 1e-4);
    EXPECT_EQ(animator->CurrentStateName(), "after");
    world.StepFrames(3);
    EXPECT_EQ(receiver->calls.size(), 2u);
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesIt) {
    animator->Play("after");
    animator->SetTrigger("pour");  // nothing leaves "after" on "pour"
    world.StepFrames(2);
    EXPECT_EQ(animator->CurrentStateName(), "after");
    EXPECT_TRUE(animator->IsTriggerSet("pour"));
    // The trigger set earlier is still pending after the jump, so "idle" leaves for "pour" without
    // a second SetTrigger.
    animator->Play("idle");
    world.Step();
    EXPECT_EQ(animator->CurrentStateName(), "pour");
}

TEST_F(AnimatorTest, AnyStateTransitionAndLoopingClipRepeatEvents) {
    animator->SetTrigger("spin");
    // The first frame enters the loop at time 0 and the other ten bring it to 1.0 s. The event
    // falls at 0.1, 0.35, 0.6 and 0.85, hence four calls; the next would come at 1.1.
    world.StepFrames(11);  // 1.0 s into a 0.25 s loop with an event at 0.1
    EXPECT_EQ(animator->CurrentStateName(), "loop");
    EXPECT_EQ(receiver->calls.size(), 4u);
}

TEST_F(AnimatorTest, AnEventWithoutReceiverIsReported) {
    engine::AnimationEvents::Send(*object, "Nobody");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Animation event 'Nobody' has no receiver on 'kitchen'"));
}

TEST(AnimationCurveTest, SamplesBetweenAndBeyondItsKeys) {
    AnimationCurve curve{"",
                         AnimationCurve::Property::LocalPosition,
                         {{0, {0, 0, 0}, engine::Easing::EaseInOut},
                          {1, {2, 0, 0}, engine::Easing::Step},
                          {2, {4, 0, 0}}}};
    struct Case {
        float time;
        float x;
    };
    // A segment uses the easing of the key it starts from. At 0.25 the smooth curve gives 3 *
    // 0.0625 - 2 * 0.015625 = 0.15625, times the rise of 2 makes 0.3125. Step holds 2 until the
    // key at time 2, and times outside the keys take the nearest end value.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 1}, Case{0.25f, 0.3125f}, Case{1, 2},
                   Case{1.5f, 2}, Case{2, 4}, Case{3, 4}})
        EXPECT_NEAR(curve.Sample(c.time).x, c.x, 1e-5) << c.time;
}

class LegacyAnimationTest : public AnimatorTest {
protected:
    LegacyAnimationTest() {
        animation = &object->AddComponentWith<engine::Animation>([](engine::Animation& a) {
            a.clips = {Clip("Show", 0.2f), Clip("Hide", 0.3f, {{0.3f, "Done"}})};
        });
    }
    engine::Animation* animation;
};

TEST_F(LegacyAnimationTest, PlaysAClipByNameAndCallsItsEndOnce) {
    EXPECT_TRUE(animation->Play("Hide"));
    EXPECT_TRUE(animation->IsPlaying("Hide"));
    // The fourth frame reaches the clip's end, where the event fires and playback stops. The
    // further frames below make sure that the end is not reported again.
    world.StepFrames(4);  // 0, 0.1, 0.2, 0.3
    EXPECT_EQ(receiver->calls.size(), 1u);
    EXPECT_FALSE(animation->isPlaying());
    world.StepFrames(4);
    EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(LegacyAnimationTest, UnknownClipIsReportedAndNothingPlays) {
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Animation on 'kitchen' has no clip 'Missing'"));
}

TEST_F(LegacyAnimationTest, PlayingAnotherClipReplacesTheFirst) {
    animation->Play("Hide");
    world.Step();
    animation->Play("Show");
    // "Hide" would have passed its end event at 0.3 s within these frames had it kept running, so
    // the empty call list proves it was dropped. "Show" lasts 0.2 s and leaves the object at its
    // last key.
    world.StepFrames(5);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_NEAR(object->transform().localPosition().x, 10.0f, 1e-4);
}

}  // namespace
