#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/GlFunctions.h"
#include "engine/math/Color32.h"

namespace engine::backend {

// A picture of the frame buffer or from a PNG file. Row 0 is the bottom row, as on the screen
// and in textures, so Pixel(x, y) takes screen coordinates.
class Screenshot {
public:
    Screenshot() = default;
    Screenshot(int width, int height, std::vector<Color32> pixels);

    // What has been drawn so far into the current frame buffer.
    static Screenshot Capture(const GlFunctions& gl, int width, int height);
    // Empty, with the reason in `error`, when the file cannot be read as an image.
    static std::optional<Screenshot> LoadPng(const std::filesystem::path& path, std::string& error);
    // Missing folders are created. False, with the reason in `error`, when it cannot be written.
    bool SavePng(const std::filesystem::path& path, std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Inside the picture only.
    Color32 Pixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace engine::backend
