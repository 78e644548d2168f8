#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/math/Color32.h"
#include "game/PaintSurface.h"

namespace {

using Assets::Scripts::PaintSurface;
using Assets::Scripts::RowRun;
using engine::Color32;

constexpr float Frame = 1.0f / 60.0f;
const Color32 Red(200, 30, 30, 255);
const Color32 Blue(20, 30, 200, 255);

int PaintedPixels(const PaintSurface& surface) {
    int painted = 0;
    for (const Color32& pixel : surface.Pixels())
        painted += pixel.a != 0;
    return painted;
}

// Pixels of the disc of radius r: dx, dy in [-r, r - 1], dx^2 + dy^2 <= r^2.
int DiscArea(int r) {
    int area = 0;
    for (int dx = -r; dx < r; ++dx) {
        for (int dy = -r; dy < r; ++dy)
            area += dx * dx + dy * dy <= r * r;
    }
    return area;
}

TEST(PaintSurface, StartsBlank) {
    PaintSurface surface;
    ASSERT_EQ(surface.Pixels().size(), 256u * 256u);
    EXPECT_EQ(PaintedPixels(surface), 0);
    EXPECT_EQ(surface.TotalPixels(), 0);
    EXPECT_EQ(surface.CorrectPixels(), 0);
    EXPECT_EQ(surface.correctColor, Color32(255, 255, 255, 255));
}

TEST(PaintSurface, AddDropPlacesItInPixelUnitsWithoutPainting) {
    PaintSurface surface;
    surface.AddDrop(0.25f, 0.75f, Red);
    ASSERT_EQ(surface.Drops().size(), 1u);
    const auto& drop = surface.Drops()[0];
    EXPECT_FLOAT_EQ(drop.texCoords.x, 64.0f);
    EXPECT_FLOAT_EQ(drop.texCoords.y, 192.0f);
    EXPECT_FLOAT_EQ(drop.scale, 1.0f);
    EXPECT_EQ(drop.radius, PaintSurface::DropRadius);
    EXPECT_EQ(drop.color, Red);
    EXPECT_EQ(PaintedPixels(surface), 0);
    EXPECT_TRUE(surface.TakeDirtyRows().Empty());
}

struct FrameRecord {
    bool upload;
    int radius;  // of the drop after the frame, 0 once it is removed
    int totalPixels;
};

std::vector<FrameRecord> GrowOneDrop(PaintSurface& surface, int frames) {
    std::vector<FrameRecord> record;
    for (int frame = 0; frame < frames; ++frame) {
        const bool upload = surface.Grow(Frame);
        const int radius = surface.Drops().empty() ? 0 : surface.Drops()[0].radius;
        record.push_back({upload, radius, surface.TotalPixels()});
    }
    return record;
}

TEST(PaintSurface, DropGrowsFromRadiusNineToThirtyOneInAboutASecond) {
    PaintSurface surface;
    surface.AddDrop(0.5f, 0.5f, Red);
    const std::vector<FrameRecord> record = GrowOneDrop(surface, 70);

    // Nothing is painted while the scale is below 1.125 (two frames of 0.05).
    EXPECT_EQ(record[0].totalPixels, 0);
    EXPECT_EQ(record[1].totalPixels, 0);
    EXPECT_TRUE(record[0].upload);
    EXPECT_EQ(record[2].radius, 9);
    EXPECT_EQ(record[2].totalPixels, DiscArea(9) - 1);

    std::vector<int> radii;
    int removedAt = -1;
    for (int frame = 0; frame < 70; ++frame) {
        if (record[frame].radius == 0) {
            removedAt = frame;
            break;
        }
        if (radii.empty() || radii.back() != record[frame].radius) {
            radii.push_back(record[frame].radius);
        }
        // Each painted disc covers the previous one; every pixel but the first centre counts.
        EXPECT_EQ(record[frame].totalPixels,
                  record[frame].radius == 8 ? 0 : DiscArea(record[frame].radius) - 1);
    }
    std::vector<int> expected{8};
    for (int r = 9; r <= 31; ++r)
        expected.push_back(r);
    EXPECT_EQ(radii, expected);

    // Removed in the frame its scale reaches 3.9: 58 or 59 steps of 0.05, depending on float
    // rounding. That frame still uploads; later frames have no drops and upload nothing.
    ASSERT_GE(removedAt, 0);
    EXPECT_NEAR((removedAt + 1) * Frame, 0.97f, 0.02f);
    EXPECT_TRUE(record[removedAt].upload);
    EXPECT_FALSE(record[removedAt + 1].upload);
    EXPECT_EQ(PaintedPixels(surface), DiscArea(31));
}

TEST(PaintSurface, LongFramesSkipRadii) {
    PaintSurface surface;
    surface.AddDrop(0.5f, 0.5f, Red);
    EXPECT_TRUE(surface.Grow(0.5f));  // scale 2.5
    ASSERT_EQ(surface.Drops().size(), 1u);
    EXPECT_EQ(surface.Drops()[0].radius, 20);
    EXPECT_EQ(PaintedPixels(surface), DiscArea(20));

    // Reaching exactly 4.0 paints radius 32 in the frame the drop is removed.
    EXPECT_TRUE(surface.Grow(1.0f));
    EXPECT_TRUE(surface.Drops().empty());
    EXPECT_EQ(PaintedPixels(surface), DiscArea(32));
    EXPECT_FALSE(surface.Grow(1.0f));
}

TEST(PaintSurface, FrameWithoutGrowthPaintsNothing) {
    for (float frameSeconds : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        PaintSurface surface;
        surface.AddDrop(0.5f, 0.5f, Red);
        EXPECT_TRUE(surface.Grow(frameSeconds)) << frameSeconds;
        ASSERT_EQ(surface.Drops().size(), 1u);
        EXPECT_FLOAT_EQ(surface.Drops()[0].scale, 1.0f) << frameSeconds;
        EXPECT_EQ(PaintedPixels(surface), 0) << frameSeconds;
    }
}

TEST(PaintSurface, DropsStayInTheOrderAddedAndPaintInThatOrder) {
    PaintSurface surface;
    surface.AddDrop(0.1f, 0.1f, Red);
    for (int frame = 0; frame < 30; ++frame)
        surface.Grow(Frame);
    surface.AddDrop(0.5f, 0.5f, Red);
    surface.AddDrop(0.5f, 0.5f, Blue);
    surface.AddDrop(0.9f, 0.9f, Red);
    for (int frame = 0; frame < 30; ++frame)
        surface.Grow(Frame);

    // The first drop is gone; the others keep their order.
    ASSERT_EQ(surface.Drops().size(), 3u);
    EXPECT_EQ(surface.Drops()[0].color, Red);
    EXPECT_EQ(surface.Drops()[1].color, Blue);
    EXPECT_FLOAT_EQ(surface.Drops()[2].texCoords.x, 0.9f * 256.0f);
    // The later of two drops on the same spot paints over the earlier one.
    EXPECT_EQ(surface.Pixels()[128 * 256 + 128], Blue);
    EXPECT_EQ(surface.Pixels()[120 * 256 + 124], Blue);
}

TEST(PaintSurface, ClearDropsStopsGrowthAndKeepsThePaint) {
    PaintSurface surface;
    surface.AddDrop(0.5f, 0.5f, Red);
    for (int frame = 0; frame < 10; ++frame)
        surface.Grow(Frame);
    const std::vector<Color32> painted(surface.Pixels().begin(), surface.Pixels().end());
    const int total = surface.TotalPixels();
    surface.TakeDirtyRows();

    surface.ClearDrops();
    EXPECT_FALSE(surface.Grow(Frame));
    EXPECT_TRUE(std::equal(painted.begin(), painted.end(), surface.Pixels().begin()));
    EXPECT_EQ(surface.TotalPixels(), total);
    EXPECT_GT(total, 0);
    EXPECT_TRUE(surface.TakeDirtyRows().Empty());
}

TEST(PaintSurface, DirtyRowsCoverTheDiscsSinceTheLastTake) {
    PaintSurface surface;
    surface.AddDrop(0.5f, 0.5f, Red);
    surface.Grow(Frame);
    surface.Grow(Frame);
    EXPECT_TRUE(surface.TakeDirtyRows().Runs().empty());

    surface.Grow(Frame);  // radius 9: rows 128 - 9 .. 128 + 8
    EXPECT_EQ(surface.TakeDirtyRows().Runs(), (std::vector<RowRun>{{119, 18}}));
    EXPECT_TRUE(surface.TakeDirtyRows().Empty());

    surface.AddDrop(0.5f, 0.0f, Red);
    surface.Grow(Frame);
    surface.Grow(Frame);
    surface.Grow(Frame);  // both drops paint: radius 10 at row 128, radius 9 at row 0
    EXPECT_EQ(surface.TakeDirtyRows().Runs(), (std::vector<RowRun>{{0, 9}, {118, 20}}));
}

}  // namespace
