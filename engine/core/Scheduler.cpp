/*
 * Drives coroutine routines through the phases of a frame. Start runs a routine at once up to its
 * first wait; the awaiters then file its innermost handle in the wait list for time, next frame or
 * end of frame, and the phase methods later swap a list out and resume what is due. Resume marks a
 * routine stopped once it finishes or fails, and Flush destroys the marked frames. The clock must
 * be set before the phases of a frame run, since waits are stamped and compared with it.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Waits compare game times computed as frame count times the step; the slack absorbs the last
// bit of rounding so a 0.2 s wait ends in frame 12 at 60 frames a second.
constexpr double kTimeSlack = 1e-9;

// The scheduler resuming a routine right now: a routine's waits belong to its own world's
// scheduler, whichever world is current.
Scheduler* resumingScheduler = nullptr;

Scheduler& CurrentScheduler() {
    return resumingScheduler ? *resumingScheduler : World::Current().scheduler();
}
}  // namespace

// Ending a nested routine hands control straight to its caller. A top routine has no continuation,
// and a stopped or failed one must not run its caller, so both fall back to Resume, which does the
// bookkeeping.
coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    if (promise.continuation &&
        !(promise.state && (promise.state->stopped || promise.state->failed)))
        return promise.continuation;
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("Unknown exception in a routine");
    }
    // A failed step ends the whole routine, nested callers included.
    if (state)
        state->failed = true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    CurrentScheduler().WaitSeconds(h, seconds);
}
void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    CurrentScheduler().WaitNextFrame(h);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    CurrentScheduler().WaitEndOfFrame(h);
}

// Destroying the top frame also destroys a nested routine held there as an awaited temporary.
Scheduler::~Scheduler() {
    for (auto& state : states_)
        state->top.destroy();
}

void Scheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.valid())
        return;
    auto state = std::make_unique<detail::RoutineState>();
    state->top = routine.Release();
    // The pointer must stay valid until the routine stops, because Stop writes through it.
    state->owner = &owner;
    state->top.promise().state = state.get();
    detail::RoutineState* raw = state.get();
    states_.push_back(std::move(state));
    ++owner.routineCount_;
    Resume(raw, raw->top);
}

void Scheduler::StopAll(Behaviour& owner) {
    if (owner.routineCount_ == 0)
        return;
    for (auto& state : states_)
        if (state->owner == &owner && !state->stopped)
            Stop(state.get());
}

// Callers check that the state is not yet stopped: a second call would count it twice in
// stoppedCount_ and skew RunningCount.
void Scheduler::Stop(detail::RoutineState* state) {
    state->stopped = true;
    if (state->owner)
        --state->owner->routineCount_;
    state->owner = nullptr;
    ++stoppedCount_;
}

void Scheduler::WaitSeconds(Routine::Handle h, double seconds) {
    timeWaits_.push_back({h.promise().state, h, now_ + seconds, frame_});
}

void Scheduler::WaitNextFrame(Routine::Handle h) {
    frameWaits_.push_back({h.promise().state, h, 0, frame_});
}

void Scheduler::WaitEndOfFrame(Routine::Handle h) {
    endOfFrameWaits_.push_back({h.promise().state, h, 0, frame_});
}

void Scheduler::ResumeSoon(Routine::Handle h) {
    soonWaits_.push_back({h.promise().state, h, 0, frame_});
}

void Scheduler::Resume(detail::RoutineState* state, coro::coroutine_handle<> handle) {
    if (state->stopped)
        return;
    // Saved and restored because a resumed routine may start another, which nests a second Resume.
    Scheduler* outer = std::exchange(resumingScheduler, this);
    handle.resume();
    resumingScheduler = outer;
    if (!state->stopped && (state->failed || state->top.done()))
        Stop(state);
}

void Scheduler::ResumeTimeAndFrameWaits() {
    const double now = now_;
    const int64_t frame = frame_;
    // Resumed routines register new waits; they go to fresh lists and wait for a later phase.
    resuming_.clear();
    std::swap(resuming_, timeWaits_);
    for (const Wait& wait : resuming_) {
        if (wait.state->stopped)
            continue;
        // The frame test makes even a zero-second wait last until a later frame. At 60 frames a
        // second, 0.02 s begun in frame 10 ends at about 0.187 s, so frame 11 (0.183) is too early
        // and frame 12 (0.2) resumes it.
        if (wait.frame < frame && now + kTimeSlack >= wait.until)
            Resume(wait.state, wait.handle);
        else
            timeWaits_.push_back(wait);
    }
    resuming_.clear();
    std::swap(resuming_, frameWaits_);
    for (const Wait& wait : resuming_) {
        if (wait.state->stopped)
            continue;
        // A routine resumed by the time pass above may have just begun this wait; its frame equals
        // the current one, so it is kept for the next.
        if (wait.frame < frame)
            Resume(wait.state, wait.handle);
        else
            frameWaits_.push_back(wait);
    }
    resuming_.clear();
    std::swap(resuming_, soonWaits_);
    // No frame test here: a wait queued by the two passes above resumes in this same call.
    for (const Wait& wait : resuming_)
        Resume(wait.state, wait.handle);
    resuming_.clear();
}

void Scheduler::ResumeEndOfFrame() {
    resuming_.clear();
    std::swap(resuming_, endOfFrameWaits_);
    for (const Wait& wait : resuming_)
        Resume(wait.state, wait.handle);
    resuming_.clear();
}

// Must not run during a resume phase, since resuming_ is not purged and its waits point at the
// states freed here.
void Scheduler::Flush() {
    if (stoppedCount_ == 0)
        return;
    auto dead = [](const Wait& wait) { return wait.state->stopped; };
    // Waits hold raw state pointers, so they go before the states do.
    for (auto* list : {&timeWaits_, &frameWaits_, &endOfFrameWaits_, &soonWaits_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    // Destroying a frame can run destructors that start or stop routines; collect first.
    std::vector<std::unique_ptr<detail::RoutineState>> doomed;
    for (size_t i = 0; i < states_.size();) {
        if (states_[i]->stopped) {
            doomed.push_back(std::move(states_[i]));
            // The last state fills the gap and i stays put to test it: with A, B, C and B stopped,
            // C moves to index 1 and is checked next.
            states_[i] = std::move(states_.back());
            states_.pop_back();
        } else {
            ++i;
        }
    }
    // Lowered before any frame is destroyed, so routines stopped by those destructors are counted
    // for the next Flush.
    stoppedCount_ -= doomed.size();
    for (auto& state : doomed)
        state->top.destroy();
}

}  // namespace engine
