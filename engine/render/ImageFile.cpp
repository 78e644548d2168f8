#include "engine/render/ImageFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/render/PngHeader.h"

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Checked {
    int width = 0;
    int height = 0;
    std::string error;
};

Checked CheckHeader(std::string_view bytes) {
    const std::optional<PngHeader> header = PngHeader::Read(bytes);
    if (!header)
        return {0, 0, "cannot be read as an image (it is not a PNG file)"};
    constexpr auto kMost = static_cast<uint32_t>(Texture2D::kMaxSize);
    if (header->width == 0 || header->height == 0 || header->width > kMost ||
        header->height > kMost)
        return {0, 0,
                Format("has an unusable size {0}x{1} (a texture has 1 to {2} pixels a side)",
                       header->width, header->height, kMost)};
    return {static_cast<int>(header->width), static_cast<int>(header->height), {}};
}

Checked ReadChecked(const std::filesystem::path& file, std::string& bytes) {
    FileReader::Result read = FileReader::Read(file);
    if (!read.ok())
        return {0, 0, "cannot be read (" + read.reason + ")"};
    bytes = std::move(read.contents);
    return CheckHeader(bytes);
}

ImageFile::Loaded Failure(const std::filesystem::path& file, const std::string& error) {
    return {nullptr, file.string() + ": " + error};
}

}  // namespace

ImageFile::Decoded ImageFile::Decode(std::string_view bytes) {
    Checked checked = CheckHeader(bytes);
    if (!checked.error.empty())
        return {0, 0, {}, std::move(checked.error)};
    Surface loaded(IMG_LoadTyped_RW(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG"));
    if (!loaded)
        return {0, 0, {}, Format("cannot be read as an image ({0})", IMG_GetError())};
    if (loaded->w != checked.width || loaded->h != checked.height)
        return {0, 0, {}, "cannot be read as an image (its size is not the one its header states)"};
    // RGBA32 is r, g, b, a in memory whatever the byte order, as Color32 is. Most files decode
    // to it already and need no converted copy.
    Surface converted;
    SDL_Surface* rgba = loaded.get();
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted)
            return {0, 0, {}, Format("cannot be converted to RGBA ({0})", SDL_GetError())};
        rgba = converted.get();
    }
    if (SDL_LockSurface(rgba) != 0)
        return {0, 0, {}, Format("cannot be read ({0})", SDL_GetError())};
    const auto width = static_cast<size_t>(checked.width);
    const auto height = static_cast<size_t>(checked.height);
    std::vector<Color32> pixels(width * height);
    const auto* rows = static_cast<const unsigned char*>(rgba->pixels);
    for (size_t row = 0; row < height; ++row)
        std::memcpy(&pixels[(height - 1 - row) * width],
                    rows + row * static_cast<size_t>(rgba->pitch), width * sizeof(Color32));
    SDL_UnlockSurface(rgba);
    return {checked.width, checked.height, std::move(pixels), {}};
}

ImageFile::Loaded ImageFile::Load(const std::filesystem::path& file, FilterMode filterMode) {
    std::string bytes;
    if (Checked checked = ReadChecked(file, bytes); !checked.error.empty())
        return Failure(file, checked.error);
    Decoded decoded = Decode(bytes);
    if (!decoded.error.empty())
        return Failure(file, decoded.error);
    auto texture = std::make_shared<Texture2D>(decoded.width, decoded.height, filterMode,
                                               TextureWrapMode::Clamp);
    texture->name = file.stem().string();
    texture->SetPixels32(decoded.pixels);
    return {std::move(texture), ""};
}

ImageFile::Loaded ImageFile::Open(const std::filesystem::path& file, FilterMode filterMode) {
    auto bytes = std::make_shared<std::string>();
    const Checked checked = ReadChecked(file, *bytes);
    if (!checked.error.empty())
        return Failure(file, checked.error);
    // The source is asked once; the bytes go with it.
    Texture2D::PixelSource source = [bytes, name = file.string()] {
        Decoded decoded = Decode(*bytes);
        if (!decoded.error.empty())
            Log::Warning("Image file " + name + ": " + decoded.error);
        return std::move(decoded.pixels);
    };
    auto texture = std::make_shared<Texture2D>(checked.width, checked.height, std::move(source),
                                               filterMode, TextureWrapMode::Clamp);
    texture->name = file.stem().string();
    return {std::move(texture), ""};
}

}  // namespace engine
