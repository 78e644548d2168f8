#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/RunOptions.h"

namespace engine::backend {
class GlRenderer;
}

// What --screenshot and --screenshot-frame ask of a run: which frame goes to which PNG.
class ScreenshotRequest {
public:
    explicit ScreenshotRequest(const engine::RunOptions& options)
        : path_(options.screenshotPath), frame_(options.screenshotFrame) {}

    bool wanted() const { return path_.has_value(); }
    std::optional<long> frame() const { return frame_; }
    // Whether the frame just stepped is the one asked for; without a frame number the last
    // frame is taken by TakeLast.
    bool Due(int64_t frameCount) const {
        return path_ && !taken_ && frame_ && frameCount == *frame_;
    }
    // Draws the world as it stands and saves it; reports a failure on standard error.
    bool Take(engine::backend::GlRenderer& renderer);
    // At the end of the run: the last frame, unless a numbered one was asked for (a run that
    // ended before it is reported).
    bool TakeLast(engine::backend::GlRenderer& renderer);

private:
    std::optional<std::string> path_;
    std::optional<long> frame_;
    bool taken_ = false;
};
