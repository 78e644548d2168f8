#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/presses/IColliderPressHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/DeselectButton.h"
#include "game/Topping.h"
#include "game/ToppingsController.h"
#include "tests/content/ToppingPhaseFixture.h"

namespace {

// Counts the presses that reach its object.
class PressProbe : public engine::Behaviour, public engine::IColliderPressHandler {
public:
    void OnColliderPress(const engine::RaycastHit&) override { ++presses; }
    int presses = 0;
};

struct ScreenSize {
    int width;
    int height;
};

// The topping phase on the serve screen, on phones from 9:16 to 9:21 and a 3:4 tablet.
class KitchenControlsTest : public content_test::ToppingPhaseTest,
                            public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { StartToppings(GetParam().width, GetParam().height); }

    // The middle of the control's collider as the camera shows it.
    static engine::Vector2 Middle(const engine::GameObject& control) {
        const engine::Vector3 middle = engine::Camera::main()->WorldToScreenPoint(
            control.GetComponent<engine::Collider>()->bounds().center);
        return {middle.x, middle.y};
    }

    // The UI drawn over a point of the screen, whether or not it takes taps.
    std::vector<std::string> DrawnAt(engine::Vector2 point) const {
        std::vector<std::string> found;
        for (const engine::Graphic* graphic : engine::FindObjectsOfType<engine::Graphic>()) {
            const auto* text = dynamic_cast<const engine::Text*>(graphic);
            if (!graphic->isActiveAndEnabled() || !graphic->canvas() ||
                graphic->drawColor().a <= 0.0f || (text && text->text.empty()))
                continue;
            const engine::Rect r = graphic->rectTransform().worldRect();
            if (point.x >= r.x && point.x <= r.xMax() && point.y >= r.y && point.y <= r.yMax())
                found.push_back(graphic->gameObject().name());
        }
        return found;
    }

    // A finger's tap at the middle of the control.
    void TapMiddle(const engine::GameObject& control) {
        Hold(OnScreen(control.GetComponent<engine::Collider>()->bounds().center), 1);
    }
};

// With the topping hint up, no UI is drawn over the middle of a dispenser or of the place its
// deselect pad shows.
TEST_P(KitchenControlsTest, NoUiIsDrawnOverAToppingControl) {
    for (const engine::Ref<Topping>& topping : toppings->toppings)
        for (const engine::GameObject* control :
             {&topping->gameObject(), topping->deselectButton.Get()})
            EXPECT_EQ(DrawnAt(Middle(*control)), std::vector<std::string>{}) << control->name();
}

// A tap on the middle of each dispenser, and on its deselect pad while it is out, reaches it:
// nothing on the screen lies over them.
TEST_P(KitchenControlsTest, ATapOnTheMiddleOfEachToppingControlReachesIt) {
    for (const engine::Ref<Topping>& ref : toppings->toppings) {
        Topping& topping = *ref;
        auto& probe = topping.gameObject().AddComponent<PressProbe>();
        TapMiddle(topping.gameObject());
        EXPECT_EQ(probe.presses, 1) << topping.gameObject().name();
        engine::Destroy(probe);
        // Out at the working pose, with its pad shown at home.
        toppings->OnToppingClick(topping);
        world.StepFrames(60);
        // The pad hides itself as it takes the press, so the press shows by what it does.
        TapMiddle(*topping.deselectButton);
        EXPECT_FALSE(topping.Selected()) << topping.deselectButton->name();
        world.StepFrames(60);
    }
}

// The pan that serving slid aside lies wholly outside the screen, however wide it is.
TEST_P(KitchenControlsTest, ThePanSlidAsideIsOutOfView) {
    const engine::Camera& camera = *engine::Camera::main();
    int parts = 0;
    for (const engine::MeshRenderer* renderer : engine::FindObjectsOfType<engine::MeshRenderer>()) {
        bool inPan = false;
        for (const engine::Transform* t = &renderer->transform(); t && !inPan; t = t->parent())
            inPan = t->gameObject().name() == "PanRig";
        if (!inPan)
            continue;
        ++parts;
        // The box's corners as the camera shows them bound what the part covers.
        const engine::Bounds box = renderer->bounds();
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 at = camera.WorldToScreenPoint(
                {(corner & 1) ? box.max().x : box.min().x, (corner & 2) ? box.max().y : box.min().y,
                 (corner & 4) ? box.max().z : box.min().z});
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y);
        }
        const bool inView = right > 0 && left < engine::Screen::width() && top > 0 &&
                            bottom < engine::Screen::height();
        EXPECT_FALSE(inView) << renderer->gameObject().name() << " spans x " << left << ".."
                             << right;
    }
    EXPECT_GT(parts, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, KitchenControlsTest,
                         testing::Values(ScreenSize{1080, 1920}, ScreenSize{1080, 2340},
                                         ScreenSize{1080, 2400}, ScreenSize{1080, 2520},
                                         ScreenSize{1536, 2048}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
