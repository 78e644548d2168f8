#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "support/WorldFixture.h"

using engine::GameObject;

namespace {

class Counter : public engine::Behaviour {
public:
    int steps = 0;
    engine::Routine Count() {
        for (;;) {
            ++steps;
            co_await engine::WaitForNextFrame{};
        }
    }
};

// A routine also stops when an ancestor is deactivated, when only its own
// component goes, or when the scene it lives in is replaced; a sibling component's routine
// is not affected by the component going.
TEST(RoutineLifetimeTest, RoutinesStopWithTheirComponentAncestorOrScene) {
    enum class How { DeactivateParent, DestroyComponent, DestroyComponentImmediate, LoadScene };
    for (How how : {How::DeactivateParent, How::DestroyComponent, How::DestroyComponentImmediate,
                    How::LoadScene}) {
        SCOPED_TRACE(static_cast<int>(how));
        engine::World world;
        GameObject& parent = world.CreateObject("parent");
        GameObject& child = parent.CreateChild("child");
        Counter& doomed = child.AddComponent<Counter>();
        Counter& sibling = child.AddComponent<Counter>();
        engine::Ref<Counter> doomedRef(doomed);
        doomed.StartCoroutine(doomed.Count());
        sibling.StartCoroutine(sibling.Count());
        world.Step();
        const int siblingSteps = sibling.steps;
        const int doomedSteps = doomed.steps;
        bool siblingGoesOn = false;
        switch (how) {
            case How::DeactivateParent:
                parent.SetActive(false);
                break;
            case How::DestroyComponent:
                world.Destroy(doomed);
                siblingGoesOn = true;
                break;
            case How::DestroyComponentImmediate:
                world.DestroyImmediate(doomed);
                siblingGoesOn = true;
                break;
            case How::LoadScene:
                world.LoadScene([](engine::World&) {});
                break;
        }
        world.StepFrames(3);
        if (Counter* still = doomedRef.Get()) {
            EXPECT_EQ(still->steps, doomedSteps);
        }
        if (siblingGoesOn) {
            EXPECT_EQ(sibling.steps, siblingSteps + 3);
        }
        EXPECT_EQ(world.scheduler().RunningCount(), siblingGoesOn ? 1u : 0u);
    }
}

// A routine waits in its own world's scheduler, whichever world was made last.
TEST(RoutineLifetimeTest, ARoutineKeepsToItsOwnWorldWhenAnotherWorldExists) {
    engine::World world;
    Counter& counter = world.CreateObject("counter").AddComponent<Counter>();
    engine::World other;  // now the current world
    counter.StartCoroutine(counter.Count());
    world.StepFrames(3);
    EXPECT_EQ(counter.steps, 4);
    EXPECT_EQ(other.scheduler().RunningCount(), 0u);
}

}  // namespace
