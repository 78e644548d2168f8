#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/RandomGenerator.h"
#include "game/Pancake.h"
#include "game/PancakePart.h"
#include "game/Plate.h"
#include "profile/UserData.h"
#include "tests/backend/OffscreenSceneFixture.h"

namespace {

using content_test::WindowType;

// A phone's fill rate is the frame's budget: no screen shades more than two and a half times
// its pixels, the kitchen under it included.
constexpr double kMostOverdraw = 2.5;
constexpr size_t kPouredDrops = 100;

class ScreenOverdrawTest : public content_test::OffscreenSceneTest {
protected:
    void SetUp() override {
        OffscreenSceneTest::SetUp();
        if (!renderer)
            return;
        renderer->SetDrawing(false);
        renderer->SetCountingFill(true);
    }

    // Each screen alone over the kitchen, as the player meets it.
    void CloseAll() {
        while (manager->OpenWindows().Count() > 0)
            if (auto* top = manager->OpenWindows().Peek().Get())
                manager->CloseWindow(*top);
        world.StepFrames(2);
    }

    // Batter poured over every part, as a pour leaves it.
    void Pour() {
        auto parts = controller->Pancake()->GetComponentsInChildren<Assets::Scripts::PancakePart>();
        ASSERT_FALSE(parts.empty());
        engine::RandomGenerator random(7);
        for (size_t i = 0; i < kPouredDrops; ++i)
            parts[i % parts.size()]->AddDrop({random.Value(), random.Value()},
                                             engine::Color(1, 0.8f, 0.3f));
        world.Step();
    }
};

TEST_F(ScreenOverdrawTest, NoScreenShadesTooManyPixels) {
    Build();
    std::vector<WindowType> screens = {WindowType::License};
    screens.insert(screens.end(), content_test::LevelScreens().begin(),
                   content_test::LevelScreens().end());
    for (WindowType screen : screens) {
        CloseAll();
        if (screen == WindowType::Game)
            controller->StartPourPhase();
        Open(screen, 120);
        if (screen == WindowType::Game)
            Pour();
        renderer->DrawFrame();
        const engine::backend::FillCounter& fill = renderer->fill();
        const std::string name(BaseModule::Tools::Name(screen));
        RecordProperty(name + "_overdraw", std::to_string(fill.overdraw()));
        EXPECT_LE(fill.overdraw(), kMostOverdraw)
            << name << " in " << fill.draws() << " draw calls";
    }
}

// The rims' patterns lie over the plate, so the plate served on is the budget's: the guide's
// daisy and stripes add pieces no plain plate has.
TEST_F(ScreenOverdrawTest, EveryPlateIsServedWithinTheBudget) {
    Build();
    controller->LoadLevel();
    Open(WindowType::Serve);
    controller->StartServingPhase();
    // The plate slides in and the copies pile up on it.
    world.StepFrames(180);
    const engine::Ref<Plate> served = engine::FindObjectOfType<Plate>();
    ASSERT_TRUE(served);
    for (PlateType plate : AllPlateTypes()) {
        UserData::Instance().SetPlate(plate);
        world.StepFrames(2);
        const std::string name = "plate " + std::to_string(static_cast<int>(plate));
        const engine::GameObject* look = content_test::FindNamed(served->gameObject(), name);
        ASSERT_TRUE(look && look->activeInHierarchy()) << name << " is not served";
        renderer->DrawFrame();
        EXPECT_LE(renderer->fill().overdraw(), kMostOverdraw) << name;
    }
}

}  // namespace
