/*
 * Checks the triangles an image makes from its sprite, fill, border, colours and aspect, along
 * with the values that sprites and fills refuse. The mesh tests set up an image, call PopulateMesh
 * and mostly reduce the result with Summarize to an area, a centroid and bounds in position and
 * texture space, which tests the shape without fixing the order of vertices. Tables of cases drive
 * the fill, slice and aspect tests, with expected numbers worked out from a 64 by 32 texture. The
 * last tests cover the override sprite, the native size and the search for the root canvas.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Sprite;
using engine::Texture2D;
using engine::UIVertex;
using engine::Vector2;

// Only the size matters to these tests, which look at regions and texture coordinates and never at
// pixels.
std::shared_ptr<Texture2D> MakeTexture(int width, int height) {
    return std::make_shared<Texture2D>(width, height);
}

// Positions are in the element's own space and uvBounds in texture coordinates. The centroid is
// weighted by area and keeps its default when the mesh covers nothing.
struct MeshSummary {
    float area = 0;
    Vector2 centroid;
    Rect bounds;
    Rect uvBounds;
};

MeshSummary Summarize(const std::vector<UIVertex>& triangles) {
    MeshSummary s;
    // Starting from the infinities lets the first vertex set both corners. An empty mesh leaves
    // them infinite, so its bounds must not be used.
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    Vector2 uvLo{INFINITY, INFINITY}, uvHi{-INFINITY, -INFINITY};
    Vector2 weighted;
    // Writing i + 2 on the left keeps an empty list from wrapping the unsigned size below zero,
    // and skips an incomplete last triangle.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i].position, b = triangles[i + 1].position,
                      c = triangles[i + 2].position;
        // Half the absolute cross product, so winding does not matter. Overlapping triangles are
        // counted twice, which lets the area checks reveal them.
        const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        s.area += area;
        // A triangle's centroid is (a + b + c) / 3; multiplying it by the area gives the triangle
        // its weight in the mean.
        weighted += (a + b + c) * (area / 3);
    }
    for (const UIVertex& v : triangles) {
        lo = Vector2::Min(lo, v.position);
        hi = Vector2::Max(hi, v.position);
        uvLo = Vector2::Min(uvLo, v.uv);
        uvHi = Vector2::Max(uvHi, v.uv);
    }
    if (s.area > 0)
        s.centroid = weighted / s.area;
    s.bounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    s.uvBounds = Rect::MinMaxRect(uvLo.x, uvLo.y, uvHi.x, uvHi.y);
    return s;
}

void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

class ImageTest : public testing_support::WorldTest {
protected:
    // An image whose rectangle is (0, 0) to `size` in its own space.
    Image& MakeImage(Vector2 size, Vector2 pivot = {0, 0}) {
        GameObject& object = world.CreateObject("image");
        Image& image = object.AddComponent<Image>();
        // The image comes with its RectTransform; nothing here adds one. With a pivot other than
        // (0, 0) the rectangle shifts: a pivot of 0.5 and a size of 100 give -50 to 50.
        RectTransform& rect = image.rectTransform();
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        return image;
    }
};

TEST_F(ImageTest, SpritesCheckTheirRegion) {
    auto texture = MakeTexture(64, 32);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Bad {
        const char* label;
        std::shared_ptr<Texture2D> texture;
        Rect rect;
        float pixelsPerUnit;
    };
    // Against the 64 by 32 texture, {60, 0, 8, 8} ends at 68 across and {0, 30, 8, 8} at 38 up.
    // The remaining rows hold an otherwise valid region or density with one bad value.
    const Bad cases[] = {
        {"no texture", nullptr, {0, 0, 8, 8}, 100},
        {"past the right edge", texture, {60, 0, 8, 8}, 100},
        {"past the top", texture, {0, 30, 8, 8}, 100},
        {"negative corner", texture, {-1, 0, 8, 8}, 100},
        {"empty", texture, {0, 0, 0, 8}, 100},
        {"not a number", texture, {nan, 0, 8, 8}, 100},
        {"no density", texture, {0, 0, 8, 8}, 0},
        {"negative density", texture, {0, 0, 8, 8}, -5},
    };
    for (const Bad& c : cases)
        EXPECT_THROW(Sprite::Create(c.texture, c.rect, {0.5f, 0.5f}, c.pixelsPerUnit),
                     std::invalid_argument)
            << c.label;

    // The region divided by the texture gives 16/64, 8/32, 32/64 and 16/32. At 16 pixels per unit,
    // 32 by 16 pixels measure 2 by 1 units.
    auto sprite = Sprite::Create(texture, {16, 8, 32, 16}, {0.5f, 0.5f}, 16);
    ExpectRectNear(sprite->uvRect(), {0.25f, 0.25f, 0.5f, 0.5f}, "uv");
    EXPECT_EQ(sprite->size(), Vector2(2, 1));
    EXPECT_EQ(Sprite::Create(texture)->rect(), Rect(0, 0, 64, 32));
}

TEST_F(ImageTest, FillAmountAndOriginAreChecked) {
    Image& image = MakeImage({100, 100});
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.4f);
    EXPECT_THROW(image.SetFillAmount(std::numeric_limits<float>::quiet_NaN()),
                 std::invalid_argument);
    // The refused NaN must leave the earlier amount in place.
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.4f);
    EXPECT_THROW(image.SetFillOrigin(4), std::invalid_argument);
    EXPECT_THROW(image.SetFillOrigin(-1), std::invalid_argument);

    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    // The setter accepts 2 because some fill methods have that origin. A horizontal fill knows
    // only 0 and 1, so the mismatch comes out when the mesh is built, as a logic_error.
    image.SetFillOrigin(2);
    std::vector<UIVertex> mesh;
    EXPECT_THROW(image.PopulateMesh(mesh), std::logic_error);
}

// Both rectangles are x, y, width and height: bounds in the element's space, uv in the texture's.
struct LinearCase {
    const char* label;
    Image::FillMethod method;
    int origin;
    float amount;
    Rect bounds;
    Rect uv;
};

TEST_F(ImageTest, LinearFillsCutTheQuadAndItsTextureAlike) {
    using M = Image::FillMethod;
    // The sprite covers u from 0.25 to 0.75. A quarter from the left is 200 * 0.25 = 50 wide and
    // takes 0.5 * 0.25 = 0.125 of u; from the right it starts at x = 150, where u is 0.25 + 0.75 *
    // 0.5 = 0.625.
    const LinearCase cases[] = {
        {"from the left", M::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0.25f, 0, 0.125f, 1}},
        {"from the right", M::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {0.625f, 0, 0.125f, 1}},
        {"from the bottom", M::Vertical, 0, 0.5f, {0, 0, 200, 50}, {0.25f, 0, 0.5f, 0.5f}},
        {"from the top", M::Vertical, 1, 0.3f, {0, 70, 200, 30}, {0.25f, 0.7f, 0.5f, 0.3f}},
    };
    Image& image = MakeImage({200, 100});
    image.sprite = Sprite::Create(MakeTexture(64, 32), {16, 0, 32, 32});
    image.type = Image::Type::Filled;
    for (const LinearCase& c : cases) {
        image.fillMethod = c.method;
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        std::vector<UIVertex> mesh;
        image.PopulateMesh(mesh);
        ASSERT_EQ(mesh.size(), 6u) << c.label;
        const MeshSummary s = Summarize(mesh);
        ExpectRectNear(s.bounds, c.bounds, c.label);
        ExpectRectNear(s.uvBounds, c.uv, std::string(c.label) + " uv");
        // Equal areas show that the two triangles fill their bounds without a gap or an overlap.
        EXPECT_NEAR(s.area, c.bounds.width * c.bounds.height, 1e-2f) << c.label;
    }
}

struct RadialCase {
    const char* label;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;   // share of the square
    int side[2];  // where the centroid lies against the centre: -1 below, 0 on it, 1 above
};

TEST_F(ImageTest, RadialFillsSweepFromTheirOriginInTheirDirection) {
    using M = Image::FillMethod;
    // The meaning of an origin depends on the method: 1 is the right edge for Radial360 but the
    // left edge for Radial180. The amount is a share of the method's own sweep, so a quarter of a
    // 180 fill turns 45 degrees about the bottom middle and covers the triangle (50, 0), (0, 0),
    // (0, 50), which is 1250 of 10000, or 0.125.
    const RadialCase cases[] = {
        {"360 from the bottom, clockwise", M::Radial360, 0, true, 0.25f, 0.25f, {-1, -1}},
        {"360 from the bottom, counter-clockwise", M::Radial360, 0, false, 0.25f, 0.25f, {1, -1}},
        {"360 from the top, clockwise", M::Radial360, 2, true, 0.25f, 0.25f, {1, 1}},
        {"360 from the right, half", M::Radial360, 1, true, 0.5f, 0.5f, {0, -1}},
        {"360 from the left, an eighth", M::Radial360, 3, true, 0.125f, 0.125f, {-1, 1}},
        {"360 three quarters", M::Radial360, 0, true, 0.75f, 0.75f, {-1, 1}},
        {"90 from the lower-left, clockwise", M::Radial90, 0, true, 0.5f, 0.5f, {-1, 1}},
        {"90 from the lower-left, counter-clockwise", M::Radial90, 0, false, 0.5f, 0.5f, {1, -1}},
        {"90 from the upper-right, clockwise", M::Radial90, 2, true, 0.5f, 0.5f, {1, -1}},
        {"180 from the bottom, a quarter", M::Radial180, 0, true, 0.25f, 0.125f, {-1, -1}},
        {"180 from the bottom, half", M::Radial180, 0, true, 0.5f, 0.5f, {-1, 0}},
        {"180 from the left, counter-clockwise half", M::Radial180, 1, false, 0.5f, 0.5f, {0, -1}},
        {"full", M::Radial360, 0, true, 1.0f, 1.0f, {0, 0}},
        {"empty", M::Radial360, 0, true, 0.0f, 0.0f, {0, 0}},
    };
    Image& image = MakeImage({100, 100});
    image.sprite = Sprite::Create(MakeTexture(64, 32), {16, 0, 32, 32});
    image.type = Image::Type::Filled;
    const Rect uv = image.sprite->uvRect();
    for (const RadialCase& c : cases) {
        image.fillMethod = c.method;
        image.SetFillOrigin(c.origin);
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        std::vector<UIVertex> mesh;
        image.PopulateMesh(mesh);
        // The number of triangles varies with the sweep, so only whole triangles are required.
        ASSERT_EQ(mesh.size() % 3, 0u) << c.label;
        const MeshSummary s = Summarize(mesh);
        EXPECT_NEAR(s.area, c.area * 10000, 0.5f) << c.label;
        // An empty fill has no centroid to compare, so the loop is skipped when the area is zero.
        for (int axis = 0; axis < 2 && s.area > 0; ++axis) {
            // Half of a clockwise 90 fill from the lower left is the triangle (0, 0), (0, 100),
            // (100, 100). Its centroid is near (33, 67), so the offsets are about -17 and 17 and
            // match the sides -1 and 1.
            const float off = s.centroid[axis] - 50;
            if (c.side[axis] == 0)
                EXPECT_NEAR(off, 0, 0.5f) << c.label << " axis " << axis;
            else
                EXPECT_GT(off * c.side[axis], 1) << c.label << " axis " << axis;
        }
        for (const UIVertex& v : mesh) {
            // The small excess lets vertices on the far edges, at 100, count as inside.
            EXPECT_TRUE(Rect(0, 0, 100.001f, 100.001f).Contains(v.position)) << c.label;
            // Cutting the square must move texture coordinates along with positions: a vertex at x
            // = 50 has to show u = 0.25 + 0.5 * 0.5 = 0.5.
            const Vector2 expectedUv{uv.x + v.position.x / 100 * uv.width,
                                     uv.y + v.position.y / 100 * uv.height};
            EXPECT_TRUE(Vector2::Approximately(v.uv, expectedUv)) << c.label;
        }
    }
}

// Two equal neighbouring edges mark a column or row that has collapsed and draws no cell, so cells
// is the product of the columns and rows that are left.
struct SlicedCase {
    const char* label;
    Vector2 size;
    float pixelsPerUnit;
    float xs[4];  // the cell edges across, in the element's space
    float ys[4];
    size_t cells;
};

// A 64 x 32 sprite with a border of 8 left, 4 bottom, 16 right and 12 top pixels: its corners
// keep their size however the rectangle is stretched, and the cells tile it exactly.
TEST_F(ImageTest, SlicedImagesKeepTheirBorderAndDrawNoMoreThanTheirRectangle) {
    // Border pixels are scaled by 100 / pixelsPerUnit, so at 200 the left 8 becomes 4 and the
    // right 16 becomes 8. A width of 12 cannot hold 8 + 16, so both are halved to 4 and 8 and the
    // middle column vanishes, leaving 2 * 3 = 6 cells. The axes shrink separately: in that case
    // the vertical borders stay 4 and 12.
    const SlicedCase cases[] = {
        {"stretched", {200, 100}, 100, {0, 8, 184, 200}, {0, 4, 88, 100}, 9},
        {"at its own size", {64, 32}, 100, {0, 8, 48, 64}, {0, 4, 20, 32}, 9},
        {"denser sprite", {200, 100}, 200, {0, 4, 192, 200}, {0, 2, 94, 100}, 9},
        {"narrower than its edges", {12, 100}, 100, {0, 4, 4, 12}, {0, 4, 88, 100}, 6},
        {"smaller than its edges both ways", {12, 8}, 100, {0, 4, 4, 12}, {0, 2, 2, 8}, 4},
    };
    // The cuts in the sprite stay fixed whatever the rectangle does: 64 - 16 = 48 across and 32 -
    // 12 = 20 up.
    const float us[] = {0, 8.0f / 64, 48.0f / 64, 1};
    const float vs[] = {0, 4.0f / 32, 20.0f / 32, 1};
    for (const SlicedCase& c : cases) {
        Image& image = MakeImage(c.size);
        image.sprite =
            Sprite::Create(MakeTexture(64, 32), {0, 0, 64, 32}, {0.5f, 0.5f}, c.pixelsPerUnit);
        image.sprite->SetBorder({8, 4, 16, 12});
        image.type = Image::Type::Sliced;
        std::vector<UIVertex> mesh;
        image.PopulateMesh(mesh);
        EXPECT_EQ(mesh.size(), c.cells * 6) << c.label;
        EXPECT_NEAR(Summarize(mesh).area, c.size.x * c.size.y, 1e-2f) << c.label;
        // Each cell spans one gap between edges and shows the same part of the sprite.
        for (size_t at = 0; at + 6 <= mesh.size(); at += 6) {
            // Relies on the mesh listing its cells one after another, six vertices each.
            const MeshSummary cell = Summarize({mesh.begin() + at, mesh.begin() + at + 6});
            // Returns the index of the gap whose two edges match, or -1. With edges {0, 4, 4, 12}
            // a cell from 4 to 12 gives 2, not 1, and is therefore compared with the right border
            // of the sprite.
            const auto span = [](const float(&edges)[4], float lo, float hi) {
                for (int i = 0; i < 3; ++i)
                    if (std::abs(edges[i] - lo) < 1e-3f && std::abs(edges[i + 1] - hi) < 1e-3f)
                        return i;
                return -1;
            };
            const int column = span(c.xs, cell.bounds.xMin(), cell.bounds.xMax());
            const int row = span(c.ys, cell.bounds.yMin(), cell.bounds.yMax());
            ASSERT_TRUE(column >= 0 && row >= 0) << c.label << " cell " << cell.bounds;
            ExpectRectNear(cell.uvBounds,
                           Rect::MinMaxRect(us[column], vs[row], us[column + 1], vs[row + 1]),
                           std::string(c.label) + " uv");
        }
    }
}

TEST_F(ImageTest, SpriteBordersMustFitTheirSprite) {
    auto sprite = Sprite::Create(MakeTexture(64, 32));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Opposite borders may not add up to more than the sprite: 40 + 30 exceeds 64 and 20 + 13
    // exceeds 32, though each value alone would fit.
    const engine::Vector4 bad[] = {
        {-1, 0, 0, 0}, {nan, 0, 0, 0}, {40, 0, 30, 0}, {0, 20, 0, 13}, {INFINITY, 0, 0, 0}};
    for (const engine::Vector4& border : bad)
        EXPECT_THROW(sprite->SetBorder(border), std::invalid_argument) << border;
    EXPECT_FALSE(sprite->hasBorder());
    // 32 + 32 and 16 + 16 use up the sprite exactly, which is still allowed.
    sprite->SetBorder({32, 16, 32, 16});
    EXPECT_TRUE(sprite->hasBorder());

    // Without a border a sliced image is one plain quad.
    Image& image = MakeImage({200, 100});
    image.sprite = Sprite::Create(MakeTexture(64, 32));
    image.type = Image::Type::Sliced;
    std::vector<UIVertex> mesh;
    image.PopulateMesh(mesh);
    EXPECT_EQ(mesh.size(), 6u);
}

TEST_F(ImageTest, TheMeshCarriesColourTintAndGroupAlpha) {
    GameObject& group = world.CreateObject("group");
    auto& canvasGroup = group.AddComponent<engine::CanvasGroup>();
    canvasGroup.SetAlpha(0.5f);
    GameObject& object = group.CreateChild("image");
    Image& image = object.AddComponent<Image>();
    image.color = Color(1, 0.5f, 0.25f, 0.8f);
    image.SetTint(Color(0.5f, 1, 1, 1));
    std::vector<UIVertex> mesh;
    image.PopulateMesh(mesh);
    ASSERT_EQ(mesh.size(), 6u);
    // Colour, tint and group alpha are multiplied: red is 1 * 0.5 = 0.5 and alpha is 0.8 * 1 * 0.5
    // = 0.4.
    EXPECT_EQ(mesh[0].color, Color(0.5f, 0.5f, 0.25f, 0.4f));
    ExpectRectNear(Summarize(mesh).bounds, {-50, -50, 100, 100}, "default rect");
    ExpectRectNear(Summarize(mesh).uvBounds, {0, 0, 1, 1}, "no sprite");

    // Without the group, only the image's own 0.8 is left.
    canvasGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.drawColor().a, 0.8f);
}

struct AspectCase {
    const char* label;
    Vector2 size;
    Vector2 pivot;
    Rect expected;
};

TEST_F(ImageTest, PreservedAspectFitsTheSpriteAndPlacesItByThePivot) {
    // The sprite is twice as wide as high. In the square the width limits it to 100 by 50, and the
    // pivot shares out the 50 left over: 0.5 puts the bottom at -25, and 1 puts it at -50 with the
    // top at 0. In the 400 by 100 rectangle the height limits it to 200 by 100.
    const AspectCase cases[] = {
        {"square, centred", {100, 100}, {0.5f, 0.5f}, {-50, -25, 100, 50}},
        {"square, from the bottom", {100, 100}, {0, 0}, {0, 0, 100, 50}},
        {"square, from the top", {100, 100}, {0, 1}, {0, -50, 100, 50}},
        {"wide, centred", {400, 100}, {0.5f, 0.5f}, {-100, -50, 200, 100}},
        {"wide, from the right", {400, 100}, {1, 0}, {-200, 0, 200, 100}},
    };
    for (const AspectCase& c : cases) {
        Image& image = MakeImage(c.size, c.pivot);
        image.sprite = Sprite::Create(MakeTexture(64, 32));
        // Until the flag is set, the whole rectangle is drawn whatever the sprite's shape.
        ExpectRectNear(image.drawingRect(), image.rectTransform().rect(), c.label);
        image.preserveAspect = true;
        ExpectRectNear(image.drawingRect(), c.expected, c.label);
    }
}

TEST_F(ImageTest, TheOverrideSpriteIsDrawnWhileSet) {
    Image& image = MakeImage({100, 100});
    auto texture = MakeTexture(64, 32);
    image.sprite = Sprite::Create(texture, {0, 0, 32, 32});
    auto other = Sprite::Create(texture, {32, 0, 32, 32});
    // The sprite is the left half of the texture and the override the right half, so u starting at
    // 0.5 shows which one was drawn.
    image.overrideSprite = other;
    EXPECT_EQ(image.activeSprite(), other);
    std::vector<UIVertex> mesh;
    image.PopulateMesh(mesh);
    ExpectRectNear(Summarize(mesh).uvBounds, {0.5f, 0, 0.5f, 1}, "override");
    image.overrideSprite = nullptr;
    EXPECT_EQ(image.activeSprite(), image.sprite);
}

TEST_F(ImageTest, NativeSizeFollowsTheSpriteDensity) {
    Image& image = MakeImage({10, 10});
    RectTransform& rect = image.rectTransform();
    // Stretched anchors would tie the size to the parent, so SetNativeSize has to bring anchorMax
    // back onto anchorMin; these anchors make that visible.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    image.SetNativeSize();  // no sprite: nothing happens
    EXPECT_EQ(rect.anchorMax(), Vector2(1, 1));

    image.sprite = Sprite::Create(MakeTexture(64, 32), {0, 0, 64, 32}, {0.5f, 0.5f}, 200);
    image.SetNativeSize();
    EXPECT_EQ(rect.anchorMax(), Vector2(0, 0));
    // 64 by 32 pixels at 200 per unit are scaled by 100 / 200, giving 32 by 16.
    EXPECT_EQ(rect.rect().size(), Vector2(32, 16));
}

TEST_F(ImageTest, GraphicsFindTheirRootCanvasAndTextDrawsNoTriangles) {
    GameObject& root = world.CreateObject("canvas");
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    GameObject& inner = root.CreateChild("inner");
    inner.AddComponent<engine::Canvas>();
    auto& label = inner.CreateChild("label").AddComponent<engine::Text>();
    // The text is not empty, so an empty mesh below cannot be put down to having nothing to write.
    label.text = "ORDER 3";
    // The nearer canvas on inner is passed over for the outermost one.
    EXPECT_EQ(label.canvas(), &canvas);
    EXPECT_NE(label.gameObject().GetComponent<RectTransform>(), nullptr);
    std::vector<UIVertex> mesh;
    label.PopulateMesh(mesh);
    EXPECT_TRUE(mesh.empty());
    // This image has no canvas above it, so the search ends in null.
    EXPECT_EQ(MakeImage({1, 1}).canvas(), nullptr);
}

}  // namespace
