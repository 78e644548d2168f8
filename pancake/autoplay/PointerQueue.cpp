/*
 * Plays planned pointer steps into the engine's input, one per FeedNext call. Planning only
 * appends to the queue; the held state and position change as steps are fed, so they lag behind
 * the plan.
 */
#include "pancake/autoplay/PointerQueue.h"

#include "engine/input/Input.h"

namespace {
// Long enough for a screen's button to go and its next screen to come in.
constexpr int kAfterTap = 6;
}  // namespace

void PointerQueue::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        steps_.push_back({Kind::Idle, {}});
}

void PointerQueue::Tap(engine::Vector2 at) {
    Press(at);
    Release();
    Wait(kAfterTap);
}

void PointerQueue::Clear() {
    steps_.clear();
    // Queued after the steps are dropped, so the release is the only step left.
    if (held_)
        Release();
}

void PointerQueue::FeedNext() {
    if (steps_.empty())
        return;
    const Step step = steps_.front();
    steps_.pop_front();
    switch (step.kind) {
        case Kind::Idle:
            break;
        case Kind::Down:
            // A press at a new place is preceded by a move there.
            if (step.at.x != position_.x || step.at.y != position_.y)
                engine::Input::PointerMove(step.at.x, step.at.y);
            engine::Input::PointerDown(0, step.at.x, step.at.y);
            position_ = step.at;
            held_ = true;
            break;
        case Kind::Move:
            engine::Input::PointerMove(step.at.x, step.at.y);
            position_ = step.at;
            break;
        case Kind::Up:
            // A release with nothing held feeds no input.
            if (held_)
                engine::Input::PointerUp(0, position_.x, position_.y);
            held_ = false;
            break;
    }
}
