/*
 * Exercises routines started on a behaviour: the frame in which each kind of wait resumes, how one
 * routine awaits another, and what ends a routine early. The host records a step name and a frame
 * number at each point, a live-instance counter shows whether coroutine frames were freed, and the
 * tests step a world and compare both. Some cases build a world of their own to control its frame
 * step or its lifetime.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/WorldFixture.h"

using engine::Routine;

namespace {

// Counts live instances, so a test can see that a stopped routine's frame was destroyed.
struct Tracker {
    // Shared by every routine in the process, so it must be set back to zero before a test relies
    // on it.
    static inline int alive = 0;
    Tracker() { ++alive; }
    // A copy would lower the count on destruction without having raised it.
    Tracker(const Tracker&) = delete;
    ~Tracker() { --alive; }
};

class Host : public engine::Behaviour {
public:
    std::vector<std::string> steps;
    std::vector<int64_t> frames;

    void Mark(std::string step) {
        steps.push_back(std::move(step));
        // Both vectors grow together, so the same index in each describes the same step.
        frames.push_back(engine::Time::frameCount());
    }

    Routine Seconds(double seconds) {
        // Lives in the coroutine frame, so it goes either when the body ends or when the suspended
        // frame is destroyed.
        Tracker tracker;
        Mark("begin");
        co_await engine::WaitForSeconds{seconds};
        Mark("end");
    }

    Routine Frames(int count) {
        Tracker tracker;
        for (int i = 0; i < count; ++i) {
            Mark("frame");
            co_await engine::WaitForNextFrame{};
        }
    }

    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        Mark("end of frame");
    }

    Routine Child() {
        Mark("child");
        co_await engine::WaitForSeconds{0.1};
        Mark("child done");
    }

    Routine Parent() {
        Mark("parent");
        co_await Child();
        Mark("parent done");
    }

    Routine StopsItself() {
        Mark("before");
        // Runs while this routine is itself executing. The body carries on to the next co_await
        // and is never resumed from there, so "after" is not recorded.
        StopAllCoroutines();
        co_await engine::WaitForNextFrame{};
        Mark("after");
    }

    Routine Throws() {
        Tracker tracker;
        co_await engine::WaitForNextFrame{};
        throw std::runtime_error("routine failed");
    }

protected:
    void LateUpdate() override {
        if (markLate)
            Mark("late update");
    }

public:
    bool markLate = false;
};

class RoutineTest : public testing_support::WorldTest {
protected:
    RoutineTest() : host(world.CreateObject("host").AddComponent<Host>()) { Tracker::alive = 0; }
    Host& host;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
    host.StartCoroutine(host.Seconds(1));
    // No frame has been stepped, so "begin" can only have come from the StartCoroutine call
    // itself.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin"}));
}

// At 60 frames a second a 0.2 s wait started at time 0 ends in frame 12, not 13: game time is
// a count of steps, so it reaches 0.2 exactly.
TEST_F(RoutineTest, WaitForSecondsEndsInTheFirstFrameAtOrPastItsEnd) {
    struct Case {
        double seconds;
        double frameStep;
        int64_t endFrame;
    };
    // With 0.1 s frames, a 0.25 s wait is still short at 0.2 and ends at 0.3, in frame 3. A wait
    // of zero still suspends and resumes in frame 1.
    for (const Case& c : {Case{0.2, 1.0 / 60, 12}, Case{1.0, 1.0 / 60, 60}, Case{0.25, 0.1, 3},
                          Case{0.0, 1.0 / 60, 1}}) {
        engine::World local;
        local.SetFrameStep(c.frameStep);
        Host& h = local.CreateObject("h").AddComponent<Host>();
        h.StartCoroutine(h.Seconds(c.seconds));
        // Two spare frames let a wait that ends slightly late be recorded, so the failure reports
        // its frame number.
        local.StepFrames(static_cast<int>(c.endFrame) + 2);
        ASSERT_EQ(h.frames.size(), 2u) << c.seconds;
        EXPECT_EQ(h.frames[1], c.endFrame) << c.seconds << " s at " << c.frameStep;
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    // Moves the frame count to 1 first. The first mark is then made in frame 1 by StartCoroutine,
    // and the resumes in frames 2 and 3 make the others; the resume in frame 4 ends the loop.
    world.Step();
    host.StartCoroutine(host.Frames(3));
    world.StepFrames(5);
    EXPECT_EQ(host.frames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(Tracker::alive, 0);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    host.markLate = true;
    host.StartCoroutine(host.EndOfFrame());
    world.Step();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"late update", "end of frame"}));
    EXPECT_EQ(host.frames, (std::vector<int64_t>{1, 1}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    host.StartCoroutine(host.Parent());
    world.StepSeconds(0.5);
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
    // The parent continues in the very frame in which the child finishes, not one later.
    EXPECT_EQ(host.frames[2], host.frames[3]);
}

TEST_F(RoutineTest, StoppedRoutinesTakeNoFurtherStepAndFreeTheirFrames) {
    enum class How { Destroy, DestroyImmediate, Deactivate, StopAll };
    for (How how : {How::Destroy, How::DestroyImmediate, How::Deactivate, How::StopAll}) {
        engine::World local;
        Tracker::alive = 0;
        engine::GameObject& object = local.CreateObject("h");
        Host& h = object.AddComponent<Host>();
        // One routine waits on time and the other on frames, so each way of stopping is tried
        // against both kinds of wait.
        h.StartCoroutine(h.Seconds(0.1));
        h.StartCoroutine(h.Frames(100));
        local.Step();
        size_t steps = h.steps.size();
        switch (how) {
            case How::Destroy:
                engine::Destroy(object);
                break;
            case How::DestroyImmediate:
                engine::DestroyImmediate(object);
                break;
            case How::Deactivate:
                object.SetActive(false);
                break;
            case How::StopAll:
                h.StopAllCoroutines();
                break;
        }
        // After either kind of destruction h refers to a dead component, so its steps may be read
        // only when the object survives. The destroyed cases are judged by the tracker and the
        // scheduler instead.
        bool alive = how == How::Deactivate || how == How::StopAll;
        if (alive) {
            local.StepSeconds(1);
            EXPECT_EQ(h.steps.size(), steps) << static_cast<int>(how);
        } else {
            // Stepping is still needed here, as a deferred Destroy takes effect only at the end of
            // a frame.
            local.StepSeconds(1);
        }
        EXPECT_EQ(Tracker::alive, 0) << static_cast<int>(how);
        EXPECT_EQ(local.scheduler().RunningCount(), 0u);
    }
}

TEST_F(RoutineTest, DeferredDestroyLetsTheFrameFinishButNoLaterStep) {
    host.StartCoroutine(host.Frames(100));
    world.Step();
    engine::Destroy(host.gameObject());
    world.Step();  // the routine still steps in this frame: destruction is at its end
    EXPECT_EQ(Tracker::alive, 0);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    host.StartCoroutine(host.StopsItself());
    world.StepFrames(3);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    host.StartCoroutine(host.Throws());
    world.StepFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "routine failed"));
    // Unwinding the exception destroys the tracker, so a count of zero shows that the routine is
    // not left suspended.
    EXPECT_EQ(Tracker::alive, 0);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines) {
    host.gameObject().SetActive(false);
    host.StartCoroutine(host.Seconds(0.1));
    // The body does not even reach its first mark, which a normal start would record at once; the
    // single log line reports the refusal.
    EXPECT_TRUE(host.steps.empty());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Tracker::alive, 0);
}

TEST_F(RoutineTest, RoutinesLeftRunningDieWithTheWorld) {
    {
        engine::World local;
        Host& h = local.CreateObject("h").AddComponent<Host>();
        h.StartCoroutine(h.Seconds(100));
        local.Step();
        // The 100 s wait is far from over, so only the end of the world's scope can free this
        // frame.
        EXPECT_EQ(Tracker::alive, 1);
    }
    EXPECT_EQ(Tracker::alive, 0);
}

}  // namespace
