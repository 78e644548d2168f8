#include <gtest/gtest.h>

#include <string>

#include "allocations/AllocationCounter.h"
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
    // Allocations in `frames` steady frames of each screen.
    void ExpectNoneOn(int frames) {
        for (WindowType screen : content_test::LevelScreens()) {
            Open(screen, kSettleFrames);
            const uint64_t before = AllocationCounter::Count();
            world.StepFrames(frames);
            EXPECT_EQ(AllocationCounter::Count() - before, 0u) << "screen " << Named(screen);
        }
    }
};

TEST_F(SteadyFrameAllocationTest, HeadlessFramesAllocateNothing) {
    Build();
    ExpectNoneOn(600);
}

}  // namespace
