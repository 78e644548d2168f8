/*
 * Checks how canvas groups combine along a chain of parents and how an animation clip drives one.
 * The table test puts groups on two of four nested objects and asks the static queries from below
 * them, then disables both groups and asks again. The remaining tests cover the limits of SetAlpha
 * and step a world frame by frame, following a fade from the clip through the group into the image
 * beneath it.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "support/WorldFixture.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;

struct Settings {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool ignoreParentGroups;
};

// The last three fields are the answers expected at the leaf, which lies under both groups.
struct GroupCase {
    const char* label;
    Settings outer;
    Settings inner;
    float alpha;
    bool interaction;
    bool raycasts;
};

TEST(CanvasGroupTest, GroupsCombineUpToOneThatIgnoresItsParents) {
    // Two alphas of 0.5 give the leaf 0.5 * 0.5 = 0.25. Where inner ignores its parents, outer's
    // 0.5 and both of its false flags drop out, and the leaf gets inner's own 0.8, true and true.
    const GroupCase cases[] = {
        {"both open", {1, true, true, false}, {1, true, true, false}, 1, true, true},
        {"alphas multiply",
         {0.5f, true, true, false},
         {0.5f, true, true, false},
         0.25f,
         true,
         true},
        {"outer locks", {1, false, true, false}, {1, true, true, false}, 1, false, true},
        {"outer lets hits through",
         {1, true, false, false},
         {1, true, true, false},
         1,
         true,
         false},
        {"inner ignores the outer",
         {0.5f, false, false, false},
         {0.8f, true, true, true},
         0.8f,
         true,
         true},
        {"inner locks itself", {1, true, true, false}, {1, false, false, true}, 1, false, false},
    };
    for (const GroupCase& c : cases) {
        testing_support::LogCapture log;
        engine::World world;
        GameObject& outer = world.CreateObject("outer");
        GameObject& middle = outer.CreateChild("middle");
        GameObject& inner = middle.CreateChild("inner");
        GameObject& leaf = inner.CreateChild("leaf");
        // Middle and leaf get no group, so a query has to climb past objects without one.
        for (auto [object, s] : {std::pair{&outer, c.outer}, std::pair{&inner, c.inner}}) {
            auto& group = object->AddComponent<CanvasGroup>();
            group.SetAlpha(s.alpha);
            group.interactable = s.interactable;
            group.blocksRaycasts = s.blocksRaycasts;
            group.ignoreParentGroups = s.ignoreParentGroups;
        }
        EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(leaf), c.alpha) << c.label;
        EXPECT_EQ(CanvasGroup::AllowsInteraction(leaf), c.interaction) << c.label;
        EXPECT_EQ(CanvasGroup::AllowsRaycasts(leaf), c.raycasts) << c.label;
        // Middle lies above inner, so only outer's alpha may count here.
        EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(middle), c.outer.alpha) << c.label;

        // Inactive groups do not count.
        inner.GetComponent<CanvasGroup>()->SetEnabled(false);
        outer.GetComponent<CanvasGroup>()->SetEnabled(false);
        EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(leaf), 1) << c.label;
        EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf)) << c.label;
    }
}

TEST(CanvasGroupTest, AlphaIsClampedAndMustBeANumber) {
    testing_support::LogCapture log;
    engine::World world;
    auto& group = world.CreateObject("g").AddComponent<CanvasGroup>();
    group.SetAlpha(2);
    EXPECT_EQ(group.alpha(), 1);
    group.SetAlpha(-1);
    EXPECT_EQ(group.alpha(), 0);
    // NaN is refused rather than clamped, and the alpha keeps the 0 of the call before.
    EXPECT_THROW(group.SetAlpha(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_EQ(group.alpha(), 0);
}

class CanvasGroupFadeTest : public testing_support::WorldTest {};

// A clip fades a group, and everything drawn under it, over game time: a step at a time, not
// all at once, and an object without a group takes the curve as nothing.
TEST_F(CanvasGroupFadeTest, AClipFadesTheGroupAndWhatItHoldsStepByStep) {
    GameObject& panel = world.CreateObject("panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& image = panel.CreateChild("face").AddComponent<engine::Image>();
    panel.CreateChild("plain");
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "FadeIn";
    clip->length = 0.5f;
    // The empty path names the panel that carries the Animation; "plain" names its child, which
    // has no group.
    for (const char* path : {"", "plain"})
        clip->curves.push_back(
            {path, engine::AnimationCurve::Property::Alpha, {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}}});
    panel.AddComponentWith<engine::Animation>([&](engine::Animation& a) {
        a.clips = {clip};
        a.clip = clip;
        a.playAutomatically = true;
    });
    // Frames add up from step to step: after 1 + 6 frames the clip is at 6/60 = 0.1 s of its 0.5
    // s, so alpha is 0.2; after 15 more it is at 0.35 s, so 0.7. The last 30 frames run past the
    // end and must hold 1.
    struct Step {
        int frames;
        float alpha;
    };
    // At 60 frames a second the first frame plays the clip's start.
    for (Step step :
         {Step{1, 0.0f}, Step{6, 0.2f}, Step{15, 0.7f}, Step{9, 1.0f}, Step{30, 1.0f}}) {
        world.StepFrames(step.frames);
        EXPECT_NEAR(group.alpha(), step.alpha, 1e-3f) << step.frames;
        EXPECT_NEAR(image.drawColor().a, step.alpha, 1e-3f) << step.frames;
    }
    // The curve aimed at the object without a group must not log anything either.
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
