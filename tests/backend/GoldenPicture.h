#pragma once

#include <filesystem>
#include <string>

#include "engine/backend/Screenshot.h"

// The pictures the golden-screen test keeps and compares.
class GoldenPicture {
public:
    // A headless run draws the same pixels on every run, so a picture matches only exactly: any
    // room left lets a change that moves a few edge pixels land without its pictures, and the
    // next change that draws them anew then shows the difference as its own.
    struct Difference {
        int changedPixels = 0;
        // The most any channel of a changed pixel moved.
        int largestChange = 0;
        // The expected picture faded, with the changed pixels in red.
        engine::backend::Screenshot picture;
    };

    // Each `factor` x `factor` block averaged into one pixel.
    static engine::backend::Screenshot Shrink(const engine::backend::Screenshot& picture,
                                              int factor);
    // Pictures of different sizes differ everywhere.
    static Difference Compare(const engine::backend::Screenshot& expected,
                              const engine::backend::Screenshot& actual);
};
