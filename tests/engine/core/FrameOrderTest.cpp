#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/WorldFixture.h"

namespace {

using Entries = std::vector<std::string>;

Entries& Journal() {
    static Entries entries;
    return entries;
}

class Systems : public engine::IFrameSystem {
public:
    void PollInput() override { Journal().push_back("PollInput"); }
    void StepPhysics(double) override { Journal().push_back("StepPhysics"); }
    void Render() override { Journal().push_back("Render"); }
};

class Phases : public engine::Behaviour {
public:
    engine::Routine NextFrame() {
        co_await engine::WaitForNextFrame{};
        Journal().push_back("next frame");
    }
    engine::Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        Journal().push_back("end of frame");
    }

protected:
    void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
    void Update() override { Journal().push_back("Update"); }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    void OnDestroy() override { Journal().push_back("OnDestroy"); }
};

class FrameOrderTest : public testing_support::WorldTest {
protected:
    FrameOrderTest() { Journal().clear(); }
    ~FrameOrderTest() override { world.RemoveSystem(systems); }
    Systems systems;
};

// Poll input, physics on its fixed step, Update, time and frame waits,
// LateUpdate, render, end-of-frame waits, deferred destruction.
TEST_F(FrameOrderTest, AFrameRunsItsPhasesInTheEngineOrder) {
    world.AddSystem(systems);
    Phases& phases = world.CreateObject("phases").AddComponent<Phases>();
    world.Step();  // Start runs here; from the next frame on the behaviour is in every list
    phases.StartCoroutine(phases.NextFrame());
    phases.StartCoroutine(phases.EndOfFrame());
    engine::Destroy(phases.gameObject());
    Journal().clear();
    world.Step();
    EXPECT_EQ(Journal(), (Entries{"PollInput", "FixedUpdate", "StepPhysics", "Update", "next frame",
                                  "LateUpdate", "Render", "end of frame", "OnDestroy"}));
}

// Physics catches up on its own fixed step, but never more than a few steps in
// one long frame.
TEST_F(FrameOrderTest, PhysicsStepsFollowTheFixedStepWithinALimit) {
    struct Case {
        double frameStep;
        int stepsInTwoFrames;
    };
    for (const Case& c :
         {Case{1.0 / 60, 2}, Case{1.0 / 30, 4}, Case{1.0 / 120, 1}, Case{1.0, 16}}) {
        engine::World local;
        Systems counter;
        local.AddSystem(counter);
        Journal().clear();
        local.SetFixedStep(1.0 / 60);
        local.Step(c.frameStep);
        local.Step(c.frameStep);
        int steps = static_cast<int>(std::count(Journal().begin(), Journal().end(), "StepPhysics"));
        EXPECT_EQ(steps, c.stepsInTwoFrames) << c.frameStep;
        local.RemoveSystem(counter);
    }
}

// Game time is the count of frames times the step, exact, also after the step
// changes; frame count and delta time follow.
TEST_F(FrameOrderTest, GameTimeIsExactAfterManyFramesAndAStepChange) {
    EXPECT_EQ(engine::Time::time(), 0.0);
    EXPECT_EQ(engine::Time::frameCount(), 0);
    world.StepFrames(12);
    EXPECT_EQ(engine::Time::time(), 0.2);
    world.StepFrames(6000 - 12);
    EXPECT_EQ(engine::Time::time(), 100.0);
    world.SetFrameStep(0.1);
    world.StepFrames(10);
    EXPECT_EQ(engine::Time::time(), 101.0);
    EXPECT_EQ(engine::Time::frameCount(), 6010);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
}

}  // namespace
