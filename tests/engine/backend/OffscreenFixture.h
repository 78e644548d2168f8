#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/GlRenderer.h"
#include "engine/backend/Screenshot.h"
#include "engine/backend/SdlWindow.h"
#include "engine/math/Color32.h"
#include "engine/render/Screen.h"
#include "support/EnvironmentVariable.h"
#include "tests/engine/render/RenderFixture.h"

namespace backend_test {

// A hidden window of SDL's offscreen driver, as every drawing test opens it.
inline engine::backend::SdlWindow::Opened OpenOffscreenWindow(int width, int height) {
    testing_support::EnvironmentVariable driver("SDL_VIDEODRIVER", "offscreen");
    engine::backend::WindowOptions options;
    options.title = "render test";
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    return engine::backend::SdlWindow::Open(options);
}

// A world drawn into a hidden window of SDL's offscreen driver (EGL on Mesa's software
// renderer), so the real GL path runs without a display. Where no context can be made the
// test is skipped, saying why.
class OffscreenTest : public render_test::RenderTest {
protected:
    void SetUp() override { Open(width, height); }

    void Open(int width, int height) {
        auto opened = OpenOffscreenWindow(width, height);
        if (!opened.window)
            GTEST_SKIP() << "no offscreen OpenGL ES 3 context here: " << opened.error;
        window = std::move(opened.window);
        engine::Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
        auto renderer = engine::backend::GlRenderer::Open(world, *window);
        ASSERT_TRUE(renderer.renderer) << renderer.error;
        this->renderer = std::move(renderer.renderer);
        world.AddSystem(*this->renderer);
    }

    void TearDown() override {
        if (renderer)
            world.RemoveSystem(*renderer);
    }

    ~OffscreenTest() override {
        // Scene textures go before the device that holds their copies.
        renderer.reset();
        window.reset();
    }

    // Steps one frame and takes its picture.
    engine::backend::Screenshot Frame() {
        world.Step();
        return renderer->Capture();
    }

    // The window's size; a fixture may change it in its constructor.
    int width = 200;
    int height = 200;
    std::unique_ptr<engine::backend::SdlWindow> window;
    std::unique_ptr<engine::backend::GlRenderer> renderer;
};

// Saves `shot` beside the test log for a failing test, and says where.
inline std::string KeepPicture(const engine::backend::Screenshot& shot, const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::current_path() / ("render-" + name + ".png");
    std::string error;
    if (!shot.SavePng(path, error))
        return error;
    return "actual picture: " + path.string();
}

// Channels within `tolerance` of each other.
inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 8) {
    auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline std::string Describe(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

}  // namespace backend_test
