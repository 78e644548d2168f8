/*
 * Simulated taps and drags on a canvas element check when UIClickHandler raises onClick, who hears
 * it, and what an instantiated copy takes along.
 */
#include "base/ui/UIClickHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using BaseModule::Tools::UI::UIClickHandler;

class UIClickHandlerTest : public ui_test::UiTest {};

TEST_F(UIClickHandlerTest, AClickOnTheElementReachesEveryListener) {
    engine::GameObject& link = Element("Link", {100, 100, 300, 60});
    auto& handler = link.AddComponent<UIClickHandler>();
    int first = 0;
    int second = 0;
    engine::Subscription a = handler.onClick.Subscribe([&] { ++first; });
    engine::Subscription b = handler.onClick.Subscribe([&] { ++second; });
    world.Step();

    Tap({150, 130});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Neither gesture may count: one tap misses the element, and the other press starts on it but
    // is released at (800, 900), so first stays at 1.
    Tap({600, 600});  // beside it
    MouseDown({150, 130});
    world.Step();
    MouseMove({800, 900});  // dragged away before the release
    world.Step();
    MouseUp({800, 900});
    world.Step();
    EXPECT_EQ(first, 1);

    // A copy starts without the original's listeners.
    auto& copy = engine::Instantiate(handler, &canvasObject->transform());
    copy.onClick.Raise();
    EXPECT_EQ(first, 1);
}

}  // namespace
