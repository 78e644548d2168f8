#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "base/tools/ResourceManager.h"
#include "base/ui/ProgressBar.h"
#include "engine/core/Format.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/ProgressWindow.h"
#include "tests/content/ContentSceneFixture.h"

namespace {

using BaseModule::Tools::UI::ProgressBar;
using engine::Color;

// Text against what is behind it, as the usual accessibility guidance asks: 4.5 to 1, or 3 to 1
// for large type (bold from about 19 units up, as all of the game's is).
double LeastFor(const engine::Text& label) {
    return label.fontSize >= 19 ? 3.0 : 4.5;
}

double Luminance(Color c) {
    auto channel = [](float v) {
        return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How well the label reads against `behind`: by its letters or, outlined, by its ring.
double Reading(const engine::Text& label, Color behind) {
    const double letters = Contrast(label.color, behind);
    if (label.outlineWidth <= 0 || label.outlineColor.a <= 0)
        return letters;
    return std::min(Contrast(label.color, label.outlineColor),
                    std::max(letters, Contrast(label.outlineColor, behind)));
}

// The least the label reads against the opaque texels of `image`'s sprite under its box.
double LeastReading(const engine::Text& label, const engine::Image& image) {
    const engine::Sprite* sprite = image.activeSprite().get();
    if (!sprite)
        return 0;
    const engine::Rect drawn = image.drawingRect();
    const engine::Rect box = label.rectTransform().worldRect();
    const engine::Rect area = image.rectTransform().worldRect();
    // The drawn part of the image on the screen, in the same units as the label's box.
    const float sx = area.width / image.rectTransform().rect().width;
    const float sy = area.height / image.rectTransform().rect().height;
    const engine::Rect local = image.rectTransform().rect();
    const float left = area.x + (drawn.x - local.x) * sx;
    const float bottom = area.y + (drawn.y - local.y) * sy;
    const float width = drawn.width * sx, height = drawn.height * sy;
    const engine::Rect texels = sprite->rect();
    const engine::Texture2D& texture = *sprite->texture();
    double least = 1e9;
    for (int y = 0; y < static_cast<int>(texels.height); ++y)
        for (int x = 0; x < static_cast<int>(texels.width); ++x) {
            const float px = left + (static_cast<float>(x) + 0.5f) / texels.width * width;
            const float py = bottom + (static_cast<float>(y) + 0.5f) / texels.height * height;
            if (px < box.xMin() || px > box.xMax() || py < box.yMin() || py > box.yMax())
                continue;
            const engine::Color32 t =
                texture.GetPixel(static_cast<int>(texels.x) + x, static_cast<int>(texels.y) + y);
            if (t.a < 230)
                continue;  // edges blend with what lies below
            const Color c{t.r / 255.0f * image.color.r, t.g / 255.0f * image.color.g,
                          t.b / 255.0f * image.color.b};
            least = std::min(least, Reading(label, c));
        }
    return least;
}

class ProgressLabelContrastTest : public content_test::ContentSceneTest {};

// Each bar's percent reads over the filled and the unfilled part of its track, on every pan the
// pan bar can show.
TEST_F(ProgressLabelContrastTest, PercentReadsOverBothPartsOfItsTrack) {
    Build();
    auto* window = dynamic_cast<ProgressWindow*>(Open(content_test::WindowType::Progress));
    ASSERT_TRUE(window);
    const auto* resources = BaseModule::Tools::ResourceManager::Instance();
    ASSERT_TRUE(resources);

    auto check = [](const ProgressBar& bar, const std::string& what) {
        const engine::Text* label = bar.percent.Get();
        ASSERT_TRUE(label) << what << " shows no percent";
        const engine::Image* fill = bar.progressBar.Get();
        const engine::Image* track = bar.Background();
        ASSERT_TRUE(fill && track) << what;
        EXPECT_GE(LeastReading(*label, *fill), LeastFor(*label)) << what << " over its filled part";
        EXPECT_GE(LeastReading(*label, *track), LeastFor(*label))
            << what << " over its unfilled part";
    };
    check(*window->unlockDecorationProgress, "the decoration bar");
    ProgressBar& pans = *window->unlockPanProgress;
    // The six pans of the art guide.
    for (int id = 1; id <= 6; ++id) {
        pans.SetSprites(resources->GetSprite(engine::Format("PanProgress-{0}_2", id)),
                        resources->GetSprite(engine::Format("PanProgress-{0}_1", id)));
        check(pans, "the bar of pan " + std::to_string(id));
    }
}

}  // namespace
