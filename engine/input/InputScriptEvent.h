#pragma once

#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// One line of an input script.
struct InputScriptEvent {
    enum class Action {
        Press,
        Move,
        Release,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        KeyTap
    };

    // Seconds within this of the event's time count as reached: game time is frame count
    // times the step, and 111 x (1/60) comes out a hair below 1.85.
    static constexpr double kTimeEpsilon = 1e-9;

    // When: a frame number (the first frame of the run is 1) or, with inSeconds, game time.
    bool inSeconds = false;
    std::int64_t frame = 0;
    double seconds = 0.0;

    Action action = Action::Move;
    int button = 0;               // Press and Release: 0 left, 1 right, 2 middle
    int fingerId = 0;             // touch actions
    Vector2 position;             // pointer and touch actions, screen pixels, origin bottom-left
    KeyCode key = KeyCode::None;  // key actions
    int line = 0;                 // where it was written, for messages

    bool DueAt(std::int64_t currentFrame, double gameTime) const {
        return inSeconds ? gameTime + kTimeEpsilon >= seconds : currentFrame >= frame;
    }
};

}  // namespace engine
