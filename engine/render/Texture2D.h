#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/FilterMode.h"
#include "engine/render/TextureWrapMode.h"

namespace engine {

class IGraphicsDevice;

// A 32-bit RGBA texture that owns its pixels on the CPU. Row 0 is the bottom row (texture
// coordinate v = 0) and pixel (x, y) is at index y * width + x. Edits change only the CPU buffer
// and remember which rows changed; Apply sends those rows to the graphics device. Textures are
// shared assets, held by std::shared_ptr. A texture read from a file may know only its size at
// first: its pixels come from a source on first use, so a picture never drawn is never decoded.
class Texture2D {
public:
    // Larger sides are rejected: no device we target samples them, and the pixel count must fit.
    static constexpr int kMaxSize = 16384;

    // Every pixel starts as transparent black (0, 0, 0, 0).
    Texture2D(int width, int height, FilterMode filterMode = FilterMode::Bilinear,
              TextureWrapMode wrapMode = TextureWrapMode::Repeat, bool mipmaps = false);
    // Pixels for a texture of known size, asked for once; anything but width * height of them
    // (a file that no longer decodes) leaves the texture transparent black.
    using PixelSource = std::function<std::vector<Color32>()>;
    Texture2D(int width, int height, PixelSource source,
              FilterMode filterMode = FilterMode::Bilinear,
              TextureWrapMode wrapMode = TextureWrapMode::Repeat);
    ~Texture2D();
    // A texture's identity is its device-side copy; duplicating one would alias it.
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    // Whether the device keeps a mip chain; fixed at creation.
    bool mipmaps() const { return mipmaps_; }
    // Levels of the mip chain including the full-size one; 1 without mipmaps.
    int mipmapCount() const;
    // Unique for the process; how a device tells textures apart.
    uint64_t textureId() const { return id_; }

    // Whether the pixels are in memory: false until a texture with a source is first read.
    bool decoded() const { return !source_; }
    // Whether every pixel is known to be fully opaque (a picture with no alpha), so that a
    // device may draw it without blending. Whoever writes its pixels keeps it true; a source
    // that fails leaves the texture transparent and no longer opaque.
    bool opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }

    // A copy of the pixel buffer.
    std::vector<Color32> GetPixels32() const;
    // The pixel buffer itself, for devices and screenshots.
    std::span<const Color32> pixels() const { return Pixels(); }
    // Replaces every pixel; the size must be width * height.
    void SetPixels32(std::span<const Color32> pixels);
    // Coordinates must lie inside the texture.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);
    // Copies `count` whole rows starting at row `firstRow` from `pixels` (count * width values).
    void SetRows(int firstRow, int count, const Color32* pixels);
    // The same with the row count taken from the span, whose size must be a multiple of width.
    void SetRows(int firstRow, std::span<const Color32> pixels);

    // Sends the rows changed since the last Apply to the current graphics device, or every row
    // when that device has not seen this texture yet. Each call counts as one upload, even when
    // no row changed.
    void Apply();

    // Rows changed since the last Apply; the count is 0 when the device copy is up to date.
    int dirtyFirstRow() const { return dirtyBegin_; }
    int dirtyRowCount() const { return dirtyEnd_ - dirtyBegin_; }

    // Upload statistics, kept with or without a device.
    uint64_t uploadCount() const { return uploadCount_; }
    uint64_t uploadedRows() const { return uploadedRows_; }
    uint64_t uploadedBytes() const { return uploadedRows_ * static_cast<uint64_t>(RowBytes()); }
    int lastUploadFirstRow() const { return lastUploadFirstRow_; }
    int lastUploadRowCount() const { return lastUploadRowCount_; }

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    size_t RowBytes() const { return static_cast<size_t>(width_) * sizeof(Color32); }
    void CheckPixel(int x, int y) const;
    // The buffer, filled from the source first if it has not been.
    std::vector<Color32>& Pixels() const;
    void MarkRows(int firstRow, int count);

    int width_;
    int height_;
    FilterMode filterMode_;
    TextureWrapMode wrapMode_;
    bool mipmaps_;
    mutable bool opaque_ = false;
    uint64_t id_;
    // Mutable so that reading a texture may decode it.
    mutable std::vector<Color32> pixels_;
    mutable PixelSource source_;

    // Changed rows, half open; a new texture is wholly changed because no device has it yet.
    int dirtyBegin_ = 0;
    int dirtyEnd_ = 0;
    // The device that holds this texture's rows, to release them and to notice a new device.
    std::weak_ptr<IGraphicsDevice> device_;

    uint64_t uploadCount_ = 0;
    uint64_t uploadedRows_ = 0;
    int lastUploadFirstRow_ = 0;
    int lastUploadRowCount_ = 0;
};

}  // namespace engine
