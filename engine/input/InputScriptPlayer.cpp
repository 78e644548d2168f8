/*
 * Walks an event list with one index that only moves forward, sending each due event to Input.
 * Each Apply first lets go of keys tapped in earlier frames and then feeds events up to the first
 * that is not due. Frame numbers must rise between calls, or pending taps are never released.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"

namespace engine {

InputScriptPlayer::InputScriptPlayer(std::vector<InputScriptEvent> events)
    : events_(std::move(events)) {}

void InputScriptPlayer::Apply(std::int64_t frame, double gameTime) {
    // Releasing before feeding lets a key tapped in two successive frames go up and then down
    // again.
    for (const Tap& tap : taps_) {
        if (tap.frame < frame) {
            Input::KeyUp(tap.key);
        }
    }
    std::erase_if(taps_, [frame](const Tap& tap) { return tap.frame < frame; });
    // An event that is not due holds back those behind it, even if their own moment has passed.
    while (next_ < events_.size() && events_[next_].DueAt(frame, gameTime)) {
        Feed(events_[next_], frame);
        ++next_;
    }
}

bool InputScriptPlayer::Finished() const {
    // A tap as the last event needs one more Apply in a later frame.
    return next_ == events_.size() && taps_.empty();
}

void InputScriptPlayer::Feed(const InputScriptEvent& event, std::int64_t frame) {
    using Action = InputScriptEvent::Action;
    const Vector2 p = event.position;
    switch (event.action) {
        case Action::Press:
            Input::PointerDown(event.button, p.x, p.y);
            break;
        case Action::Move:
            Input::PointerMove(p.x, p.y);
            break;
        case Action::Release:
            Input::PointerUp(event.button, p.x, p.y);
            break;
        case Action::TouchDown:
            Input::TouchDown(event.fingerId, p.x, p.y);
            break;
        case Action::TouchMove:
            Input::TouchMove(event.fingerId, p.x, p.y);
            break;
        case Action::TouchUp:
            Input::TouchUp(event.fingerId, p.x, p.y);
            break;
        case Action::KeyDown:
            // A key held from here on must not be let go by an earlier tap's release.
            std::erase_if(taps_, [&](const Tap& tap) { return tap.key == event.key; });
            Input::KeyDown(event.key);
            break;
        case Action::KeyUp:
            Input::KeyUp(event.key);
            break;
        case Action::KeyTap:
            Input::KeyDown(event.key);
            // Stores the frame of feeding, not the scripted one: a tap written for frame 3 but fed
            // in 5 is released in 6.
            taps_.push_back({event.key, frame});
            break;
    }
}

}  // namespace engine
