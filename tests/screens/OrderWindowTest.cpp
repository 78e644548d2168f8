#include "screens/OrderWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/LevelScreensFixture.h"

namespace {

using screens_test::kKitchen;
using screens_test::kStoreButton;
using screens_test::WindowType;

class OrderWindowTest : public screens_test::LevelScreensTest {
protected:
    // Jars 1 and 2 and plates 1 and 2 are unlocked, the others locked unless told otherwise.
    void SetLocks(bool jarsLocked, bool platesLocked) {
        // One list each: begin and end of two temporaries would span two different lists.
        const auto allJars = AllJarTypes();
        const auto allPlates = AllPlateTypes();
        std::vector<JarType> jars(allJars.begin(), allJars.end());
        std::vector<PlateType> plates(allPlates.begin(), allPlates.end());
        if (jarsLocked)
            jars.resize(2);
        if (platesLocked)
            plates.resize(2);
        user.SetUnlockedJars(jars);
        user.SetUnlockedPlates(plates);
    }

    bool Badge() { return Opened<OrderWindow>(WindowType::Order)->storeAttention->activeSelf(); }
};

TEST_F(OrderWindowTest, ShowingLoadsTheLevelThenShowsItsPictureAndNumber) {
    user.SetCurrentLevel(2);
    OrderWindow* window = Open<OrderWindow>(WindowType::Order);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(game->Pancake(), nullptr);
    EXPECT_EQ(game->Pancake()->type, Pancake::Type::Pizza);
    ASSERT_TRUE(window->orderIcon->sprite);
    EXPECT_EQ(window->orderIcon->sprite->name, "Pancakes-pancake_2");
    EXPECT_EQ(window->orderNumber->text, "ORDER 2");
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"progress/progress_load_level_2", "main/level_start"}));
}

// A press that lands on the UI (the store button) starts nothing and opens the store, which
// hides the hint and the top band until it closes; the first touch on the kitchen starts the
// pour and hands over to the pour screen.
TEST_F(OrderWindowTest, OnlyAPressOutsideTheUiStartsTheLevel) {
    OrderWindow* window = Open<OrderWindow>(WindowType::Order);
    Tap(kStoreButton);
    EXPECT_EQ(Stack(), (std::vector<int>{Id(WindowType::Order), Id(WindowType::Store)}));
    // The kitchen's hint and the order's coins and store button wait under the store.
    EXPECT_FALSE(window->hint->activeSelf());
    EXPECT_FALSE(window->topBand->activeSelf());
    EXPECT_EQ(phases->CurrentStateName(), "idle");
    Opened(WindowType::Store)->Close();
    world.Step();
    EXPECT_TRUE(window->hint->activeSelf());
    EXPECT_TRUE(window->topBand->activeSelf());
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"progress/progress_load_level_1", "main/level_start"}));

    TouchTap(kKitchen);
    world.Step();
    EXPECT_EQ(phases->CurrentStateName(), "pour");
    EXPECT_EQ(Stack(), (std::vector<int>{Id(WindowType::Game)}));
    EXPECT_EQ(Events().back(), "main/pour_start");
}

TEST_F(OrderWindowTest, TheStoreBadgeShowsWhenALockedJarOrPlateIsAffordable) {
    struct Case {
        const char* name;
        bool jarsLocked;
        bool platesLocked;
        int coins;
        bool badge;
    };
    const Case cases[] = {
        {"a jar at exactly its price", true, false, 300, true},
        {"a jar one coin short", true, false, 299, false},
        {"a plate at exactly its price", false, true, 200, true},
        {"a plate one coin short", false, true, 199, false},
        {"a plate affordable, a jar not", true, true, 250, true},
        {"nothing locked", false, false, 100000, false},
    };
    for (const Case& c : cases) {
        SetLocks(c.jarsLocked, c.platesLocked);
        user.SetCoins(c.coins);
        OrderWindow* window = Open<OrderWindow>(WindowType::Order);
        EXPECT_EQ(window->CanBuyAnyItem(), c.badge) << c.name;
        EXPECT_EQ(Badge(), c.badge) << c.name;
        window->Close();
        world.Step();
    }
}

// While the order screen is open (the store above it), coins and unlocks re-evaluate the badge.
TEST_F(OrderWindowTest, TheBadgeFollowsCoinsAndUnlocksAtOnce) {
    SetLocks(true, false);
    user.SetCoins(299);
    Open(WindowType::Order);
    Open(WindowType::Store);
    EXPECT_FALSE(Badge());
    user.SetCoins(300);
    EXPECT_TRUE(Badge());
    for (JarType jar : AllJarTypes())
        user.UnlockJar(jar);
    EXPECT_FALSE(Badge());
}

}  // namespace
