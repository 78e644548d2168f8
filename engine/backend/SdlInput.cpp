/*
 * Splits SDL's events into window events and input, and turns the input into calls on Input. Pump
 * drains SDL's queue into kept_, and PollInput later runs that list through Handle, which picks
 * the mouse, key or finger code. A press is offered to the press handler before the game hears of
 * it. The outcome is remembered until the release, in mouseTaken_ for buttons and in fingers_ for
 * touches, so the code for down and up has to change together.
 */
#include "engine/backend/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

#include "engine/backend/SdlWindow.h"
#include "engine/input/Input.h"

namespace engine::backend {

namespace {

// SDL counts the middle button as 2 and the right one as 3, while the game has them the other way
// round, after 0 for the left. The result also indexes mouseTaken_, which has room for three, so
// another button needs a larger array.
std::optional<int> ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::SdlInput(const SdlWindow& window, Handlers handlers)
    : window_(window), handlers_(std::move(handlers)) {}

// SDL's y runs down from the top, so it is scaled and then taken from the height. With 2 pixels to
// a point and a drawable 1000 pixels high, the point (10, 20) becomes (20, 960).
Vector2 SdlInput::ToScreen(float x, float y) const {
    const float scale = window_.pixelsPerPoint();
    return {x * scale, static_cast<float>(window_.pixelHeight()) - y * scale};
}

std::optional<KeyCode> SdlInput::ToKeyCode(SDL_Keycode key) {
    // The three ranges are mapped by their distance from the first key, so KeyCode must list its
    // letters, digits and function keys without gaps and in SDL's order: SDLK_c is 2 past SDLK_a
    // and becomes A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return std::nullopt;
    }
}

void SdlInput::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT) {
            Handle(event);
            continue;
        }
        // Only the last of a run of moves counts in a frame; waiting out a pause they would
        // pile up.
        const bool moved = event.type == SDL_MOUSEMOTION;
        // Only neighbours merge, so a click keeps its place among the moves: move, move, down,
        // move leaves three events, with the pointer at the right spot for the press.
        if (moved && !kept_.empty() && kept_.back().type == SDL_MOUSEMOTION)
            kept_.back() = event;
        else
            kept_.push_back(event);
    }
}

void SdlInput::PollInput() {
    // Swapped out first, as a handler may pump again; both lists keep their room.
    feeding_.swap(kept_);
    // What a handler pumps in during this loop goes to kept_ and waits for the next PollInput, so
    // the list being walked does not change.
    for (const SDL_Event& event : feeding_)
        Handle(event);
    feeding_.clear();
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (handlers_.quit)
                handlers_.quit();
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == window_.id())
                HandleWindow(event.window);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const Vector2 p = ToScreen(static_cast<float>(event.motion.x),
                                           static_cast<float>(event.motion.y));
                Input::PointerMove(p.x, p.y);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            const std::optional<int> button = ToButton(b.button);
            if (b.which == SDL_TOUCH_MOUSEID || !button)
                return;
            const Vector2 p = ToScreen(static_cast<float>(b.x), static_cast<float>(b.y));
            // A reference, so both branches work on the flag of this button. If the handler takes
            // a left press, entry 0 becomes true; the release then finds it true, sends nothing
            // and resets it for the next press.
            bool& taken = mouseTaken_[*button];
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                taken = Pressed(p);
                if (!taken)
                    Input::PointerDown(*button, p.x, p.y);
            } else if (!std::exchange(taken, false)) {
                Input::PointerUp(*button, p.x, p.y);
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            return;
        default:
            return;
    }
}

void SdlInput::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // Handlers are optional, and calling an empty std::function throws, hence the tests.
            // SDL may send SDL_QUIT as well when the last window is closed, so the quit handler
            // should bear being called twice.
            if (handlers_.quit)
                handlers_.quit();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (handlers_.focus)
                handlers_.focus(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (handlers_.resized)
                handlers_.resized();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (handlers_.exposed)
                handlers_.exposed();
            break;
        default:
            break;
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    // The release ends here as well as the press. Repeats are ignored, or holding the key would
    // flip the window back and forth.
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (down && !event.repeat && handlers_.toggleFullscreen)
            handlers_.toggleFullscreen();
        return;
    }
    // SDL repeats the key-down while a key is held; Input hears of the first only.
    if (event.repeat)
        return;
    if (const std::optional<KeyCode> code = ToKeyCode(key)) {
        if (down)
            Input::KeyDown(*code);
        else
            Input::KeyUp(*code);
    }
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& event) {
    // Normalised over the window.
    const Vector2 p{event.x * static_cast<float>(window_.pixelWidth()),
                    (1.0f - event.y) * static_cast<float>(window_.pixelHeight())};
    // The map holds just the fingers the game knows about, so being in it decides whether a move
    // or release is passed on.
    auto found = fingers_.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A second down for a known finger is dropped before the press handler is asked. A press
        // the handler takes is never entered in the map.
        if (found != fingers_.end() || Pressed(p))
            return;
        int id = 0;
        // Tries numbers from 0 up until no finger down has that one: with 0 and 2 in use, the new
        // finger gets 1.
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [id](const auto& finger) { return finger.second == id; }))
            ++id;
        fingers_.emplace(event.fingerId, id);
        Input::TouchDown(id, p.x, p.y);
        return;
    }
    // A finger whose press a handler took is not the game's.
    if (found == fingers_.end())
        return;
    if (event.type == SDL_FINGERMOTION) {
        Input::TouchMove(found->second, p.x, p.y);
        return;
    }
    Input::TouchUp(found->second, p.x, p.y);
    // Erased only after TouchUp has read the number, which is then free for the next finger.
    fingers_.erase(found);
}

}  // namespace engine::backend
