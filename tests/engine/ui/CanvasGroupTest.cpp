/*
 * Checks how nested canvas groups combine into the opacity, interaction and raycast answers for an
 * object below them. The answer comes from the enabled groups on the way up: alphas multiply, and
 * one closed group closes the result. A group that ignores its parents ends the climb.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;

// The order of the fields matters, as the cases fill them by position.
struct Settings {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool ignoreParentGroups;
};

// The two groups' settings, followed by what the leaf object should see.
struct GroupCase {
    const char* label;
    Settings outer;
    Settings inner;
    float alpha;
    bool interaction;
    bool raycasts;
};

TEST(CanvasGroupTest, GroupsCombineUpToOneThatIgnoresItsParents) {
    // Two alphas of 0.5 give 0.25. When the inner group ignores its parents, its 0.8 stands alone
    // and is not halved to 0.4, and the outer group's locks drop out as well.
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
        // Only outer and inner get a group. The queries on leaf must therefore start at an object
        // without one and pass over middle on the way up.
        GameObject& outer = world.CreateObject("outer");
        GameObject& middle = outer.CreateChild("middle");
        GameObject& inner = middle.CreateChild("inner");
        GameObject& leaf = inner.CreateChild("leaf");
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
        // The inner group lies below middle, so only the outer alpha counts here.
        EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(middle), c.outer.alpha) << c.label;

        // Inactive groups do not count.
        inner.GetComponent<CanvasGroup>()->SetEnabled(false);
        outer.GetComponent<CanvasGroup>()->SetEnabled(false);
        // With both groups disabled the leaf gets the open defaults, even where the inner one had
        // ignored its parents.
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
    // NaN has no place in an ordering, so it cannot be clamped to an end of the range. It is
    // refused, and the check after it shows that the earlier 0 stays.
    EXPECT_THROW(group.SetAlpha(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_EQ(group.alpha(), 0);
}

}  // namespace
