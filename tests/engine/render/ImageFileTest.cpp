/*
 * Turns small PNG files into textures and checks what comes back, through Load, which returns with
 * the pixels decoded, and through Open, which leaves decoding to the first pixel read. Sound
 * pictures are written with libpng; broken ones are assembled byte by byte from a header. A
 * failure known on return arrives in `error` with no texture, while one met later, on the first
 * read, arrives as a log line and transparent pixels. The fixture gives each test its own folder
 * and log capture, so log counts cover that test alone.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"
#include "support/Platform.h"

using engine::Color32;
using engine::ImageFile;
using engine::Texture2D;

namespace {

// Writes a PNG whose rows, top first, are `rows`, in the format given (RGBA, RGB, grey).
void WritePng(const std::filesystem::path& file, const std::vector<std::vector<Color32>>& rows,
              uint32_t format = PNG_FORMAT_RGBA) {
    // libpng takes one block of memory, so the rows are joined end to end, the top one first.
    std::vector<Color32> pixels;
    for (const std::vector<Color32>& row : rows)
        pixels.insert(pixels.end(), row.begin(), row.end());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // The width comes from the first row alone: there must be at least one row, and all must be
    // equally long.
    image.width = static_cast<uint32_t>(rows[0].size());
    image.height = static_cast<uint32_t>(rows.size());
    image.format = format;
    // A row stride of 0 tells libpng that the rows are packed with no gap between them.
    ASSERT_TRUE(
        png_image_write_to_file(&image, file.string().c_str(), 0, pixels.data(), 0, nullptr))
        << image.message;
}

// A PNG's signature and image header stating a size, followed by nothing it could decode.
std::string PngClaiming(uint32_t width, uint32_t height, char colourType = 6) {
    // The length is given because the literal holds NUL bytes: 8 of signature, 4 of chunk length
    // (13) and 4 of chunk type make 16.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG numbers are big-endian: 60000 is written as 00 00 EA 60.
    for (uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((side >> shift) & 0xff);
    // Bit depth 8, the colour type (6 is RGBA, 2 is RGB) and three zero bytes end the 13-byte
    // header; "crc." fills the place of its checksum. That makes 33 bytes, and 113 with the zeros.
    bytes += std::string("\x08") + colourType + std::string("\0\0\0", 3) + "crc." +
             std::string(80, '\0');
    return bytes;
}

class ImageFileTest : public testing::Test {
protected:
    storage_testing::TempDir dir;
    testing_support::LogCapture log;
};

// The picture is 2 x 3, so the file's top row is read at y = 2 and its bottom row at y = 0. The
// half-transparent colour must come back unscaled by its alpha.
TEST_F(ImageFileTest, TheFilesTopRowIsTheTexturesLastWithColoursAndAlphaKept) {
    const Color32 red{255, 0, 0, 255}, half{10, 200, 30, 128}, blue{0, 0, 255, 255};
    WritePng(dir / "rows.png", {{red, half}, {half, half}, {blue, blue}});
    // Open decodes on the first read; what it gives is the same.
    for (auto read : {&ImageFile::Load, &ImageFile::Open}) {
        auto loaded = read(dir / "rows.png", engine::FilterMode::Point);
        ASSERT_TRUE(loaded.texture) << loaded.error;
        const auto& texture = *loaded.texture;
        // This has to come before GetPixel, which would decode an opened texture too.
        EXPECT_EQ(texture.decoded(), read == &ImageFile::Load);
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(texture.height(), 3);
        EXPECT_EQ(texture.filterMode(), engine::FilterMode::Point);
        EXPECT_EQ(texture.GetPixel(0, 2), red);
        EXPECT_EQ(texture.GetPixel(1, 2), half);
        EXPECT_EQ(texture.GetPixel(0, 0), blue);
        EXPECT_EQ(texture.name, "rows");
    }
    EXPECT_TRUE(log.lines.empty());
}

// Open must refuse these as Load does, without waiting for a pixel read, and with the same text.
TEST_F(ImageFileTest, WhatIsNotAPictureOfAUsableSizeIsRefusedBeforeDecodingNamingTheFile) {
    storage_testing::WriteText(dir / "broken.png", "not a picture");
    // 113 bytes that would make the decoder ask for 13 GiB.
    storage_testing::WriteText(dir / "huge.png", PngClaiming(60000, 60000));
    // One past the limit on one side only: the limit holds for each side, not for the area.
    storage_testing::WriteText(dir / "wide.png", PngClaiming(Texture2D::kMaxSize + 1, 1));
    storage_testing::WriteText(dir / "empty.png", PngClaiming(0, 4));
    // Opening a FIFO that has no writer blocks by default, so the refusal has to come from the
    // file's type.
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    struct Case {
        const char* file;
        std::string error;
    };
    const Case cases[] = {
        {"broken.png", "cannot be read as an image (it is not a PNG file)"},
        {"huge.png", "has an unusable size 60000x60000 (a texture has 1 to 16384 pixels a side)"},
        {"wide.png", "has an unusable size 16385x1 (a texture has 1 to 16384 pixels a side)"},
        {"empty.png", "has an unusable size 0x4 (a texture has 1 to 16384 pixels a side)"},
        {"absent.png", "cannot be read (No such file or directory)"},
        {"fifo.png", "cannot be read (it is a FIFO, not a regular file)"},
    };
    for (const Case& c : cases)
        for (auto read : {&ImageFile::Load, &ImageFile::Open}) {
            // The std::string makes this compare the text rather than two pointers.
            if (testing_support::kOnTheWeb && c.file == std::string("fifo.png"))
                continue;  // the web platform has no FIFOs
            auto loaded = read(dir / c.file, engine::FilterMode::Bilinear);
            EXPECT_FALSE(loaded.texture);
            EXPECT_EQ(loaded.error, (dir / c.file).string() + ": " + c.error);
        }
    // Decode is given bytes and no path, and must report the oversized header as well.
    EXPECT_NE(ImageFile::Decode(PngClaiming(60000, 60000)).error, "");
}

// The 4 x 2 header is usable, so Open has no reason to refuse the file; only decoding finds that
// no image data follows.
TEST_F(ImageFileTest, APictureThatFailsToDecodeLateIsOneWarningAndStaysTransparent) {
    storage_testing::WriteText(dir / "damaged.png", PngClaiming(4, 2));
    EXPECT_FALSE(ImageFile::Load(dir / "damaged.png").texture);
    auto opened = ImageFile::Open(dir / "damaged.png");
    ASSERT_TRUE(opened.texture) << opened.error;
    // Load's failure was returned, not logged, and Open has not decoded yet.
    EXPECT_TRUE(log.lines.empty());
    // This first read tries to decode and fails, leaving 4 x 2 = 8 clear pixels.
    EXPECT_EQ(opened.texture->GetPixels32(), std::vector<Color32>(8, Color32{0, 0, 0, 0}));
    (void)opened.texture->GetPixel(0, 0);
    // The second read must not try again, or there would be a second warning.
    ASSERT_EQ(log.lines.size(), 1u);
    // Finding the text at position 0 makes this a prefix check; the reason after the bracket is
    // left open.
    EXPECT_EQ(
        log.lines[0].text.rfind(
            "Image file " + (dir / "damaged.png").string() + ": cannot be read as an image (", 0),
        0u)
        << log.lines[0].text;
}

// A picture with no alpha channel and no transparent colour is opaque before it is decoded, so
// it can be drawn without blending; one that then fails to decode is transparent, and not.
TEST_F(ImageFileTest, OnlyAPictureWithoutAlphaIsOpaqueAndOnlyWhileItDecodes) {
    // Every alpha is 255, yet rgba.png is expected not to be opaque: the file's format decides,
    // not its pixels.
    const std::vector<std::vector<Color32>> rows{{{200, 100, 50, 255}, {10, 20, 30, 255}}};
    WritePng(dir / "rgba.png", rows);
    WritePng(dir / "rgb.png", rows, PNG_FORMAT_RGB);
    WritePng(dir / "grey.png", rows, PNG_FORMAT_GRAY);
    // The RGB picture with a transparent colour chunk after its header (its check unread here).
    std::string keyed = storage_testing::ReadText(dir / "rgb.png");
    // The insertion point follows the 8-byte signature and the 25-byte header chunk (4 + 4 + 13 +
    // 4). The new chunk is 4 + 4 + 6 + 4 = 18 bytes, with two bytes for each of the three colour
    // channels.
    keyed.insert(8 + 25, std::string("\0\0\0\x06tRNS\0\0\0\0\0\0crc.", 18));
    storage_testing::WriteText(dir / "keyed.png", keyed);
    // An RGB header and image data that does not decode.
    storage_testing::WriteText(dir / "damaged.png", PngClaiming(4, 2, 2).substr(0, 33) +
                                                        std::string("\0\0\0\x04IDATjunkcrc.", 16));
    const struct {
        const char* file;
        bool opaque;
    } cases[] = {{"rgba.png", false},
                 {"rgb.png", true},
                 {"grey.png", true},
                 {"keyed.png", false},
                 {"damaged.png", true}};
    for (const auto& c : cases)
        for (auto read : {&ImageFile::Load, &ImageFile::Open}) {
            auto loaded = read(dir / c.file, engine::FilterMode::Bilinear);
            // Load gives no texture for a picture that fails to decode, so there is nothing to
            // ask.
            if (!loaded.texture)
                continue;
            // No pixel has been read here, so an opened texture answers before decoding.
            EXPECT_EQ(loaded.texture->opaque(), c.opaque) << c.file;
        }
    auto damaged = ImageFile::Open(dir / "damaged.png");
    ASSERT_TRUE(damaged.texture);
    (void)damaged.texture->GetPixel(0, 0);
    // The failed read left clear pixels, so drawing without blending would now be wrong.
    EXPECT_FALSE(damaged.texture->opaque());
    // The textures opened in the loop were never read, so only this last one logged.
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
