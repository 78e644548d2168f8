#include "screens/ServeWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/LevelScreensFixture.h"

namespace {

using screens_test::kDoneButton;
using screens_test::kKitchen;
using screens_test::WindowType;

using ServeWindowTest = screens_test::LevelScreensTest;

// The serve screen waits for the toppings: a tap on the kitchen hides its hint, the start of
// the toppings shows the hint again with Done, and Done gives the order and opens the result.
TEST_F(ServeWindowTest, DoneComesWithTheToppingsAndGivesTheOrder) {
    user.SetCurrentLevel(2);
    game->LoadLevel();
    ServeWindow* window = Open<ServeWindow>(WindowType::Serve);
    EXPECT_EQ(window->orderNumber->text, "ORDER 2");
    EXPECT_EQ(window->orderIcon->sprite->name, "Pancakes-pancake_2");

    Tap(kKitchen);
    EXPECT_FALSE(window->hint->activeSelf());
    Tap(kDoneButton);  // not there yet
    EXPECT_EQ(Stack(), (std::vector<int>{Id(WindowType::Serve)}));

    game->onStarAddToping.Raise();
    EXPECT_TRUE(window->hint->activeSelf());
    EXPECT_TRUE(window->doneButton->gameObject().activeSelf());

    metrics->calls.clear();
    Tap(kDoneButton);
    EXPECT_EQ(phases->CurrentStateName(), "give_order");
    world.Step();
    EXPECT_EQ(Stack(), (std::vector<int>{Id(WindowType::Result)}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"main/topping_finish", "main/level_finish"}));

    // Closed with its screen, the serve screen no longer listens to the level.
    game->onStarAddToping.Raise();
}

}  // namespace
