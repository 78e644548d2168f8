#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "allocations/AllocationCounter.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/render/IGraphicsDevice.h"
#include "support/EnvironmentVariable.h"
#include "tests/content/ContentSceneFixture.h"

namespace {

using content_test::WindowType;
using testing_support::AllocationCounter;

constexpr int kSettleFrames = 360;

std::string Named(WindowType screen) {
    return std::to_string(static_cast<int>(screen));
}

// Each of a level's screens, opened and left alone until its animations have played: from then
// on a frame reuses what earlier frames made and allocates nothing.
class SteadyFrameAllocationTest : public content_test::ContentSceneTest {
protected:
    ~SteadyFrameAllocationTest() override {
        if (renderer)
            world.RemoveSystem(*renderer);
        renderer.reset();
        window.reset();
        engine::IGraphicsDevice::SetCurrent(nullptr);
    }

    // Draws every frame into an offscreen window; the count does not depend on its size.
    bool OpenWindow() {
        testing_support::EnvironmentVariable driver("SDL_VIDEODRIVER", "offscreen");
        engine::backend::WindowOptions options;
        options.title = "allocation test";
        options.width = 180;
        options.height = 320;
        options.hidden = true;
        options.resizable = false;
        options.vsync = false;
        auto opened = engine::backend::SdlWindow::Open(options);
        if (!opened.window)
            return false;
        window = std::move(opened.window);
        engine::Screen::SetResolution(180, 320);
        auto made = engine::backend::GlRenderer::Open(world, *window);
        if (!made.renderer)
            return false;
        renderer = std::move(made.renderer);
        world.AddSystem(*renderer);
        return true;
    }

    // Allocations in `frames` steady frames of each screen.
    void ExpectNoneOn(int frames) {
        for (WindowType screen : content_test::LevelScreens()) {
            Open(screen, kSettleFrames);
            const uint64_t before = AllocationCounter::Count();
            world.StepFrames(frames);
            EXPECT_EQ(AllocationCounter::Count() - before, 0u) << "screen " << Named(screen);
        }
    }

    std::unique_ptr<engine::backend::SdlWindow> window;
    std::unique_ptr<engine::backend::GlRenderer> renderer;
};

TEST_F(SteadyFrameAllocationTest, HeadlessFramesAllocateNothing) {
    Build();
    ExpectNoneOn(600);
}

}  // namespace
