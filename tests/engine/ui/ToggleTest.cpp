/*
 * Drives toggles, toggle groups and a button's tint through simulated taps and direct calls.
 * MakeToggle builds a toggle with a check mark and logs its change events under its name, so a
 * test can compare the on state, the visible mark and the reported changes. The group tests depend
 * on order: a group switches its first member on only when the world steps, and later actions
 * build on the state left by earlier ones.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Selectable;
using engine::Toggle;
using engine::ToggleGroup;
using ui_test::UiTest;

class ToggleTest : public UiTest {
protected:
    // A toggle with a check mark, laid out in a row from the left at `x`.
    Toggle& MakeToggle(const char* name, float x, GameObject* parent = nullptr) {
        // With no parent, or one at the origin, the toggle's centre is at (x + 50, 150), which is
        // where the tests tap: 150, 350 and 550 for toggles at 100, 300 and 500.
        GameObject& object = Element(name, {x, 100, 100, 100}, parent);
        GameObject& check = Element("check", {25, 25, 50, 50}, &object);
        // The mark covers the centre of the toggle, so it is taken out of raycasts to let taps
        // land on the toggle's own image.
        check.GetComponent<engine::Image>()->raycastTarget = false;
        Toggle& toggle = object.AddComponentWith<Toggle>(
            [&](Toggle& t) { t.graphic = check.GetComponent<engine::Image>(); });
        // The handler keeps this reference, which stays valid because std::map does not move its
        // values when other names are added. Two toggles of the same name would share one log.
        auto& log = changes[name];
        subscriptions.push_back(
            toggle.onValueChanged.Subscribe([&log](bool on) { log.push_back(on); }));
        return toggle;
    }

    bool CheckShown(const Toggle& toggle) const { return toggle.graphic->enabled(); }

    std::map<std::string, std::vector<bool>> changes;
    // Declared after changes, so the subscriptions are destroyed before the logs their handlers
    // write to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(ToggleTest, AClickFlipsTheToggleAndReportsIt) {
    Toggle& toggle = MakeToggle("t", 100);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(CheckShown(toggle));
    Tap({150, 150});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(CheckShown(toggle));
    Tap({150, 150});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(changes["t"], (std::vector<bool>{true, false}));

    // Updates the mark but adds nothing to the log, which still holds two entries below.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(CheckShown(toggle));
    toggle.SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes["t"].size(), 2u);

    toggle.interactable = false;
    Tap({150, 150});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(changes["t"].size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    // The row has no image, so it takes no hits itself and only carries the group.
    GameObject& row = Element("row", {0, 0, 1080, 400}, nullptr, false);
    ToggleGroup& group = row.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", 100, &row);
    Toggle& b = MakeToggle("b", 300, &row);
    Toggle& c = MakeToggle("c", 500, &row);
    for (Toggle* t : {&a, &b, &c})
        t->SetGroup(&group);
    world.Step();  // the group starts and switches its first member on
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&a}));

    struct Step {
        const char* action;
        std::vector<bool> expected;  // a, b, c
    };
    // The steps run in order on the same three toggles, so each expected row depends on the ones
    // before it.
    const std::vector<Step> steps = {
        {"click b", {false, true, false}},
        {"click b again: the last one stays on", {false, true, false}},
        {"switch c on in code", {false, false, true}},
        {"switch c off in code: refused", {false, false, true}},
        {"allow switching off, click c", {false, false, false}},
        {"click a", {true, false, false}},
    };
    for (const Step& s : steps) {
        // The text is both the failure message and the selector for the branches below. A row
        // whose wording matches no branch would run no action and only compare the state.
        const std::string action = s.action;
        if (action == "click b" || action.starts_with("click b again"))
            Tap({350, 150});
        else if (action == "switch c on in code")
            c.SetIsOn(true);
        else if (action.starts_with("switch c off"))
            c.SetIsOn(false);
        else if (action.starts_with("allow")) {
            // Must be set before the tap: c is the only toggle on, and the group would otherwise
            // refuse to let it go off.
            group.allowSwitchOff = true;
            Tap({550, 150});
        } else if (action == "click a")
            Tap({150, 150});
        EXPECT_EQ((std::vector<bool>{a.isOn(), b.isOn(), c.isOn()}), s.expected) << s.action;
        EXPECT_EQ((std::vector<bool>{CheckShown(a), CheckShown(b), CheckShown(c)}), s.expected)
            << s.action;
    }
    // The first true comes from the group's start, the false from the click on b and the last true
    // from the final click. The refused attempts on b and c leave no entry in any log.
    EXPECT_EQ(changes["a"], (std::vector<bool>{true, false, true}));
    EXPECT_EQ(changes["b"], (std::vector<bool>{true, false}));
    EXPECT_EQ(changes["c"], (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, JoiningAGroupWhileOnTurnsTheOthersOff) {
    GameObject& row = Element("row", {0, 0, 1080, 400}, nullptr, false);
    ToggleGroup& group = row.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", 100, &row);
    a.SetGroup(&group);
    world.Step();
    Toggle& b = MakeToggle("b", 300, &row);
    // b is not a member yet, so a, switched on by the step above, stays on until b joins. The
    // newcomer then wins at once, without a step.
    b.SetIsOn(true);
    b.SetGroup(&group);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());

    // A member that is disabled has left the group until it is enabled again.
    b.SetEnabled(false);
    EXPECT_TRUE(group.toggles() == std::vector<Toggle*>{&a});
    a.SetIsOn(true);
    EXPECT_TRUE(b.isOn());  // not a member while disabled

    // b leaves the group before it is enabled, as it would otherwise join again and could not stay
    // on beside a.
    b.SetGroup(nullptr);
    b.SetEnabled(true);
    EXPECT_TRUE(a.isOn());
    EXPECT_TRUE(b.isOn());

    // Switches the last toggle off although allowSwitchOff is false, and leaves that flag as it
    // was.
    group.SetAllTogglesOff();
    EXPECT_FALSE(a.isOn());
    EXPECT_FALSE(group.allowSwitchOff);
    // b no longer belongs to the group, so the group rejects it.
    EXPECT_THROW(group.NotifyToggleOn(b), std::invalid_argument);
}

TEST_F(ToggleTest, CopiedTogglesJoinTheirCopiedGroup) {
    auto prefab = engine::CreateTemplate("pagination");
    prefab->AddComponent<engine::RectTransform>();
    ToggleGroup& group = prefab->AddComponent<ToggleGroup>();
    for (const char* name : {"dot 1", "dot 2"}) {
        GameObject& dot = prefab->CreateChild(name);
        dot.AddComponent<engine::RectTransform>();
        // Each toggle refers to the template's group, and copying has to redirect that reference.
        dot.AddComponent<Toggle>().SetGroup(&group);
    }
    GameObject& copy = engine::Instantiate(*prefab, &canvasObject->transform());
    auto& copiedGroup = *copy.GetComponent<ToggleGroup>();
    Toggle& first = *copy.child(0).GetComponent<Toggle>();
    Toggle& second = *copy.child(1).GetComponent<Toggle>();
    // The copy must point to the group copied with it and not to the template's, or the two would
    // share their members.
    EXPECT_EQ(first.group(), &copiedGroup);
    EXPECT_EQ(copiedGroup.toggles(), (std::vector<Toggle*>{&first, &second}));
    // Switching both on in turn shows that the copied group enforces a single choice, beyond just
    // listing its members.
    second.SetIsOn(true);
    first.SetIsOn(true);
    EXPECT_FALSE(second.isOn());
}

TEST_F(ToggleTest, SelectablesTintTheirGraphicByState) {
    GameObject& object = Element("button", {100, 100, 200, 200});
    auto& button = object.AddComponent<engine::Button>();
    auto& image = *object.GetComponent<engine::Image>();
    // Nobody assigned the target graphic: the button found the image on its own object.
    EXPECT_EQ(button.targetGraphic.Get(), &image);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(image.tint(), button.colors.normalColor);

    MouseDown({150, 150});
    world.Step();
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image.tint(), button.colors.pressedColor);
    MouseUp({150, 150});
    world.Step();
    EXPECT_EQ(image.tint(), button.colors.normalColor);

    button.interactable = false;
    world.Step();
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(image.tint(), button.colors.disabledColor);
    EXPECT_EQ(image.color, Color::white());  // the game's colour is left alone

    button.interactable = true;
    // The button's own flag is true again, so only the group on the canvas above it can be what
    // disables it here.
    canvasObject->AddComponent<engine::CanvasGroup>().interactable = false;
    world.Step();
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(image.tint(), button.colors.disabledColor);
}

}  // namespace
