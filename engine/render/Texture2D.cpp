/*
 * Keeps pixels on the CPU and sends changed rows to a graphics device. Reads and partial writes go
 * through Pixels(), which first runs a waiting source; writes that replace the whole picture drop
 * the source instead. The writing methods record their rows with MarkRows, and Apply uploads that
 * range and empties it. Because even a const read may fill the buffer and nothing here locks,
 * threads sharing a texture must order their access themselves.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/render/IGraphicsDevice.h"

namespace engine {

namespace {

// Relaxed order is enough because only uniqueness matters. Counting starts at 1, and a constructor
// that throws on a bad size has already used up its id.
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize)
        throw std::invalid_argument(Format("Texture size {0} x {1} is outside 1 .. {2} per side",
                                           width, height, Texture2D::kMaxSize));
}

size_t PixelCount(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

Texture2D::Texture2D(int width, int height, FilterMode filterMode, TextureWrapMode wrapMode,
                     bool mipmaps)
    : width_(width),
      height_(height),
      filterMode_(filterMode),
      wrapMode_(wrapMode),
      mipmaps_(mipmaps),
      id_(NextTextureId()) {
    // Checked before the buffer is allocated, so a negative side never reaches the conversion to
    // size_t.
    CheckSize(width, height);
    pixels_.assign(PixelCount(width, height), Color32{});
    dirtyEnd_ = height_;
}

Texture2D::Texture2D(int width, int height, PixelSource source, FilterMode filterMode,
                     TextureWrapMode wrapMode)
    : width_(width),
      height_(height),
      filterMode_(filterMode),
      wrapMode_(wrapMode),
      mipmaps_(false),
      id_(NextTextureId()),
      source_(std::move(source)) {
    CheckSize(width, height);
    if (!source_)
        throw std::invalid_argument("A texture's pixel source must be callable");
    // The rows count as changed although pixels_ is still empty; the buffer is filled by the first
    // call to Pixels().
    dirtyEnd_ = height_;
}

// The device is held weakly, so a texture may outlive it; there is then nothing to release.
Texture2D::~Texture2D() {
    if (auto device = device_.lock())
        device->ReleaseTexture(id_);
}

// For 1920 x 1080 the longer side needs 11 bits, giving 11 levels: 1920, 960, 480, 240, 120, 60,
// 30, 15, 7, 3 and 1.
int Texture2D::mipmapCount() const {
    if (!mipmaps_)
        return 1;
    // One level per halving of the longer side down to 1 pixel.
    return std::bit_width(static_cast<unsigned>(std::max(width_, height_)));
}

std::vector<Color32>& Texture2D::Pixels() const {
    if (source_) {
        // Asked once, even when it throws; the buffer then stays whole, and transparent.
        PixelSource source = std::move(source_);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
        // decoded() and the test above depend on that.
        source_ = nullptr;
        try {
            pixels_ = source();
        } catch (...) {
            pixels_.assign(PixelCount(width_, height_), Color32{});
            opaque_ = false;
            throw;
        }
        // Index() relies on the buffer holding exactly width * height pixels. A source reports
        // failure by returning another count, such as the empty vector from a failed decode.
        if (pixels_.size() != PixelCount(width_, height_)) {
            pixels_.assign(PixelCount(width_, height_), Color32{});
            opaque_ = false;
        }
    }
    return pixels_;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    return Pixels();
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // The count is checked before anything changes, so a refused call keeps both the old pixels
    // and a waiting source.
    const size_t count = PixelCount(width_, height_);
    if (pixels.size() != count)
        throw std::invalid_argument(
            Format("SetPixels32 needs {0} pixels for a {1} x {2} texture, got {3}", count, width_,
                   height_, pixels.size()));
    // Every pixel is replaced, so a source still waiting is not worth decoding.
    source_ = nullptr;
    pixels_.assign(pixels.begin(), pixels.end());
    MarkRows(0, height_);
}

void Texture2D::CheckPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range(
            Format("Pixel ({0}, {1}) is outside the {2} x {3} texture", x, y, width_, height_));
}

Color32 Texture2D::GetPixel(int x, int y) const {
    CheckPixel(x, y);
    return Pixels()[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    CheckPixel(x, y);
    // A waiting source is decoded first, so the other pixels keep the picture's values.
    Pixels()[Index(x, y)] = color;
    MarkRows(y, 1);
}

void Texture2D::Fill(Color32 color) {
    source_ = nullptr;
    pixels_.assign(PixelCount(width_, height_), color);
    MarkRows(0, height_);
}

void Texture2D::SetRows(int firstRow, int count, const Color32* pixels) {
    // Written as a subtraction because firstRow + count could overflow. With 10 rows, firstRow 8
    // takes a count of 2 but not 3, and firstRow 10 takes only 0.
    if (count < 0 || firstRow < 0 || firstRow > height_ || count > height_ - firstRow)
        throw std::out_of_range(
            Format("Rows {0} .. {0} + {1} are outside the {2} rows of the texture", firstRow, count,
                   height_));
    // Comes before the null test, so an empty span, whose data may be null, is accepted.
    if (count == 0)
        return;
    if (pixels == nullptr)
        throw std::invalid_argument("SetRows needs pixels to copy");
    std::copy_n(pixels, static_cast<size_t>(count) * static_cast<size_t>(width_),
                Pixels().begin() + static_cast<std::ptrdiff_t>(Index(0, firstRow)));
    MarkRows(firstRow, count);
}

void Texture2D::SetRows(int firstRow, std::span<const Color32> pixels) {
    const size_t rowLength = static_cast<size_t>(width_);
    if (pixels.size() % rowLength != 0)
        throw std::invalid_argument(Format("SetRows needs whole rows of {0} pixels, got {1} pixels",
                                           width_, pixels.size()));
    const size_t rows = pixels.size() / rowLength;
    // Compared as size_t before the row count is narrowed to int for the call below.
    if (rows > static_cast<size_t>(height_))
        throw std::out_of_range(
            Format("SetRows got {0} rows for a texture of {1} rows", rows, height_));
    SetRows(firstRow, static_cast<int>(rows), pixels.data());
}

// Keeps one range, so rows between two edits are sent too: marking 2 rows at 5 gives 5 to 7, end
// excluded, and then 1 row at 10 gives 5 to 11. An empty range is replaced rather than merged, or
// its leftover 0 would pull in the rows from 0 up.
void Texture2D::MarkRows(int firstRow, int count) {
    if (dirtyEnd_ == dirtyBegin_) {
        dirtyBegin_ = firstRow;
        dirtyEnd_ = firstRow + count;
        return;
    }
    dirtyBegin_ = std::min(dirtyBegin_, firstRow);
    dirtyEnd_ = std::max(dirtyEnd_, firstRow + count);
}

void Texture2D::Apply() {
    std::shared_ptr<IGraphicsDevice> device = IGraphicsDevice::Current();
    std::shared_ptr<IGraphicsDevice> previous = device_.lock();
    int first = dirtyBegin_;
    int count = dirtyEnd_ - dirtyBegin_;
    if (device && device != previous) {
        // A device that has never seen this texture needs all of it.
        first = 0;
        count = height_;
    }
    // Without a device nothing is sent, yet the range is still cleared below. No row is lost, as
    // the next device differs from the empty device_ and gets the full height.
    if (device && count > 0)
        device->UploadTexture(*this, first, count);
    if (previous && previous != device)
        previous->ReleaseTexture(id_);
    // Reached only once the upload has returned; if it throws, the changed rows and the old device
    // stay recorded for another try.
    device_ = device;

    ++uploadCount_;
    uploadedRows_ += static_cast<uint64_t>(count);
    lastUploadFirstRow_ = first;
    lastUploadRowCount_ = count;
    dirtyBegin_ = dirtyEnd_ = 0;
}

}  // namespace engine
