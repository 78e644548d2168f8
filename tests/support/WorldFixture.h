#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/LogCapture.h"

namespace testing_support {

// A fresh world at 60 frames a second, clean input and a log capture for every test.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() { engine::Input::Reset(); }
    ~WorldTest() override { engine::Input::Reset(); }

    LogCapture log;
    engine::World world;
};

}  // namespace testing_support
