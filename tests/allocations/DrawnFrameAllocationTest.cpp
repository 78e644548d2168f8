#include <gtest/gtest.h>

#include <string>

#include "allocations/AllocationCounter.h"
#include "support/EnvironmentVariable.h"
#include "tests/backend/OffscreenSceneFixture.h"

namespace {

using content_test::WindowType;
using testing_support::AllocationCounter;

constexpr int kSettleFrames = 360;
// The first frames drawn of a screen upload its pictures and have the driver compile the
// shaders for its states.
constexpr int kFirstDrawnFrames = 30;
constexpr int kCountedFrames = 600;

// Where Mesa's software driver allocates by itself, inside the GL calls of a steady frame: in
// every draw call (its vertex stage's outputs) and every upload into a buffer (a transfer
// object), which no way of calling GL avoids. Charged by the library the allocating code is in:
// the gallium drivers' file, as Debian 12 names it and as later Mesa does.
struct DriverLibrary {
    const char* file;
    const char* why;
};
constexpr DriverLibrary kDriverLibraries[] = {
    {"swrast_dri", "llvmpipe's draw calls and buffer uploads"},
    {"libgallium", "llvmpipe's draw calls and buffer uploads"},
};
constexpr const char* kDriverFiles[] = {kDriverLibraries[0].file, kDriverLibraries[1].file};

// Each of a level's screens drawn offscreen once its animations have played: from then on a
// frame allocates nothing of the game's, the engine's or the renderer's. The driver renders on
// this thread (LP_NUM_THREADS=0), so that what it allocates is seen and told apart.
class DrawnFrameAllocationTest : public content_test::OffscreenSceneTest {
protected:
    DrawnFrameAllocationTest() : OffscreenSceneTest(180, 320) {}

    void SetUp() override {
        testing_support::EnvironmentVariable threads("LP_NUM_THREADS", "0");
        OffscreenSceneTest::SetUp();
    }
};

TEST_F(DrawnFrameAllocationTest, DrawnFramesAllocateNothingOutsideTheDriver) {
    Build();
    for (WindowType screen : content_test::LevelScreens()) {
        renderer->SetDrawing(false);
        Open(screen, kSettleFrames);
        renderer->SetDrawing(true);
        world.AddSystem(*renderer);
        const auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                world.Step();
                window->Swap();
            }
        };
        frames(kFirstDrawnFrames);
        AllocationCounter::StartTracing(kDriverFiles);
        frames(kCountedFrames);
        AllocationCounter::StopTracing();
        world.RemoveSystem(*renderer);
        const std::string name(BaseModule::Tools::Name(screen));
        EXPECT_EQ(AllocationCounter::TracedOwn(), 0u) << name;
        for (size_t i = 0; i < std::size(kDriverLibraries); ++i)
            RecordProperty(name + " in " + kDriverLibraries[i].file,
                           std::to_string(AllocationCounter::TracedIn(i)));
    }
}

}  // namespace
