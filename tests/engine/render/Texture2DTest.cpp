/*
 * Exercises a texture that keeps its pixels in memory and sends them to the current graphics
 * device on Apply. Edits widen a single range of changed rows; Apply sends that range, or every
 * row to a device that has not had the texture, and then clears it. Tests that need to see the
 * traffic install a RecordingDevice as the current one before calling Apply; the others run with
 * no device and rely on the texture's own counters, which advance all the same. Sizes, coordinates
 * and row ranges that do not fit must throw and leave the pixels as they were.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/render/IGraphicsDevice.h"
#include "support/ParamName.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Color32;
using engine::FilterMode;
using engine::IGraphicsDevice;
using engine::Texture2D;
using engine::TextureWrapMode;
using testing_support::NumberName;

// Blue is half transparent so that a lost alpha would show; clear is what every pixel of a new
// texture holds.
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 128};
constexpr Color32 kClear{0, 0, 0, 0};

// Keeps what a backend would be sent, including a copy of the rows at the time of the upload.
class RecordingDevice : public IGraphicsDevice {
public:
    // The rows are copied because the texture may be edited or destroyed before a test looks at
    // them.
    struct Upload {
        uint64_t textureId;
        int firstRow;
        int rowCount;
        std::vector<Color32> rows;
    };

    // pixels() spans the whole texture row by row, so the rows sent are cut out by index: in a
    // texture 2 wide, row 2 alone is elements 4 up to, but not including, 6.
    void UploadTexture(const Texture2D& texture, int firstRow, int rowCount) override {
        const auto all = texture.pixels();
        const size_t width = static_cast<size_t>(texture.width());
        uploads.push_back({texture.textureId(), firstRow, rowCount,
                           std::vector<Color32>(all.begin() + firstRow * width,
                                                all.begin() + (firstRow + rowCount) * width)});
    }
    // Just the id arrives, so a release can be recorded while its texture is being destroyed.
    void ReleaseTexture(uint64_t textureId) override { released.push_back(textureId); }

    std::vector<Upload> uploads;
    std::vector<uint64_t> released;
};

class Texture2DTest : public render_test::RenderTest {};

TEST_F(Texture2DTest, StartsTransparentWithTheSettingsItWasMadeWith) {
    const Texture2D texture(256, 128, FilterMode::Point, TextureWrapMode::Clamp, false);
    EXPECT_EQ(texture.width(), 256);
    EXPECT_EQ(texture.height(), 128);
    EXPECT_EQ(texture.filterMode(), FilterMode::Point);
    EXPECT_EQ(texture.wrapMode(), TextureWrapMode::Clamp);
    EXPECT_FALSE(texture.mipmaps());
    const std::vector<Color32> pixels = texture.GetPixels32();
    ASSERT_EQ(pixels.size(), 256u * 128u);
    // ASSERT rather than EXPECT, so that a failure stops at the first of the 32768 pixels instead
    // of reporting each one.
    for (const Color32& p : pixels)
        ASSERT_EQ(p, kClear);
}

// Devices are told of a release by id alone, so two textures alike in everything else must still
// differ in it.
TEST_F(Texture2DTest, EachTextureHasItsOwnId) {
    const Texture2D a(4, 4), b(4, 4);
    EXPECT_NE(a.textureId(), b.textureId());
}

// A texture whose pixels come from a source: asked once, on the first read, and not at all when
// every pixel is replaced before.
TEST_F(Texture2DTest, ASourceIsAskedOnceOnFirstReadAndNotWhenEveryPixelIsReplaced) {
    struct Case {
        const char* name;
        void (*use)(Texture2D&);
        int asked;      // by the use
        bool replaced;  // never asked, then
        Color32 pixel;  // (1, 0) afterwards
    };
    // "one pixel" writes (0, 1) and then finds (1, 0) red: an edit of part of the picture has to
    // fetch the source first, or the rest would be lost. Fill and SetPixels32 overwrite all 3 x 2
    // = 6 pixels, so they need nothing from it.
    const Case cases[] = {
        {"made", [](Texture2D&) {}, 0, false, kRed},
        {"read", [](Texture2D& t) { (void)t.GetPixel(0, 0); }, 1, false, kRed},
        {"sent", [](Texture2D& t) { t.Apply(); }, 1, false, kRed},
        {"one pixel", [](Texture2D& t) { t.SetPixel(0, 1, kBlue); }, 1, false, kRed},
        {"filled", [](Texture2D& t) { t.Fill(kBlue); }, 0, true, kBlue},
        {"replaced", [](Texture2D& t) { t.SetPixels32(std::vector<Color32>(6, kBlue)); }, 0, true,
         kBlue},
    };
    auto device = std::make_shared<RecordingDevice>();
    IGraphicsDevice::SetCurrent(device);
    for (const Case& c : cases) {
        int asked = 0;
        // The source counts its calls through a reference; `asked` is declared first and so
        // outlives the texture.
        Texture2D texture(3, 2, [&asked] {
            ++asked;
            return std::vector<Color32>(6, kRed);
        });
        EXPECT_FALSE(texture.decoded());
        c.use(texture);
        // Checked before GetPixel below, which itself asks the source in the "made" case.
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(texture.GetPixel(1, 0), c.pixel) << c.name;
        (void)texture.GetPixels32();
        // After two more reads the count is still one, or zero where the pixels had been replaced:
        // a source is not asked again.
        EXPECT_EQ(asked, c.replaced ? 0 : 1) << c.name;
        EXPECT_TRUE(texture.decoded());
    }
    // What the device was sent is what the source gave.
    ASSERT_FALSE(device->uploads.empty());
    // The first upload comes from the "sent" case, the one case that calls Apply.
    EXPECT_EQ(device->uploads[0].rows, std::vector<Color32>(6, kRed));
}

// The texture needs 6 pixels. None, one too few and one too many are treated alike: nothing of the
// answer is used, and the read does not throw.
TEST_F(Texture2DTest, ASourceThatGivesTheWrongCountLeavesTheTextureTransparent) {
    for (size_t count : {0u, 5u, 7u}) {
        Texture2D texture(3, 2, [count] { return std::vector<Color32>(count, kRed); });
        EXPECT_EQ(texture.GetPixels32(), std::vector<Color32>(6, kClear)) << count;
    }
    // A missing source or an unusable size is known at construction and throws there, unlike a
    // wrong count, which shows only once the source is asked.
    EXPECT_THROW(Texture2D(3, 2, Texture2D::PixelSource{}), std::invalid_argument);
    EXPECT_THROW(Texture2D(0, 2, [] { return std::vector<Color32>(); }), std::invalid_argument);
}

// `levels` counts the full-size picture too, so it is 1 when mipmaps are off.
struct MipCase {
    int width;
    int height;
    bool mipmaps;
    int levels;
};

class Texture2DMipmaps : public render_test::RenderTest,
                         public testing::WithParamInterface<MipCase> {};

// Halving rounds down and goes on until the longer side is 1. For 300 x 17 that gives 300, 150,
// 75, 37, 18, 9, 4, 2, 1: nine levels, whatever the shorter side does.
TEST_P(Texture2DMipmaps, CountsOneLevelPerHalvingOfTheLongerSide) {
    const MipCase& c = GetParam();
    const Texture2D texture(c.width, c.height, FilterMode::Bilinear, TextureWrapMode::Repeat,
                            c.mipmaps);
    EXPECT_EQ(texture.mipmapCount(), c.levels);
}

// 255 gives 8 levels where 256 gives 9, which pins the rounding; 2 x 1024 has its longer side as
// the height.
INSTANTIATE_TEST_SUITE_P(Values, Texture2DMipmaps,
                         testing::Values(MipCase{256, 256, false, 1}, MipCase{256, 256, true, 9},
                                         MipCase{1, 1, true, 1}, MipCase{300, 17, true, 9},
                                         MipCase{2, 1024, true, 11}, MipCase{255, 3, true, 8}),
                         [](const testing::TestParamInfo<MipCase>& info) {
                             // GoogleTest needs a different name for each value, and 256 x 256
                             // occurs twice, so the mipmap setting is part of it.
                             return NumberName(info.param.width) + "x" +
                                    NumberName(info.param.height) +
                                    (info.param.mipmaps ? "_Mipmapped" : "_Single");
                         });

struct BadSize {
    int width;
    int height;
};

class Texture2DBadSize : public render_test::RenderTest,
                         public testing::WithParamInterface<BadSize> {};

TEST_P(Texture2DBadSize, IsRejected) {
    EXPECT_THROW(Texture2D(GetParam().width, GetParam().height), std::invalid_argument);
}

// Zero and one past the limit are tried on each side in turn, with the other side valid, so a
// check of only one side would show.
INSTANTIATE_TEST_SUITE_P(Values, Texture2DBadSize,
                         testing::Values(BadSize{0, 4}, BadSize{4, 0}, BadSize{-2, 4},
                                         BadSize{Texture2D::kMaxSize + 1, 1},
                                         BadSize{1, Texture2D::kMaxSize + 1}),
                         [](const testing::TestParamInfo<BadSize>& info) {
                             // Test names may hold only letters, digits and underscores, so -2
                             // cannot appear with its minus sign.
                             return NumberName(info.param.width) + "x" +
                                    NumberName(info.param.height);
                         });

TEST_F(Texture2DTest, PixelXYIsAtIndexYTimesWidthPlusX) {
    // Not square, so swapped axes would show.
    Texture2D texture(3, 2);
    texture.SetPixel(2, 0, kRed);
    texture.SetPixel(0, 1, kBlue);
    const std::vector<Color32> pixels = texture.GetPixels32();
    // (2, 0) is at 0 * 3 + 2 = 2 and (0, 1) at 1 * 3 + 0 = 3.
    EXPECT_EQ(pixels[2], kRed);
    EXPECT_EQ(pixels[3], kBlue);
    EXPECT_EQ(texture.GetPixel(2, 0), kRed);
    EXPECT_EQ(texture.GetPixel(0, 1), kBlue);
    EXPECT_EQ(texture.GetPixel(1, 1), kClear);
}

struct Coordinates {
    int x;
    int y;
};

class Texture2DOutside : public render_test::RenderTest,
                         public testing::WithParamInterface<Coordinates> {};

// The whole picture is compared afterwards, because a write that went astray could land on some
// other pixel.
TEST_P(Texture2DOutside, PixelAccessThrowsAndWritesNothing) {
    Texture2D texture(3, 2);
    EXPECT_THROW(texture.GetPixel(GetParam().x, GetParam().y), std::out_of_range);
    EXPECT_THROW(texture.SetPixel(GetParam().x, GetParam().y, kRed), std::out_of_range);
    for (const Color32& p : texture.GetPixels32())
        EXPECT_EQ(p, kClear);
}

// Each axis needs its own check: in a 3 x 2 texture (3, 0) works out to index 3, which exists but
// belongs to (0, 1), so a check of the index alone would let it through.
INSTANTIATE_TEST_SUITE_P(Values, Texture2DOutside,
                         testing::Values(Coordinates{-1, 0}, Coordinates{0, -1}, Coordinates{3, 0},
                                         Coordinates{0, 2}, Coordinates{3, 1}),
                         [](const testing::TestParamInfo<Coordinates>& info) {
                             return "X" + NumberName(info.param.x) + "_Y" +
                                    NumberName(info.param.y);
                         });

TEST_F(Texture2DTest, SetPixels32ReplacesEveryPixelAndChecksTheSize) {
    Texture2D texture(2, 2);
    const std::vector<Color32> pixels{kRed, kBlue, kClear, kRed};
    texture.SetPixels32(pixels);
    EXPECT_EQ(texture.GetPixels32(), pixels);

    // Too few and too many are both refused before anything is overwritten; the last comparison
    // finds the earlier pixels intact.
    EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(3, kBlue)), std::invalid_argument);
    EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(5, kBlue)), std::invalid_argument);
    EXPECT_EQ(texture.GetPixels32(), pixels);
}

// Writing to the returned vector must not reach the texture, where the change would also escape
// the record of changed rows.
TEST_F(Texture2DTest, GetPixels32IsACopy) {
    Texture2D texture(2, 2);
    std::vector<Color32> pixels = texture.GetPixels32();
    pixels[0] = kRed;
    EXPECT_EQ(texture.GetPixel(0, 0), kClear);
}

TEST_F(Texture2DTest, FillPaintsEveryPixel) {
    Texture2D texture(5, 3);
    texture.Fill(kBlue);
    for (const Color32& p : texture.GetPixels32())
        ASSERT_EQ(p, kBlue);
}

TEST_F(Texture2DTest, SetRowsCopiesWholeRowsInPlace) {
    Texture2D texture(2, 4);
    const std::vector<Color32> rows{kRed, kRed, kBlue, kBlue};
    // Two rows of 2 pixels starting at row 1 fill elements 2 to 5; the rows on either side stay
    // clear.
    texture.SetRows(1, 2, rows.data());
    const std::vector<Color32> expected{kClear, kClear, kRed, kRed, kBlue, kBlue, kClear, kClear};
    EXPECT_EQ(texture.GetPixels32(), expected);

    // This overload works out the number of rows from the vector: 2 pixels at width 2 are one row.
    texture.SetRows(3, std::vector<Color32>{kBlue, kRed});
    EXPECT_EQ(texture.GetPixel(0, 3), kBlue);
    EXPECT_EQ(texture.GetPixel(1, 3), kRed);
}

struct RowRange {
    int firstRow;
    int count;
};

class Texture2DBadRows : public render_test::RenderTest,
                         public testing::WithParamInterface<RowRange> {};

// The source holds 16 pixels, more than the 5 x 2 = 10 that the largest count asks for, so the
// range is the only thing wrong.
TEST_P(Texture2DBadRows, AreRejectedBeforeAnyCopy) {
    Texture2D texture(2, 4);
    const std::vector<Color32> source(16, kRed);
    EXPECT_THROW(texture.SetRows(GetParam().firstRow, GetParam().count, source.data()),
                 std::out_of_range);
    for (const Color32& p : texture.GetPixels32())
        EXPECT_EQ(p, kClear);
}

// The texture has rows 0 to 3. {3, 2} starts inside and ends past the last row; {5, 0} copies
// nothing but starts beyond the end, and is refused all the same.
INSTANTIATE_TEST_SUITE_P(Values, Texture2DBadRows,
                         testing::Values(RowRange{-1, 1}, RowRange{0, -1}, RowRange{3, 2},
                                         RowRange{4, 1}, RowRange{0, 5}, RowRange{5, 0}),
                         [](const testing::TestParamInfo<RowRange>& info) {
                             return "First" + NumberName(info.param.firstRow) + "_Count" +
                                    NumberName(info.param.count);
                         });

TEST_F(Texture2DTest, SetRowsNeedsPixelsAndWholeRows) {
    Texture2D texture(2, 4);
    EXPECT_THROW(texture.SetRows(0, 1, nullptr), std::invalid_argument);
    // Three pixels at width 2 are a row and a half, a malformed argument. Ten are five whole rows,
    // one more than the texture has, hence the different exception below.
    EXPECT_THROW(texture.SetRows(0, std::vector<Color32>(3, kRed)), std::invalid_argument);
    EXPECT_THROW(texture.SetRows(0, std::vector<Color32>(10, kRed)), std::out_of_range);
    // No rows at the very end is a valid empty range, and with nothing to copy the null pointer is
    // accepted.
    EXPECT_NO_THROW(texture.SetRows(4, 0, nullptr));
}

// A new texture counts all its rows as changed, since no device can have them yet. No device is
// set here, and the counters still advance.
TEST_F(Texture2DTest, FirstApplyUploadsEveryRowEvenUntouched) {
    Texture2D texture(8, 16);
    EXPECT_EQ(texture.dirtyRowCount(), 16);
    texture.Apply();
    EXPECT_EQ(texture.uploadCount(), 1u);
    EXPECT_EQ(texture.uploadedRows(), 16u);
    // 16 rows of 8 pixels at 4 bytes each: 512 bytes.
    EXPECT_EQ(texture.uploadedBytes(), 16u * 8u * 4u);
    EXPECT_EQ(texture.dirtyRowCount(), 0);
}

// Which rows the next Apply sends after a sequence of edits on an applied 4 x 10 texture.
struct DirtyCase {
    const char* name;
    void (*edit)(Texture2D&);
    int firstRow;
    int rowCount;
};

// GoogleTest finds this function by its name and uses it to show the parameter, in place of a dump
// of the struct's bytes.
void PrintTo(const DirtyCase& c, std::ostream* out) {
    *out << c.name;
}

class Texture2DDirtyRows : public render_test::RenderTest,
                           public testing::WithParamInterface<DirtyCase> {};

// The first Apply uses up the initial state, in which every row counts as changed; without it each
// case would send all 10 rows.
TEST_P(Texture2DDirtyRows, ApplySendsOnlyTheChangedRange) {
    Texture2D texture(4, 10);
    texture.Apply();
    GetParam().edit(texture);
    texture.Apply();
    // An Apply counts even when it has nothing to send, so "Nothing" reaches 2 as well.
    EXPECT_EQ(texture.uploadCount(), 2u);
    EXPECT_EQ(texture.lastUploadFirstRow(), GetParam().firstRow);
    EXPECT_EQ(texture.lastUploadRowCount(), GetParam().rowCount);
    // The first Apply accounts for the 10.
    EXPECT_EQ(texture.uploadedRows(), 10u + static_cast<uint64_t>(GetParam().rowCount));
    EXPECT_EQ(texture.dirtyRowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Texture2DDirtyRows,
    testing::Values(
        DirtyCase{"Nothing", [](Texture2D&) {}, 0, 0},
        DirtyCase{"OnePixel", [](Texture2D& t) { t.SetPixel(3, 6, kRed); }, 6, 1},
        DirtyCase{"TwoPixelsFarApart",
                  [](Texture2D& t) {
                      // One range is kept, not a list: rows 7 and 2 give 2 to 7, six rows, with
                      // the untouched ones between them sent too.
                      t.SetPixel(0, 7, kRed);
                      t.SetPixel(0, 2, kRed);
                  },
                  2, 6},
        DirtyCase{"LowerRowFirst",
                  [](Texture2D& t) {
                      // The same two rows in the other order must give the same range.
                      t.SetPixel(1, 2, kRed);
                      t.SetPixel(1, 7, kRed);
                  },
                  2, 6},
        DirtyCase{"Rows", [](Texture2D& t) { t.SetRows(4, std::vector<Color32>(12, kBlue)); }, 4,
                  3},
        DirtyCase{"RowsThenPixelBelow",
                  [](Texture2D& t) {
                      // Eight pixels at width 4 are rows 8 and 9; the pixel in row 5 then moves
                      // the start down, giving rows 5 to 9.
                      t.SetRows(8, std::vector<Color32>(8, kBlue));
                      t.SetPixel(1, 5, kRed);
                  },
                  5, 5},
        DirtyCase{"Fill", [](Texture2D& t) { t.Fill(kRed); }, 0, 10},
        DirtyCase{"SetPixels32",
                  [](Texture2D& t) { t.SetPixels32(std::vector<Color32>(40, kRed)); }, 0, 10},
        DirtyCase{"FailedEdit", [](Texture2D& t) { EXPECT_ANY_THROW(t.SetPixel(4, 0, kRed)); }, 0,
                  0}),
    [](const testing::TestParamInfo<DirtyCase>& info) { return info.param.name; });

TEST_F(Texture2DTest, DeviceReceivesTheChangedRowsAsTheyAre) {
    auto device = std::make_shared<RecordingDevice>();
    IGraphicsDevice::SetCurrent(device);
    Texture2D texture(2, 4);
    texture.Apply();
    texture.SetRows(2, std::vector<Color32>{kRed, kBlue});
    texture.Apply();
    texture.Apply();  // nothing changed: nothing to send

    // Three calls of Apply reach the device as two uploads, while uploadCount below still says 3.
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[0].textureId, texture.textureId());
    EXPECT_EQ(device->uploads[0].firstRow, 0);
    EXPECT_EQ(device->uploads[0].rowCount, 4);
    EXPECT_EQ(device->uploads[1].firstRow, 2);
    EXPECT_EQ(device->uploads[1].rowCount, 1);
    EXPECT_EQ(device->uploads[1].rows, (std::vector<Color32>{kRed, kBlue}));
    EXPECT_EQ(texture.uploadCount(), 3u);
}

// The Apply without a device clears the changed rows, though no device received them. Sending only
// row 3 afterwards would leave the other three undefined on the device, so all four must go.
TEST_F(Texture2DTest, ADeviceThatHasNotSeenTheTextureGetsAllOfIt) {
    Texture2D texture(2, 4);
    texture.Apply();  // headless
    auto device = std::make_shared<RecordingDevice>();
    IGraphicsDevice::SetCurrent(device);
    texture.SetPixel(0, 3, kRed);
    texture.Apply();
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].firstRow, 0);
    EXPECT_EQ(device->uploads[0].rowCount, 4);
    EXPECT_EQ(texture.lastUploadRowCount(), 4);
}

// Nothing is edited between the two calls, so the second upload is owed to the change of device
// alone: the new one gets both rows, and the old one is told to let go of the id.
TEST_F(Texture2DTest, SwitchingDevicesReleasesTheTextureFromTheOldOne) {
    auto first = std::make_shared<RecordingDevice>();
    auto second = std::make_shared<RecordingDevice>();
    Texture2D texture(2, 2);
    IGraphicsDevice::SetCurrent(first);
    texture.Apply();
    IGraphicsDevice::SetCurrent(second);
    texture.Apply();
    EXPECT_EQ(first->released, (std::vector<uint64_t>{texture.textureId()}));
    ASSERT_EQ(second->uploads.size(), 1u);
    EXPECT_EQ(second->uploads[0].rowCount, 2);
    EXPECT_TRUE(second->released.empty());
}

TEST_F(Texture2DTest, DestroyingAnUploadedTextureReleasesItOnItsDevice) {
    auto device = std::make_shared<RecordingDevice>();
    IGraphicsDevice::SetCurrent(device);
    uint64_t uploadedId = 0;
    {
        Texture2D uploaded(2, 2);
        // The id is kept outside the block because the texture is gone by the time it is compared.
        uploadedId = uploaded.textureId();
        uploaded.Apply();
        // Destroyed in the same block, but no device ever had it, so its id must not be among the
        // released ones.
        Texture2D neverApplied(2, 2);
    }
    EXPECT_EQ(device->released, (std::vector<uint64_t>{uploadedId}));
}

// The texture remembers an upload to a device that is no longer there. It must neither count its
// rows as sent nor need the old device in order to go on.
TEST_F(Texture2DTest, ATextureOutlivingItsDeviceStartsOverOnTheNextOne) {
    Texture2D texture(2, 3);
    {
        auto gone = std::make_shared<RecordingDevice>();
        IGraphicsDevice::SetCurrent(gone);
        texture.Apply();
        // Clearing the current device and leaving the block gives up the references this test
        // took.
        IGraphicsDevice::SetCurrent(nullptr);
    }
    auto next = std::make_shared<RecordingDevice>();
    IGraphicsDevice::SetCurrent(next);
    texture.Apply();
    ASSERT_EQ(next->uploads.size(), 1u);
    // All 3 rows go out although none changed since the first Apply.
    EXPECT_EQ(next->uploads[0].rowCount, 3);
}

}  // namespace
