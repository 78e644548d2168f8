#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "support/WorldFixture.h"

namespace {

using ApplicationTest = testing_support::WorldTest;

// The pacing the start sequence writes is kept for the backend to read, and a
// quit is only a request that the frame loop honours.
TEST_F(ApplicationTest, PacingSettingsAndQuitAreKeptAndReadable) {
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::quitRequested());
    engine::Application::Quit();
    world.Step();
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(world.targetFrameRate, 60);
}

}  // namespace
