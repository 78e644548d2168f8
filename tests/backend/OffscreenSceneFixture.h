#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/render/IGraphicsDevice.h"
#include "tests/content/ContentSceneFixture.h"
#include "tests/engine/backend/OffscreenFixture.h"

namespace content_test {

// The game's scene with a renderer on an offscreen window (SDL's offscreen driver, EGL on Mesa's
// software renderer), by default at the 720 x 1280 design size; skipped where there is none.
class OffscreenSceneTest : public ContentSceneTest {
protected:
    explicit OffscreenSceneTest(int width = 720, int height = 1280)
        : width_(width), height_(height) {}

    void SetUp() override {
        auto opened = backend_test::OpenOffscreenWindow(width_, height_);
        if (!opened.window)
            GTEST_SKIP() << "no offscreen OpenGL ES 3 context here: " << opened.error;
        window = std::move(opened.window);
        engine::Screen::SetResolution(width_, height_);
        auto made = engine::backend::GlRenderer::Open(world, *window);
        ASSERT_TRUE(made.renderer) << made.error;
        renderer = std::move(made.renderer);
    }

    ~OffscreenSceneTest() override {
        if (renderer)
            world.RemoveSystem(*renderer);
        renderer.reset();
        window.reset();
        engine::IGraphicsDevice::SetCurrent(nullptr);
    }

    std::unique_ptr<engine::backend::SdlWindow> window;
    std::unique_ptr<engine::backend::GlRenderer> renderer;

private:
    int width_;
    int height_;
};

}  // namespace content_test
