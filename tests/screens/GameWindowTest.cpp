/*
 * Drives the pour screen inside a whole level scene: a level is loaded, the screen is opened over
 * it, and taps and paint drops are played through the fixture. The cases check that the pickers
 * follow the pancake's colours, that choosing one recolours the jar, and that the next button
 * depends on the fill. Events are compared as ordered lists, so the order of reports is pinned
 * too. Changes to the level number or the pancake templates have to come before OpenPour, which
 * loads the level.
 */
#include "screens/GameWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/ColorPicker.h"
#include "screens/LevelScreensFixture.h"

namespace {

using screens_test::kKitchen;
using screens_test::kNextButton;
using screens_test::kPickerY;
using screens_test::WindowType;

class GameWindowTest : public screens_test::LevelScreensTest {
protected:
    // Loads the level and opens the pour screen with its pickers laid out in a row.
    GameWindow& OpenPour() {
        game->LoadLevel();
        GameWindow* window = Open<GameWindow>(WindowType::Game);
        // Picker i has its left edge at 100 + 250i and its bottom at 150 - 100 = 50. It is 200
        // units square, so its centre is the point PickerPoint(i) returns: (700, 150) for index 2.
        for (size_t i = 0; i < window->Colors().size(); ++i)
            window->Colors()[i]->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
                {100.0f + 250.0f * static_cast<float>(i), kPickerY - 100});
        return *window;
    }

    static engine::Vector2 PickerPoint(size_t index) {
        return {200.0f + 250.0f * static_cast<float>(index), kPickerY};
    }

    // Which pickers show as selected, checking that each shows exactly one background and
    // that only the selected one wears the tick and is lifted.
    static std::vector<bool> Selected(const GameWindow& window) {
        std::vector<bool> selected;
        for (const auto& picker : window.Colors()) {
            // The checks are EXPECTs, so a failing picker still gets its entry and the result
            // keeps one flag per picker, in order.
            const bool on = picker->selectedBackground->gameObject().activeSelf();
            EXPECT_NE(on, picker->deselectedBackground->gameObject().activeSelf());
            EXPECT_EQ(on, picker->tick->gameObject().activeSelf());
            EXPECT_EQ(picker->face->anchoredPosition().y, on ? 10.0f : 0.0f);
            selected.push_back(on);
        }
        return selected;
    }

    engine::Color JarColor() const { return jar->fillMaterial->color; }
};

TEST_F(GameWindowTest, OnePickerPerColourInOrderTheFirstSelectedAndPouredAtOnce) {
    // Level 2 is the picture with red, green and blue parts, hence three pickers.
    user.SetCurrentLevel(2);
    GameWindow& window = OpenPour();
    const engine::Color expected[] = {engine::Color::red(), engine::Color::green(),
                                      engine::Color::blue()};
    ASSERT_EQ(window.Colors().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(window.Colors()[i]->Color(), expected[i]);
        EXPECT_EQ(window.Colors()[i]->colorBase->color, expected[i]);
        EXPECT_EQ(window.Colors()[i]->transform().parent(), window.colorsContainer.Get());
    }
    EXPECT_EQ(Selected(window), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(JarColor(), engine::Color::red());
    // The tick is white but on the palest batter, where it takes the dark colour.
    struct Case {
        engine::Color batter;
        engine::Color tick;
    };
    const Case ticks[] = {{{1, 0.953f, 0.839f}, engine::Color::black()},
                          {{1, 0.824f, 0.247f}, engine::Color::white()},
                          {engine::Color::red(), engine::Color::white()}};
    ColorPicker& first = *window.Colors()[0];
    for (const Case& c : ticks) {
        first.Initialize(c.batter);
        // The three batters all have red at 1, so the green channel printed here tells which case
        // failed.
        EXPECT_EQ(first.tick->color, c.tick) << c.batter.g;
    }
    EXPECT_EQ(window.patterImage->sprite->name, "Pancakes-pancake_2");
    EXPECT_EQ(window.level->text, "ORDER 2");
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"progress/progress_load_level_2", "main/pour_start"}));
}

TEST_F(GameWindowTest, TappingAPickerPoursItsColourAndTappingItAgainKeepsIt) {
    user.SetCurrentLevel(2);
    GameWindow& window = OpenPour();
    Tap(PickerPoint(2));
    EXPECT_EQ(Selected(window), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(JarColor(), engine::Color::blue());
    EXPECT_TRUE(window.hint->activeSelf());  // the press was on the UI

    // The jar is recoloured behind the screen's back, so blue afterwards proves that tapping the
    // already selected picker pours again.
    game->ChangeColor(engine::Color::yellow());
    Tap(PickerPoint(2));
    EXPECT_EQ(Selected(window), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(JarColor(), engine::Color::blue());

    Tap(kKitchen);
    EXPECT_FALSE(window.hint->activeSelf());
}

TEST_F(GameWindowTest, NextShowsOnlyAboveSeventyPercentFill) {
    struct Case {
        int budgetPerPart;  // two parts of 250 painted pixels each
        bool shown;
    };
    // 250 / 357 is 0.7003, just over the limit, and 250 / 358 is 0.698, just under it. A budget of
    // 250 means a full pour.
    const Case cases[] = {{357, true}, {358, false}, {250, true}};
    for (const Case& c : cases) {
        // The budgets are set on the template before OpenPour, since the loaded level takes them
        // from there.
        for (auto* part :
             pancakeTemplates[0]->GetComponentsInChildren<Assets::Scripts::PancakePart>(true))
            part->maxCorrectPixels = c.budgetPerPart;
        GameWindow& window = OpenPour();
        world.Step();
        EXPECT_FALSE(window.nextButton->gameObject().activeSelf()) << c.budgetPerPart;
        PaintEveryPart();
        EXPECT_EQ(window.nextButton->gameObject().activeSelf(), c.shown) << c.budgetPerPart;
        window.Close();
        world.Step();
    }
}

// Next opens the bake screen over the hidden pour screen; the pour is reported finished after
// the bake screen has reported its start.
TEST_F(GameWindowTest, NextOpensTheBakeScreenAndKeepsThePourScreenInTheStack) {
    GameWindow& window = OpenPour();
    PaintEveryPart();
    // Dropping the load and pour_start events leaves only what the tap on next sends.
    metrics->calls.clear();
    Tap(kNextButton);
    EXPECT_EQ(Stack(), (std::vector<int>{Id(WindowType::Game), Id(WindowType::Bake)}));
    EXPECT_FALSE(window.Active());
    EXPECT_EQ(Events(), (std::vector<std::string>{"main/bake_start", "main/pour_finish"}));
}

TEST_F(GameWindowTest, APancakeWithoutColoursGetsNoPickersAndLeavesTheJarAlone) {
    // This assignment destroys the old template, so the controller's list has to be pointed at the
    // replacement before the level loads.
    pancakeTemplates[0] = PancakeTemplate(1, {});
    game->pancakes = {*pancakeTemplates[0]->GetComponent<Pancake>()};
    // The jar gets its colour before the screen opens, so a pour made without any picker would
    // show up as a change.
    jar->ChangeColor(engine::Color::yellow());
    GameWindow& window = OpenPour();
    world.StepFrames(3);
    EXPECT_TRUE(window.Colors().empty());
    EXPECT_EQ(JarColor(), engine::Color::yellow());
    EXPECT_FALSE(window.nextButton->gameObject().activeSelf());
    EXPECT_EQ(Events().back(), "main/pour_start");
}

}  // namespace
