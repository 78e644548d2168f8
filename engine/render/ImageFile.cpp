/*
 * Turns PNG bytes into textures, either at once or when their pixels are first needed. Load and
 * Open share the same start: read the file, then check its header before spending memory on
 * pixels. Load then decodes and fills the texture, while Open hands the texture a callback that
 * keeps the compressed bytes until then. Errors travel as strings, where an empty one means
 * success, and Failure puts the file's path in front.
 */
#include "engine/render/ImageFile.h"

#include <png.h>

#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/render/PngHeader.h"

namespace engine {

namespace {

// Width and height are usable only when error is empty; the failure returns leave both at 0 and
// opaque false.
struct Checked {
    int width = 0;
    int height = 0;
    std::string error;
    bool opaque = false;
};

Checked CheckHeader(std::string_view bytes) {
    const std::optional<PngHeader> header = PngHeader::Read(bytes);
    if (!header)
        return {0, 0, "cannot be read as an image (it is not a PNG file)"};
    constexpr auto kMost = static_cast<uint32_t>(Texture2D::kMaxSize);
    // Compared while still unsigned: a stated width of 4294967295 is refused here, where a cast to
    // int first would make it -1. The casts below then hold at most kMaxSize.
    if (header->width == 0 || header->height == 0 || header->width > kMost ||
        header->height > kMost)
        return {0, 0,
                Format("has an unusable size {0}x{1} (a texture has 1 to {2} pixels a side)",
                       header->width, header->height, kMost)};
    return {static_cast<int>(header->width), static_cast<int>(header->height), {}, header->opaque};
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
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {0, 0, {}, Format("cannot be read as an image ({0})", image.message)};
    // The pixel buffer is sized from the checked header, so libpng must agree on the size before
    // it writes there.
    if (image.width != static_cast<uint32_t>(checked.width) ||
        image.height != static_cast<uint32_t>(checked.height)) {
        // Giving up between begin and finish leaves libpng's state allocated, so it is freed by
        // hand; png_image_finish_read frees it itself.
        png_image_free(&image);
        return {0, 0, {}, "cannot be read as an image (its size is not the one its header states)"};
    }
    // RGBA is r, g, b, a in memory, as Color32 is. A negative stride stores the file's top row
    // last, where the texture keeps it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> pixels(static_cast<size_t>(checked.width) *
                                static_cast<size_t>(checked.height));
    // The macro reads image.format, so the format must be set first. It yields an unsigned count,
    // cast before negating: a width of 100 gives 400, then -400.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr))
        return {0, 0, {}, Format("cannot be read as an image ({0})", image.message)};
    return {checked.width, checked.height, std::move(pixels), {}};
}

ImageFile::Loaded ImageFile::Load(const std::filesystem::path& file, FilterMode filterMode) {
    std::string bytes;
    const Checked checked = ReadChecked(file, bytes);
    if (!checked.error.empty())
        return Failure(file, checked.error);
    Decoded decoded = Decode(bytes);
    if (!decoded.error.empty())
        return Failure(file, decoded.error);
    auto texture = std::make_shared<Texture2D>(decoded.width, decoded.height, filterMode,
                                               TextureWrapMode::Clamp);
    texture->name = file.stem().string();
    texture->SetPixels32(decoded.pixels);
    texture->SetOpaque(checked.opaque);
    return {std::move(texture), ""};
}

ImageFile::Loaded ImageFile::Open(const std::filesystem::path& file, FilterMode filterMode) {
    // std::function needs a copyable callable; sharing the bytes lets copies of the callback use
    // one buffer.
    auto bytes = std::make_shared<std::string>();
    const Checked checked = ReadChecked(file, *bytes);
    if (!checked.error.empty())
        return Failure(file, checked.error);
    // The source is asked once; the bytes go with it.
    Texture2D::PixelSource source = [bytes, name = file.string()] {
        Decoded decoded = Decode(*bytes);
        if (!decoded.error.empty())
            Log::Warning("Image file " + name + ": " + decoded.error);
        // After a failed decode this is empty, which Texture2D answers with transparent pixels.
        // The move is spelled out because a member is not moved implicitly on return.
        return std::move(decoded.pixels);
    };
    auto texture = std::make_shared<Texture2D>(checked.width, checked.height, std::move(source),
                                               filterMode, TextureWrapMode::Clamp);
    texture->name = file.stem().string();
    // Set before the first pixel read, so that a failing source can still clear it.
    texture->SetOpaque(checked.opaque);
    return {std::move(texture), ""};
}

}  // namespace engine
