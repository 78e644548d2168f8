#pragma once

#include "engine/render/IGraphicsDevice.h"
#include "engine/render/Screen.h"
#include "support/WorldFixture.h"

namespace render_test {

// A fresh world with the default screen and no graphics device, restored afterwards because
// both are process-wide.
class RenderTest : public testing_support::WorldTest {
protected:
    RenderTest() { Restore(); }
    ~RenderTest() override { Restore(); }

private:
    static void Restore() {
        engine::Screen::Reset();
        engine::IGraphicsDevice::SetCurrent(nullptr);
    }
};

}  // namespace render_test
