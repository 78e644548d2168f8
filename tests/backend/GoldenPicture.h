#pragma once

#include <filesystem>
#include <string>

#include "engine/backend/Screenshot.h"

// The pictures the golden-screen test keeps and compares.
class GoldenPicture {
public:
    // A pixel counts as changed when a channel moved by more than this, and a picture as the
    // same when at most this share of its pixels changed: room for the edges a rasteriser
    // places a little differently, not for anything laid out anew.
    static constexpr int kChannelTolerance = 24;
    static constexpr double kTolerance = 0.0025;

    struct Difference {
        int changedPixels = 0;
        int totalPixels = 0;
        // The expected picture faded, with the changed pixels in red.
        engine::backend::Screenshot picture;
        bool Within(double share) const { return changedPixels <= share * totalPixels; }
    };

    // Each `factor` x `factor` block averaged into one pixel.
    static engine::backend::Screenshot Shrink(const engine::backend::Screenshot& picture,
                                              int factor);
    // Pictures of different sizes differ everywhere.
    static Difference Compare(const engine::backend::Screenshot& expected,
                              const engine::backend::Screenshot& actual);
};
