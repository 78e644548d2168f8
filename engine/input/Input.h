#pragma once

#include <functional>
#include <vector>

#include "engine/input/InputScriptEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The process-wide input state of the current frame. The game only reads it; a backend (the
// window or the headless script player) feeds it.
//
// Frame rules: BeginFrame runs once at the start of every frame, before that frame's events.
// "Down" and "Up" report what happened since then; "held" is the state after the last event.
// A press and a release in one frame report both Down and Up, and held is false. A touch that
// begins and ends in one frame is listed for that frame with phase Ended; ended and canceled
// touches are dropped by the next BeginFrame. Repeated downs of something already held are
// ignored, as are ups of something not held.
//
// With simulateMouseWithTouches (on by default) the first finger down, while no other finger
// drives the mouse, presses mouse button 0 and moves the mouse position with it until it
// lifts; further fingers leave the mouse alone.
//
// Positions are screen pixels with the origin at the bottom-left, y up.
class Input {
public:
    static constexpr int kMouseButtonCount = 3;
    // Touches listed at once, ended ones of this frame included; a finger that comes down
    // past them is ignored, with one warning.
    static constexpr int kMaxTouches = 10;

    // Buttons are 0 (primary), 1 (secondary) and 2 (middle); others are never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // z is always 0.
    static Vector3 mousePosition();

    static int touchCount();
    // Throws std::out_of_range outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    // In the order the fingers went down; valid until the next feeding call.
    static const std::vector<Touch>& touches();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held.
    static bool anyKey();

    static bool simulateMouseWithTouches();
    // Turning it off while a finger drives the mouse releases button 0.
    static void SetSimulateMouseWithTouches(bool value);

    // Feeding, for backends and tests.
    static void BeginFrame();
    static void PointerDown(int button, float x, float y);
    static void PointerMove(float x, float y);
    static void PointerUp(int button, float x, float y);
    // A down for a finger already on the screen counts as a move.
    static void TouchDown(int fingerId, float x, float y);
    static void TouchMove(int fingerId, float x, float y);
    static void TouchUp(int fingerId, float x, float y);
    // The system took the finger away (a call, a gesture); the touch ends as Canceled.
    static void TouchCancel(int fingerId);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Nothing held, no touches, the mouse at the origin, settings at their defaults.
    static void Reset();

    // Told of every fed event that changed something (a repeated down of a held button is
    // not), as an input script line would state it, so a session can be recorded and replayed.
    // The event's time is left for the observer to fill in. Empty to stop.
    using Observer = std::function<void(const InputScriptEvent&)>;
    static void SetObserver(Observer observer);
};

}  // namespace engine
