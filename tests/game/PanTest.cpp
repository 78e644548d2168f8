/*
 * Writes selections to the user profile and checks which copy the Pan component then shows under
 * its own object. A write raises the profile's change event, the pan builds the new copy inside
 * that call, and the old copy goes at the end of the frame. Tests therefore step the world before
 * they count on a single child.
 */
#include <gtest/gtest.h>

#include "game/Pan.h"
#include "tests/game/KitchenFixture.h"

namespace {

using kitchen_test::KitchenTest;
using Names = std::vector<std::string>;

class PanTest : public KitchenTest {
protected:
    engine::GameObject& panObject = world.CreateObject("Pan");
    // A Ref turns false once its target is destroyed, which the last test uses to see that the pan
    // is gone.
    engine::Ref<Pan> pan = panObject.AddComponent<Pan>();
};

TEST_F(PanTest, ShowsTheSelectedPanAsItsOnlyChild) {
    EXPECT_EQ(ChildNames(panObject.transform()), Names{"pan 1"});
}

TEST_F(PanTest, RebuildsAtOnceOnEveryPanWriteAndIgnoresOtherChanges) {
    user.SetPan(PanType::Pan2);
    // The new pan is there at once; the old one leaves at the end of the frame.
    EXPECT_EQ(ChildNames(panObject.transform()), (Names{"pan 1", "pan 2"}));
    world.Step();
    EXPECT_EQ(ChildNames(panObject.transform()), Names{"pan 2"});

    // Both copies are named "pan 2", so only this reference can tell a rebuilt copy from the one
    // it replaced.
    const engine::Ref<engine::GameObject> shown = &panObject.transform().GetChild(0).gameObject();
    user.SetPan(PanType::Pan2);  // the same value rebuilds too
    world.Step();
    EXPECT_EQ(ChildNames(panObject.transform()), Names{"pan 2"});
    EXPECT_FALSE(shown);

    const engine::Ref<engine::GameObject> current = &panObject.transform().GetChild(0).gameObject();
    user.SetPlate(PlateType::Plate2);
    user.SetJar(JarType::Jar2);
    user.SetCoins(10);
    world.Step();
    // Still set, so the three writes above did not replace the copy.
    EXPECT_TRUE(current);
}

TEST_F(PanTest, APanWithoutTemplateLeavesThePlaceEmpty) {
    user.SetPan(PanType::Pan6);
    world.Step();
    EXPECT_EQ(panObject.transform().childCount(), 0);
}

TEST_F(PanTest, ADestroyedPanNoLongerListens) {
    engine::Destroy(panObject);
    world.Step();
    ASSERT_FALSE(pan);
    user.SetPan(PanType::Pan2);  // must not touch the destroyed pan
    world.Step();
    EXPECT_FALSE(user.onChanged.HasSubscribers());
}

}  // namespace
