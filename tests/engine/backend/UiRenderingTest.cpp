/*
 * Builds small canvases in the world, draws one frame through the real GL renderer and checks
 * pixels of the captured picture. The helpers chain: AddCanvas gives a root, AddElement a
 * rectangle under it, AddImage its colour; Frame then steps the world and takes the shot. Pixel
 * coordinates count from the bottom left, like the UI's own. Shapes and order are checked at a few
 * chosen pixels, text against a whole stored picture, and most failures save the actual picture
 * for inspection.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/engine/backend/OffscreenFixture.h"

namespace {

using backend_test::Describe;
using backend_test::Near;
using engine::Color32;
using engine::Image;

// What a pixel reads where nothing was drawn.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// A 200 x 200 overlay canvas at scale 1, so canvas units are pixels.
class UiRenderingTest : public backend_test::OffscreenTest {
protected:
    engine::GameObject& AddCanvas(int sortingOrder = 0) {
        engine::GameObject& object = world.CreateObject("Canvas");
        object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // An element stretched over its parent, or of `size` at its centre.
    static engine::GameObject& AddElement(engine::GameObject& parent,
                                          std::optional<engine::Vector2> size = std::nullopt) {
        engine::GameObject& object = parent.CreateChild("element");
        auto& rect = engine::RectTransform::Require(object);
        if (size) {
            // Only the size is set here; the element stays centred because the anchors keep their
            // defaults.
            rect.SetSizeDelta(*size);
        } else {
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({1, 1});
            // Between stretched anchors the size delta is added to the parent's size, so zero
            // makes an exact fit.
            rect.SetSizeDelta({0, 0});
        }
        return object;
    }

    // Without a sprite the image is a plain rectangle of this colour, which is all that the fill
    // and mask tests need.
    static Image& AddImage(engine::GameObject& object, engine::Color color) {
        auto& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }
};

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    int filledX, filledY;  // a pixel inside the filled half
    int emptyX, emptyY;    // and one in the other half
};

class ImageFillTest : public UiRenderingTest, public testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, HalfFilledImageDrawsHalfItsRectangle) {
    const FillCase& c = GetParam();
    Image& image = AddImage(AddElement(AddCanvas()), engine::Color(1, 0, 0));
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    // The number's meaning depends on the method: 1 is the right edge for Horizontal but the top
    // for Vertical, and the top is 2 for Radial360. Hence the method and the origin go together in
    // each case.
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(0.5f);
    const auto shot = Frame();
    const Color32 filled = shot.Pixel(c.filledX, c.filledY);
    const Color32 empty = shot.Pixel(c.emptyX, c.emptyY);
    EXPECT_TRUE(Near(filled, kRed)) << Describe(filled);
    EXPECT_TRUE(Near(empty, kBlack)) << Describe(empty);
    // The pixel checks do not stop the test, so both have reported by now; this extra failure only
    // puts the saved picture's path in the log.
    if (HasFailure())
        ADD_FAILURE() << backend_test::KeepPicture(shot, std::string("fill-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    testing::Values(
        FillCase{"horizontal_from_left", Image::FillMethod::Horizontal, 0, 50, 100, 150, 100},
        FillCase{"horizontal_from_right", Image::FillMethod::Horizontal, 1, 150, 100, 50, 100},
        FillCase{"vertical_from_top", Image::FillMethod::Vertical, 1, 100, 150, 100, 50},
        // From the top, clockwise on the screen: the right half.
        FillCase{"radial_from_top", Image::FillMethod::Radial360, 2, 150, 100, 50, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// Two texels stretched over 200 pixels make each texel 100 pixels wide, so (50, 50) is the middle
// of texel (0, 0) and (150, 150) the middle of (1, 1). Point filtering keeps the green from
// blending into its neighbours.
TEST_F(UiRenderingTest, SpriteIsTintedByTheImageColour) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4, engine::FilterMode::Point);
    texture->Fill(Color32{255, 255, 255, 255});
    texture->SetPixel(0, 0, kGreen);
    // The sprite shows the texture's bottom-left quarter, white but for one green texel.
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2));
    // The tint multiplies: white becomes yellow, while green times yellow stays green, so one
    // picture shows both the tint and the texture's orientation.
    Image& image = AddImage(AddElement(AddCanvas()), engine::Color(1, 1, 0));
    image.sprite = sprite;
    const auto shot = Frame();
    EXPECT_TRUE(Near(shot.Pixel(150, 150), Color32{255, 255, 0, 255}))
        << Describe(shot.Pixel(150, 150));
    EXPECT_TRUE(Near(shot.Pixel(50, 50), kGreen)) << Describe(shot.Pixel(50, 50));
}

TEST_F(UiRenderingTest, MaskClipsChildrenAndHigherCanvasDrawsOnTop) {
    // Made first, drawn last: the sorting order decides.
    AddImage(AddElement(AddCanvas(1), engine::Vector2(20, 20)), engine::Color(0, 1, 0));
    // 100 wide and moved 50 left of the centre, the mask covers x from 0 to 100 over the full
    // height.
    engine::GameObject& mask = AddElement(AddCanvas(0), engine::Vector2(100, 200));
    mask.AddComponent<engine::RectMask2D>();
    engine::RectTransform::Require(mask).SetAnchoredPosition({-50, 0});  // the left half
    // Centred on the mask at x = 50, this image reaches from -150 to 250 and would fill the
    // window, so any black pixel is the mask's doing.
    AddImage(AddElement(mask, engine::Vector2(400, 400)), engine::Color(1, 0, 0));
    const auto shot = Frame();
    // The points at x = 95 and 105 sit 5 pixels either side of the mask's edge, with y = 180
    // keeping them clear of the green square, which spans 90 to 110 both ways.
    for (auto [x, y, expected] :
         {std::tuple{20, 20, kRed}, std::tuple{95, 180, kRed}, std::tuple{105, 180, kBlack},
          std::tuple{180, 20, kBlack}, std::tuple{100, 100, kGreen}})
        EXPECT_TRUE(Near(shot.Pixel(x, y), expected))
            << "(" << x << ", " << y << ") is " << Describe(shot.Pixel(x, y));
    if (HasFailure())
        ADD_FAILURE() << backend_test::KeepPicture(shot, "mask-and-order");
}

// Text compared with a picture made on the reference machine; PANCAKE_UPDATE_REFERENCES=1
// writes the pictures anew.
class TextRenderingTest : public UiRenderingTest, public testing::WithParamInterface<const char*> {
protected:
    // Built from the source file's path, so the pictures are found, and rewritten, in the source
    // tree whatever the working directory is.
    static std::filesystem::path Reference(const std::string& name) {
        return std::filesystem::path(__FILE__).parent_path() / "reference" / (name + ".png");
    }
};

TEST_P(TextRenderingTest, MatchesReferencePicture) {
    // Only the first byte tells the languages apart, so a further text needs its own branch here,
    // or it would share a reference picture.
    const std::string name = std::string("text-") + (GetParam()[0] == 'P' ? "en" : "ru");
    engine::GameObject& label = AddElement(AddCanvas(), engine::Vector2(180, 120));
    auto& text = label.AddComponent<engine::Text>();
    text.text = GetParam();
    text.fontSize = 36;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color(1, 1, 1);
    const auto shot = Frame();

    // White text on black makes the red channel enough to count lit pixels. The 1500 asked for
    // below is under 4% of the 40,000 in the window.
    int ink = 0;
    for (const Color32& p : shot.pixels())
        ink += p.r > 128;
    // Two lines of glyphs (the words wrap), not boxes for missing letters and not nothing.
    EXPECT_GT(ink, 1500);
    EXPECT_TRUE(Near(shot.Pixel(5, 5), kBlack));

    // The ink and corner checks have already run, so an empty picture fails the test even when the
    // references are being rewritten.
    const char* update = std::getenv("PANCAKE_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        std::string error;
        ASSERT_TRUE(shot.SavePng(Reference(name), error)) << error;
        return;
    }
    std::string error;
    const auto reference = engine::backend::Screenshot::LoadPng(Reference(name), error);
    ASSERT_TRUE(reference) << error;
    // Both sizes must match before the loop, which uses one index for the two pixel arrays.
    ASSERT_EQ(reference->width(), shot.width());
    ASSERT_EQ(reference->height(), shot.height());
    // No pixel may differ, but each channel may be off by up to 40, which leaves room for small
    // differences at glyph edges.
    int differing = 0;
    for (size_t i = 0; i < shot.pixels().size(); ++i)
        differing += !Near(shot.pixels()[i], reference->pixels()[i], 40);
    EXPECT_EQ(differing, 0) << backend_test::KeepPicture(shot, name);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextRenderingTest,
                         testing::Values("Pancake kitchen", "Блинная кухня"));

}  // namespace
