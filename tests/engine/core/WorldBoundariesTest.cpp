#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

class WorldBoundariesTest : public testing_support::WorldTest {};

// A mistaken Destroy of a template must not break the frame: the objects queued with it still
// go, the template is left as it is, and Step returns normally.
TEST_F(WorldBoundariesTest, DestroyingATemplateLeavesTheFrameAndTheOtherDestructionsIntact) {
    std::unique_ptr<GameObject> window = engine::CreateTemplate("window");
    GameObject& live = world.CreateObject("live");
    Ref<GameObject> liveRef(live);
    world.Destroy(*window);
    world.Destroy(live);

    EXPECT_NO_THROW(world.Step());
    EXPECT_TRUE(liveRef.IsEmpty());
    EXPECT_EQ(window->name(), "window");
}

class Ticker : public engine::Behaviour {
public:
    int steps = 0;
    engine::Routine Tick() {
        for (;;) {
            ++steps;
            co_await engine::WaitForNextFrame{};
        }
    }
};

// A routine waits in its own world's scheduler, whichever world was made last.
TEST_F(WorldBoundariesTest, ARoutineKeepsToItsOwnWorldWhenAnotherWorldExists) {
    Ticker& ticker = world.CreateObject("ticker").AddComponent<Ticker>();
    engine::World other;  // now the current world
    ticker.StartCoroutine(ticker.Tick());
    world.StepFrames(3);
    EXPECT_EQ(ticker.steps, 4);
    EXPECT_EQ(other.scheduler().RunningCount(), 0u);
}

}  // namespace
