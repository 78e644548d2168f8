/*
 * Opens a window with an OpenGL ES 3.0 context and reports its size, place and fullscreen state.
 * Open works in a fixed order: hints, video system, GL attributes, window, context, driver
 * functions. A step that fails returns a message instead of a window, and the destructor undoes
 * what was already set up. windowed_ keeps the geometry outside fullscreen; geometry() hands it
 * out while fullscreen and measures the window otherwise.
 */
#include "engine/backend/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string_view>

namespace engine::backend {

namespace {

// At least a corner's worth of the window lies on one of the displays.
bool OnSomeDisplay(SDL_Rect window) {
    // The overlap must reach this size both ways on a single display: 32 columns on each of two
    // neighbours do not count.
    constexpr int kVisible = 64;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect display;
        SDL_Rect overlap;
        if (SDL_GetDisplayBounds(i, &display) == 0 &&
            SDL_IntersectRect(&window, &display, &overlap) && overlap.w >= kVisible &&
            overlap.h >= kVisible)
            return true;
    }
    return false;
}

// Only X11 opens a window by its frame's corner; elsewhere SDL places the content itself.
WindowBorders FrameToTakeOff(SDL_Window* window) {
    WindowBorders frame;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11" ||
        SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        return {};
    // Any other driver, or a frame SDL cannot measure, has given empty borders above.
    return frame;
}

}  // namespace

// Only the left and top borders matter, as the size stays that of the content. Content at (110,
// 130) inside a frame 10 wide at the left and 30 at the top reopens at (100, 100).
WindowGeometry ReopeningGeometry(WindowGeometry content, WindowBorders frame) {
    content.x -= frame.left;
    content.y -= frame.top;
    return content;
}

SdlWindow::Opened SdlWindow::Open(const WindowOptions& options) {
    // The message is put together before the half-built window is destroyed, whose SDL calls could
    // replace the error.
    auto fail = [](std::string what) { return Opened{nullptr, what + ": " + SDL_GetError()}; };
    // Touches reach the game as touches only; the engine makes the first finger the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("cannot start the video system");
    // Tells the destructor that there is a video system to shut down; after a failed start there
    // is none.
    window->videoStarted_ = true;

    // The shader dialect a phone runs.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // SDL uses these when it creates the window and the context, so they have to be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int width = options.width;
    int height = options.height;
    // One missing side replaces both, giving an upright 9:16 window at nine tenths of the usable
    // height. The preset 720 by 1280 gives 1152 high and 648 wide.
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 720, 1280};
        SDL_GetDisplayUsableBounds(0, &usable);
        height = std::max(320, usable.h * 9 / 10);
        width = height * 9 / 16;
    }
    int x = options.x.value_or(SDL_WINDOWPOS_CENTERED);
    int y = options.y.value_or(SDL_WINDOWPOS_CENTERED);
    // A remembered place may be on a display that is gone. With only one coordinate given there is
    // no check, and the other is centred.
    if (options.x && options.y && !OnSomeDisplay({x, y, width, height}))
        x = y = SDL_WINDOWPOS_CENTERED;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_.reset(SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags));
    if (!window->window_)
        return fail("cannot open a window");
    window->context_.reset(SDL_GL_CreateContext(window->window_.get()));
    if (!window->context_)
        return fail("cannot create an OpenGL ES 3.0 context");
    std::string missing;
    auto gl = GlFunctions::Load(missing);
    // Not an SDL failure, so fail is not used: it would append an unrelated SDL error.
    if (!gl)
        return Opened{nullptr, "the OpenGL ES driver lacks " + missing};
    window->gl_ = *gl;
    // Some drivers (offscreen ones) cannot wait for the display; drawing works regardless.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // A window opened in fullscreen has no windowed geometry to measure, so the requested one is
    // kept for later. Otherwise the real one is read back, as the window may not have ended up
    // where it was asked for.
    window->windowed_ = {options.x.value_or(0), options.y.value_or(0), width, height};
    if (!options.fullscreen)
        window->windowed_ = window->geometry();
    return Opened{std::move(window), {}};
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for, and both before the video system.
    context_.reset();
    window_.reset();
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return h;
}

float SdlWindow::pixelsPerPoint() const {
    int points = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &points, &h);
    // Widths of 1440 pixels and 720 points give 2. A window without width gives 1 rather than a
    // division by zero.
    return points > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(points) : 1.0f;
}

float SdlWindow::dpi() const {
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // 0 means that the density is not known.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0)
        return 0;
    return diagonal;
}

bool SdlWindow::fullscreen() const {
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so this holds for either
    // kind.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == this->fullscreen())
        return;
    // Taken before the switch, because in fullscreen geometry() only returns windowed_ itself.
    if (fullscreen)
        windowed_ = geometry();
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

WindowGeometry SdlWindow::geometry() const {
    if (fullscreen())
        return windowed_;
    WindowGeometry g;
    SDL_GetWindowPosition(window_.get(), &g.x, &g.y);
    SDL_GetWindowSize(window_.get(), &g.width, &g.height);
    return ReopeningGeometry(g, FrameToTakeOff(window_.get()));
}

}  // namespace engine::backend
