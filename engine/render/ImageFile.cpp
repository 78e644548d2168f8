/*
 * Decodes an image file with SDL2_image, converts it to RGBA and copies its rows, flipped, into a
 * new clamped Texture2D. A step that fails in SDL returns an empty texture with a message that
 * starts with the file name. The deleter frees both surfaces on every return path.
 */
#include "engine/render/ImageFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

ImageFile::Loaded ImageFile::Load(const std::filesystem::path& file, FilterMode filterMode) {
    const std::string name = file.string();
    Surface loaded(IMG_Load(name.c_str()));
    if (!loaded)
        return {nullptr, name + ": cannot be read as an image (" + IMG_GetError() + ")"};
    // RGBA32 is r, g, b, a in memory whatever the byte order, as Color32 is.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return {nullptr, name + ": cannot be converted to RGBA (" + SDL_GetError() + ")"};
    const int width = rgba->w;
    const int height = rgba->h;
    // Checked before the Texture2D is built, because its constructor throws on such sizes while
    // this function reports them as text.
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize)
        return {nullptr, name + ": has an unusable size " + std::to_string(width) + "x" +
                             std::to_string(height)};

    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_LockSurface(rgba.get()) != 0)
        return {nullptr, name + ": cannot be read (" + SDL_GetError() + ")"};
    const auto* bytes = static_cast<const unsigned char*>(rgba->pixels);
    // SDL stores the top row first and the texture the bottom row first: with height 4, source row
    // 0 goes to row 3. Rows are copied singly because pitch may be larger than the pixel bytes of
    // one row.
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width)],
                    bytes + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(width) * sizeof(Color32));
    SDL_UnlockSurface(rgba.get());

    auto texture = std::make_shared<Texture2D>(width, height, filterMode, TextureWrapMode::Clamp);
    texture->name = file.stem().string();
    texture->SetPixels32(pixels);
    return {std::move(texture), ""};
}

}  // namespace engine
