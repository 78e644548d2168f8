#pragma once

#include <SDL2/SDL_events.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine::backend {

class SdlWindow;

// The window backend's input: SDL's mouse, touch and key events fed into Input at the start of
// a frame, in screen pixels (origin bottom-left). Pump takes the window's own events at once
// and keeps the input for the next PollInput, so that when a drawn frame runs several steps its
// input lands in the first of them, the step a recording names. Touches come as touches only
// (SDL's mouse copies of them are dropped; Input makes the first finger the mouse itself).
// Escape and the Android back key are the back key. F11 and Alt+Enter, and the window's own
// events, go to the handlers instead of the game.
class SdlInput : public IFrameSystem {
public:
    struct Handlers {
        std::function<void()> quit;
        std::function<void(bool hasFocus)> focus;
        std::function<void()> toggleFullscreen;
        // The drawable changed size or needs drawing again.
        std::function<void()> resized;
        std::function<void()> exposed;
        // A button or finger went down there; true takes the press from the game.
        std::function<bool(Vector2 screenPoint)> press;
    };

    SdlInput(const SdlWindow& window, Handlers handlers);

    // Feeds the input Pump kept.
    void PollInput() override;
    // Takes every pending SDL event: the window's go to the handlers now, the input waits for
    // PollInput.
    void Pump();
    // Handles one event now, input included.
    void Handle(const SDL_Event& event);

    // Window points to screen pixels.
    Vector2 ToScreen(float x, float y) const;
    // SDL's key, or nothing for keys the game does not know.
    static std::optional<KeyCode> ToKeyCode(SDL_Keycode key);

private:
    void HandleWindow(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    bool Pressed(Vector2 point) const { return handlers_.press && handlers_.press(point); }

    const SdlWindow& window_;
    Handlers handlers_;
    // SDL's finger ids are large and arbitrary; the game sees the smallest free number.
    std::map<SDL_FingerID, int> fingers_;
    std::vector<SDL_Event> kept_;
    std::vector<SDL_Event> feeding_;
    // Presses the handlers took, so that their releases stay away from the game too.
    bool mouseTaken_[3] = {false, false, false};
};

}  // namespace engine::backend
