#pragma once

namespace engine {

// The size of the output surface in pixels. Backends set it from the window or device; tests set
// it directly. Portrait phone defaults so headless runs match the shipped shape.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    Screen() = delete;

    static int width();
    static int height();
    static float dpi();

    // Both sizes must be positive.
    static void SetResolution(int width, int height);
    // Must be positive and finite.
    static void SetDpi(float dpi);
    // Back to the portrait defaults.
    static void Reset();
};

}  // namespace engine
