/*
 * Checks that the Plate component keeps a copy of the selected plate inside a separate container
 * node. Selections are written to the user profile, the plate reacts to the change event, and the
 * replaced copy goes at the end of the frame. Each test therefore steps the world between a write
 * and the check of the names.
 */
#include <gtest/gtest.h>

#include "game/Plate.h"
#include "tests/game/KitchenFixture.h"

namespace {

using kitchen_test::KitchenTest;
using Names = std::vector<std::string>;

class PlateTest : public KitchenTest {
protected:
    // Members are initialised before this body runs, so the plate object already exists. The
    // container is handed over inside the setup callback, as the plate builds into it.
    PlateTest() {
        engine::Transform& containerNode = plateObject.CreateChild("container").transform();
        container = containerNode;
        plate = plateObject.AddComponentWith<Plate>(
            [&](Plate& p) { p.plateContainer = containerNode; });
    }

    engine::GameObject& plateObject = world.CreateObject("Plate");
    engine::Ref<engine::Transform> container;
    engine::Ref<Plate> plate;
};

TEST_F(PlateTest, ShowsTheSelectedPlateInItsContainer) {
    EXPECT_EQ(ChildNames(*container), Names{"plate 1"});
    EXPECT_EQ(plateObject.transform().childCount(), 1);  // only the container
}

TEST_F(PlateTest, FollowsTheSelectionAlsoWhileHidden) {
    // The change handler has to keep working on an inactive object, or the plate would show an
    // outdated choice when it reappears.
    plateObject.SetActive(false);  // the level flow hides the plate until serving
    user.SetPlate(PlateType::Plate2);
    user.SetPan(PanType::Pan2);
    world.Step();
    EXPECT_EQ(ChildNames(*container), Names{"plate 2"});
    user.UnlockPlate(PlateType::Plate1);  // selects plate 1, then unlocks it
    world.Step();
    EXPECT_EQ(ChildNames(*container), Names{"plate 1"});
}

TEST_F(PlateTest, WritingTheSameSelectionRebuildsItAndOtherKindsDoNot) {
    // The rebuilt copy has the same name, so only a reference to the old one shows whether it was
    // replaced.
    const engine::Ref<engine::GameObject> first = &container->GetChild(0).gameObject();
    user.SetPan(PanType::Pan2);
    user.SetJar(JarType::Jar2);
    world.Step();
    EXPECT_TRUE(first);
    user.SetPlate(PlateType::Plate1);  // the value it already has
    world.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(ChildNames(*container), Names{"plate 1"});
}

TEST_F(PlateTest, WithoutAContainerNothingIsBuilt) {
    engine::GameObject& bare = world.CreateObject("bare plate");
    bare.AddComponent<Plate>();
    user.SetPlate(PlateType::Plate2);
    world.Step();
    EXPECT_EQ(bare.transform().childCount(), 0);
    // The fixture's plate did follow the same write, which proves that the change was sent and the
    // bare plate simply built nothing.
    EXPECT_EQ(ChildNames(*container), Names{"plate 2"});
}

}  // namespace
