/*
 * Keeps one input state for the whole process and turns fed pointer, touch and key events into
 * held, down and up flags. A feeding call compares the event with the current state, tells the
 * observer, and then changes the state that the getters read. BeginFrame clears what lasts one
 * frame only; a frame system registered during static initialization calls it as a world ends its
 * frame, so whatever is fed afterwards counts for the next frame. A touch can also drive mouse
 * button 0, with mouseFinger recording which finger does.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Every world ends its frames with the input boundary; a program that uses Input links this.
class InputFrameBoundary final : public IFrameSystem {
public:
    void EndFrame() override { Input::BeginFrame(); }
};

// The variable exists for the side effect of its initializer: the comma operator drops the result
// of AddStandardSystem and yields true.
[[maybe_unused]] const bool registered =
    (World::AddStandardSystem([](World&) {
         return std::unique_ptr<IFrameSystem>(std::make_unique<InputFrameBoundary>());
     }),
     true);

// The flags down and up mark changes and stay set until BeginFrame, while held lasts across
// frames. Release leaves down alone, so a click shorter than a frame is still seen as a press.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;

    void Press() {
        if (!held) {
            held = true;
            down = true;
        }
    }
    void Release() {
        if (held) {
            held = false;
            up = true;
        }
    }
};

struct InputState {
    std::array<ButtonState, Input::kMouseButtonCount> buttons;
    Vector2 mouse;
    std::vector<Touch> touches;
    // The finger that drives mouse button 0, if any.
    std::optional<int> mouseFinger;
    std::bitset<kKeyCodeCount> keysHeld;
    std::bitset<kKeyCodeCount> keysDown;
    std::bitset<kKeyCodeCount> keysUp;
    bool simulateMouse = true;
    // Whether a finger past the limit was turned away since the last reset.
    bool warnedAboutFingers = false;
};

// Built on first use, so it does not depend on the initialization order of other files. It is kept
// apart from InputState so that Reset leaves the observer in place.
Input::Observer& ObserverSlot() {
    static Input::Observer observer;
    return observer;
}

using Action = InputScriptEvent::Action;

void Tell(Action action, Vector2 position, int button = 0, int fingerId = 0,
          KeyCode key = KeyCode::None) {
    // An empty std::function tests false, so no event is built when nobody listens.
    if (const Input::Observer& observer = ObserverSlot()) {
        InputScriptEvent event;
        event.action = action;
        event.position = position;
        event.button = button;
        event.fingerId = fingerId;
        event.key = key;
        observer(event);
    }
}

InputState& State() {
    static InputState state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtonCount;
}

// Guards the bitsets: KeyCode::None and values outside 0..kKeyCodeCount-1 give no index, so the
// getters answer false and KeyDown and KeyUp do nothing.
std::optional<size_t> KeyIndex(KeyCode key) {
    const int index = static_cast<int>(key);
    if (key == KeyCode::None || index < 0 || index >= kKeyCodeCount) {
        return std::nullopt;
    }
    return static_cast<size_t>(index);
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// The finger's touch that is still on the screen; an ended one with the same id may linger
// in the list until the next frame.
Touch* ActiveTouch(int fingerId) {
    for (Touch& touch : State().touches) {
        if (touch.fingerId == fingerId && !IsOver(touch.phase)) {
            // The pointer leads into the touches vector, so it must not be kept once a touch is
            // added or erased.
            return &touch;
        }
    }
    return nullptr;
}

void MoveTouch(Touch& touch, Vector2 position) {
    if (position == touch.position) {
        return;
    }
    // Added up, not overwritten, so that several moves in one frame give the whole distance: (10,
    // 10) to (15, 10) to (15, 18) leaves a delta of (5, 8).
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // A touch that began this frame keeps Began so the game still sees the start.
    if (touch.phase == TouchPhase::Stationary) {
        touch.phase = TouchPhase::Moved;
    }
}

bool DrivesMouse(int fingerId) {
    // An empty optional never equals an int, so this is false while no finger drives the mouse.
    return State().mouseFinger == fingerId;
}

// Only TouchDown assigns mouseFinger, so a second finger already on the screen does not inherit
// the mouse; the next new one can take it.
void ReleaseMouseFinger() {
    State().mouseFinger.reset();
    State().buttons[0].Release();
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().buttons[button].down;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().buttons[button].held;
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().buttons[button].up;
}

Vector3 Input::mousePosition() {
    return Vector3(State().mouse);
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range(
            Format("touch index {0} out of range (touch count {1})", index, touchCount()));
    }
    // A copy, which stays usable after later feeding calls, unlike the reference from touches().
    return State().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return State().touches;
}

bool Input::GetKeyDown(KeyCode key) {
    const auto index = KeyIndex(key);
    return index && State().keysDown[*index];
}

bool Input::GetKey(KeyCode key) {
    const auto index = KeyIndex(key);
    return index && State().keysHeld[*index];
}

bool Input::GetKeyUp(KeyCode key) {
    const auto index = KeyIndex(key);
    return index && State().keysUp[*index];
}

bool Input::anyKey() {
    const InputState& state = State();
    return state.keysHeld.any() || std::any_of(state.buttons.begin(), state.buttons.end(),
                                               [](const ButtonState& b) { return b.held; });
}

bool Input::simulateMouseWithTouches() {
    return State().simulateMouse;
}

void Input::SetSimulateMouseWithTouches(bool value) {
    State().simulateMouse = value;
    if (!value && State().mouseFinger) {
        ReleaseMouseFinger();
    }
}

void Input::BeginFrame() {
    InputState& state = State();
    for (ButtonState& button : state.buttons) {
        button.down = false;
        button.up = false;
    }
    state.keysDown.reset();
    state.keysUp.reset();
    // Must come before the loop below, which sets every remaining touch to Stationary: an ended
    // touch would then no longer be recognised and would stay in the list.
    std::erase_if(state.touches, [](const Touch& touch) { return IsOver(touch.phase); });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }
}

void Input::PointerDown(int button, float x, float y) {
    // The position is taken even when the button number is not valid; only the press is skipped.
    State().mouse = {x, y};
    if (ValidButton(button)) {
        // Tested before Press, which sets held: afterwards a first press would look like a repeat.
        if (!State().buttons[button].held)
            Tell(Action::Press, {x, y}, button);
        State().buttons[button].Press();
    }
}

void Input::PointerMove(float x, float y) {
    State().mouse = {x, y};
    Tell(Action::Move, {x, y});
}

void Input::PointerUp(int button, float x, float y) {
    State().mouse = {x, y};
    if (ValidButton(button)) {
        if (State().buttons[button].held)
            Tell(Action::Release, {x, y}, button);
        State().buttons[button].Release();
    }
}

void Input::TouchDown(int fingerId, float x, float y) {
    if (ActiveTouch(fingerId)) {
        // TouchMove tells the observer of a move, so a recording holds no second down for the
        // finger, which the script reader would reject.
        TouchMove(fingerId, x, y);
        return;
    }
    InputState& state = State();
    // A phone tracks ten fingers; a stream claiming more (or taps piling up within one frame)
    // must not make every lookup of a finger slower.
    if (state.touches.size() >= static_cast<size_t>(kMaxTouches)) {
        // Reads the old flag and sets it in one step, so only the first finger turned away logs.
        if (!std::exchange(state.warnedAboutFingers, true))
            Log::Warning(Format("Input: more than {0} touches at once; the others are ignored",
                                kMaxTouches));
        // The finger never enters the list, so its later moves and its lift find no active touch
        // and are neither applied nor recorded.
        return;
    }
    Tell(Action::TouchDown, {x, y}, 0, fingerId);
    state.touches.push_back({fingerId, {x, y}, Vector2::zero(), TouchPhase::Began});
    if (state.simulateMouse && !state.mouseFinger) {
        // The state is changed directly and not through PointerDown, so the observer hears of the
        // touch alone. A replay of the touch presses the button by itself; a recorded press would
        // be a second one.
        state.mouseFinger = fingerId;
        state.mouse = {x, y};
        state.buttons[0].Press();
    }
}

void Input::TouchMove(int fingerId, float x, float y) {
    Touch* touch = ActiveTouch(fingerId);
    if (!touch) {
        return;
    }
    Tell(Action::TouchMove, {x, y}, 0, fingerId);
    MoveTouch(*touch, {x, y});
    if (DrivesMouse(fingerId)) {
        State().mouse = {x, y};
    }
}

void Input::TouchUp(int fingerId, float x, float y) {
    Touch* touch = ActiveTouch(fingerId);
    if (!touch) {
        return;
    }
    Tell(Action::TouchUp, {x, y}, 0, fingerId);
    MoveTouch(*touch, {x, y});
    // Set after MoveTouch, which may have changed the phase to Moved. The lift's position still
    // counts in the final delta.
    touch->phase = TouchPhase::Ended;
    if (DrivesMouse(fingerId)) {
        State().mouse = {x, y};
        ReleaseMouseFinger();
    }
}

void Input::TouchCancel(int fingerId) {
    Touch* touch = ActiveTouch(fingerId);
    if (!touch) {
        return;
    }
    // Scripts have no cancel: a replay lifts the finger where it was.
    Tell(Action::TouchUp, touch->position, 0, fingerId);
    touch->phase = TouchPhase::Canceled;
    // A cancel carries no position, so the mouse stays where the finger last put it.
    if (DrivesMouse(fingerId)) {
        ReleaseMouseFinger();
    }
}

void Input::KeyDown(KeyCode key) {
    const auto index = KeyIndex(key);
    InputState& state = State();
    // A key that repeats while held stops here, so keysDown marks the first press only.
    if (index && !state.keysHeld[*index]) {
        Tell(Action::KeyDown, {}, 0, 0, key);
        state.keysHeld.set(*index);
        state.keysDown.set(*index);
    }
}

void Input::KeyUp(KeyCode key) {
    const auto index = KeyIndex(key);
    InputState& state = State();
    if (index && state.keysHeld[*index]) {
        Tell(Action::KeyUp, {}, 0, 0, key);
        state.keysHeld.reset(*index);
        state.keysUp.set(*index);
    }
}

void Input::Reset() {
    // Replaces everything at once: no up flags are raised for what was held, and the observer is
    // not told.
    State() = InputState();
}

void Input::SetObserver(Observer observer) {
    ObserverSlot() = std::move(observer);
}

}  // namespace engine
