/*
 * Moves pictures between the frame buffer, PNG files and a plain array of pixels. The array starts
 * with the bottom row, which is how OpenGL reads pixels back, while SDL surfaces start with the
 * top row; loading and saving therefore both reverse the rows, and capturing does not. Capture and
 * LoadPng end in the checking constructor.
 */
#include "engine/backend/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/core/Format.h"

namespace engine::backend {

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

}  // namespace

Screenshot::Screenshot(int width, int height, std::vector<Color32> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    // The signs are tested first because a negative size wraps when cast: -1 by -1 would multiply
    // to 1 and accept a single pixel. The count is taken from pixels_, as the parameter has
    // already been moved from.
    if (width < 0 || height < 0 ||
        pixels_.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument(
            Format("A {0} x {1} picture needs {2} pixels, got {3}", width, height,
                   static_cast<size_t>(width) * static_cast<size_t>(height), pixels_.size()));
}

Screenshot Screenshot::Capture(const GlFunctions& gl, int width, int height) {
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Four-byte pixels make every row a multiple of 4 bytes, so this alignment adds no padding and
    // the rows land tightly packed in the vector.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return Screenshot(width, height, std::move(pixels));
}

Color32 Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range(
            Format("Pixel ({0}, {1}) is outside the {2} x {3} picture", x, y, width_, height_));
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

std::optional<Screenshot> Screenshot::LoadPng(const std::filesystem::path& path,
                                              std::string& error) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = Format("cannot read the picture {0}: {1}", path.string(), IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, which lets whole rows be
    // copied into Color32.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = Format("cannot convert the picture {0}: {1}", path.string(), SDL_GetError());
        return std::nullopt;
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Source rows are stepped by pitch, which may be larger than w * 4. With h = 4, file row 0
    // goes to picture row 3.
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    // Files run top to bottom.
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels[static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w)],
                    bytes + static_cast<ptrdiff_t>(row) * rgba->pitch,
                    static_cast<size_t>(w) * sizeof(Color32));
    return Screenshot(w, h, std::move(pixels));
}

bool Screenshot::SavePng(const std::filesystem::path& path, std::string& error) const {
    if (path.has_parent_path()) {
        // A failure here is not reported at once: writing the file then fails and gives the
        // reason.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = Format("cannot make a picture: {0}", SDL_GetError());
        return false;
    }
    auto* bytes = static_cast<uint8_t*>(surface->pixels);
    // The same reversal as in LoadPng, so a saved picture loads the same way up.
    for (int row = 0; row < height_; ++row)
        std::memcpy(bytes + static_cast<ptrdiff_t>(row) * surface->pitch,
                    &pixels_[static_cast<size_t>(height_ - 1 - row) * static_cast<size_t>(width_)],
                    static_cast<size_t>(width_) * sizeof(Color32));
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = Format("cannot write the picture {0}: {1}", path.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::backend
