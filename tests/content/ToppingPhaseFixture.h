#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "game/ToppingsController.h"
#include "tests/content/ContentSceneFixture.h"

namespace content_test {

// The game's scene on the serve screen once the toppings have come, on a screen of the given
// size.
class ToppingPhaseTest : public ContentSceneTest {
protected:
    void StartToppings(int width, int height) {
        engine::Screen::SetResolution(width, height);
        Build();
        controller->LoadLevel();
        ASSERT_TRUE(Open(WindowType::Serve));
        controller->StartServingPhase();
        // The plate slides in, the copies pile up and the toppings come.
        world.StepFrames(180);
        toppings = controller->toppingsController;
        ASSERT_TRUE(toppings && toppings->gameObject().activeInHierarchy());
    }

    // Where the camera shows a point of the kitchen, as "x y" in screen pixels.
    static std::string OnScreen(engine::Vector3 point) {
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(point);
        return engine::Format("{0} {1}", at.x, at.y);
    }

    engine::Ref<ToppingsController> toppings;
};

}  // namespace content_test
