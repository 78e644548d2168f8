#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

namespace detail {
struct RoutineState {
    Routine::Handle top;
    Behaviour* owner = nullptr;  // cleared when the routine is stopped
    bool stopped = false;
    bool failed = false;  // a step threw
};
}  // namespace detail

// Runs the routines of one world. Stopped routines are only marked; their frames are destroyed
// in Flush(), at the end of the frame, so a routine may stop itself (or be stopped by the code
// it calls) without its frame vanishing under it.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Start(Behaviour& owner, Routine routine);
    void StopAll(Behaviour& owner);

    void WaitSeconds(Routine::Handle h, double seconds);
    void WaitNextFrame(Routine::Handle h);
    void WaitEndOfFrame(Routine::Handle h);
    // For waits completed by other systems (web requests): the routine resumes in the next
    // routine phase, unless it was stopped meanwhile.
    void ResumeSoon(Routine::Handle h);

    // Frame phases.
    void SetClock(double now, int64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    void ResumeTimeAndFrameWaits();
    void ResumeEndOfFrame();
    void Flush();

    size_t RunningCount() const { return states_.size() - stoppedCount_; }

private:
    struct Wait {
        detail::RoutineState* state;
        coro::coroutine_handle<> handle;
        double until;
        int64_t frame;  // the frame the wait began in
    };

    void Resume(detail::RoutineState* state, coro::coroutine_handle<> handle);
    void Stop(detail::RoutineState* state);

    std::vector<std::unique_ptr<detail::RoutineState>> states_;
    std::vector<Wait> timeWaits_, frameWaits_, endOfFrameWaits_, soonWaits_;
    std::vector<Wait> resuming_;
    size_t stoppedCount_ = 0;
    double now_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine
