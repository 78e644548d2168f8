#pragma once

#include <SDL2/SDL_video.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/GlFunctions.h"

namespace engine::backend {

// A window's place on the desktop in screen points, as the user left it.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The desktop's frame around a window's content, in points.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The corner to open a window at so that its content lands on `content` again. X11 puts a new
// window's frame at the corner it is given but reports where the content is: kept as read, a
// framed window would move down by its title bar on every run.
WindowGeometry ReopeningGeometry(WindowGeometry content, WindowBorders frame);

struct WindowOptions {
    std::string title;
    // Points (the desktop's units); high-DPI screens give more pixels. 0 by 0 is a portrait
    // 9:16 window filling most of the display's height.
    int width = 0;
    int height = 0;
    // Centred when not given, or when the window would not show on any display.
    std::optional<int> x;
    std::optional<int> y;
    bool fullscreen = false;
    bool resizable = true;
    // For offscreen rendering: nothing shows on the desktop.
    bool hidden = false;
    bool vsync = true;
};

// An SDL window with an OpenGL ES 3.0 context current on this thread, and the context's entry
// points. Video stays initialised while any window is open.
class SdlWindow {
public:
    struct Opened {
        std::unique_ptr<SdlWindow> window;
        std::string error;
    };
    static Opened Open(const WindowOptions& options);

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    const GlFunctions& gl() const { return gl_; }
    uint32_t id() const { return SDL_GetWindowID(window_.get()); }

    // The drawable in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    // Pixels over points along x; 1 without high DPI.
    float pixelsPerPoint() const;
    // Dots per inch of the display the window is on; 0 when SDL cannot tell.
    float dpi() const;

    void Swap() { SDL_GL_SwapWindow(window_.get()); }

    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);
    // Where the window is while not fullscreen, as the corner to open it at again.
    WindowGeometry geometry() const;

private:
    struct DestroyWindow {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };
    struct DeleteContext {
        void operator()(void* context) const { SDL_GL_DeleteContext(context); }
    };
    SdlWindow() = default;

    bool videoStarted_ = false;
    std::unique_ptr<SDL_Window, DestroyWindow> window_;
    std::unique_ptr<void, DeleteContext> context_;
    GlFunctions gl_;
    WindowGeometry windowed_;
};

}  // namespace engine::backend
