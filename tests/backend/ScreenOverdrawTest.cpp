#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/RandomGenerator.h"
#include "game/Pancake.h"
#include "game/PancakePart.h"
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

}  // namespace
