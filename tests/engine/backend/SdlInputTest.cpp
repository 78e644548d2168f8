/*
 * Drives the SDL input backend with hand-made events and checks what reaches the engine's Input
 * state and the window's handlers. Most tests build an event in a small helper and pass it
 * straight to Handle, which applies it at once. The last test goes through SDL's own queue
 * instead, where Pump collects events and PollInput applies the held ones. Handlers append a word
 * to a shared list, so a test can check both which were called and in what order.
 */
#include "engine/backend/SdlInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/backend/OffscreenFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;

// SDL events handed straight to the backend's input over a 200 x 200 window.
class SdlInputTest : public backend_test::OffscreenTest {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it is checked
    // here before the window is dereferenced.
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        input.emplace(*window,
                      engine::backend::SdlInput::Handlers{
                          .quit = [this] { heard.push_back("quit"); },
                          .focus = [this](bool has) { heard.push_back(has ? "focus" : "blur"); },
                          .toggleFullscreen = [this] { heard.push_back("fullscreen"); },
                          .resized = nullptr,
                          .exposed = nullptr,
                          .press =
                              [this](engine::Vector2 p) {
                                  heard.push_back("press");
                                  return p.x < 20;  // the left strip belongs to an overlay
                              }});
    }

    // Carries the window's id, since events of other windows are ignored. A `which` of
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window->id();
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        input->Handle(e);
    }

    // SDL gives finger positions as fractions of the window, from the top left: 0.25 across 200
    // pixels is 50.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input->Handle(e);
    }

    void Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        input->Handle(e);
    }

    // Optional because it needs the window, which exists only after the base SetUp. As a member of
    // the derived class it is destroyed before the base destructor lets the window go.
    std::optional<engine::backend::SdlInput> input;
    std::vector<std::string> heard;
};

TEST_F(SdlInputTest, MouseArrivesInScreenPixelsFromTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 30);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 50);
    // SDL counts y from the top and the engine from the bottom: 200 - 30 = 170.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 170);
    Mouse(SDL_MOUSEBUTTONUP, 60, 30);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, TouchesGetSmallFingerIdsAndTheirMouseCopiesAreDropped) {
    Finger(SDL_FINGERDOWN, 9000001, 0.25f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);  // SDL's copy of the finger
    Finger(SDL_FINGERDOWN, 7, 0.75f, 0.75f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 150);
    // The engine's own mouse from the first finger, not SDL's.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 50);
    // The lifted finger's touch is dropped at the next BeginFrame, which leaves finger 7 with id 1
    // and frees id 0.
    Finger(SDL_FINGERUP, 9000001, 0.25f, 0.25f);
    Input::BeginFrame();
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);  // takes the free id 0 again
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches().back().fingerId, 0);
}

TEST_F(SdlInputTest, PressesAnOverlayTakesStayAwayFromTheGame) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 100);
    Mouse(SDL_MOUSEBUTTONUP, 10, 100);
    Finger(SDL_FINGERDOWN, 3, 0.05f, 0.5f);
    // x goes from 10, inside the strip, to 100, outside it. The finger still belongs to the
    // overlay, because ownership is settled when it goes down.
    Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // One call for the mouse and one for the finger: moves and releases do not ask the overlay
    // again.
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "press"}));
}

TEST_F(SdlInputTest, EscapeAndAndroidBackAreTheBackKeyAndFullscreenKeysStayWithTheWindow) {
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        // Clears the key-down mark of the previous round, which would otherwise let the second key
        // pass without being handled.
        Input::BeginFrame();
        Key(SDL_KEYDOWN, back);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << back;
        Key(SDL_KEYUP, back);
    }
    Input::BeginFrame();
    Key(SDL_KEYDOWN, SDLK_F11);
    Key(SDL_KEYUP, SDLK_F11);
    Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F11));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    // One from F11 going down and one from Alt+Return. Letting F11 go adds none.
    EXPECT_EQ(heard, (std::vector<std::string>{"fullscreen", "fullscreen"}));
}

TEST_F(SdlInputTest, WindowEventsGoToTheHandlers) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id();
    for (Uint8 what :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_CLOSE}) {
        e.window.event = what;
        input->Handle(e);
    }
    // The event is still a close, so a missing check of the window id would show as a second
    // "quit".
    e.window.windowID = window->id() + 1;  // another window's
    input->Handle(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "focus", "quit"}));
}

TEST_F(SdlInputTest, PumpedInputLandsInTheNextStepOnlyAndTheWindowsEventsAtOnce) {
    // What a drawn frame pumps applies at the first of its steps, as a recording names it.
    Input::BeginFrame();
    // Gathers what opening the window left behind and throws it away, as a stray focus event would
    // add a word to the list.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window->id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 50;
    e.button.y = 30;
    push(e);
    // Three moves after the press, all due in the same step: the position ends at the last one,
    // 80.
    for (int x : {60, 70, 80}) {
        e = {};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window->id();
        e.motion.x = x;
        e.motion.y = 30;
        push(e);
    }
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id();
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);

    input->Pump();
    EXPECT_EQ(heard, std::vector<std::string>{"blur"});
    // The press is held back after Pump, while the focus loss has already been heard.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    input->PollInput();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 80);
    // The frame's second step hears nothing more.
    Input::BeginFrame();
    input->PollInput();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Down lasts for one step, but the button stays held until a release arrives.
    EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
