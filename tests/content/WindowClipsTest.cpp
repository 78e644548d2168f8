#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentSceneFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using content_test::FindNamed;
using content_test::WindowType;

class WindowClipsTest : public content_test::ContentSceneTest {};

// The agreement fades in, alpha rising frame by frame, rather than appearing at once.
TEST_F(WindowClipsTest, TheAgreementFadesIn) {
    Build();
    auto* license = manager->GetOpennedWindow(static_cast<int>(WindowType::License)).Get();
    ASSERT_TRUE(license);
    engine::GameObject* content = FindNamed(license->gameObject(), "Content");
    ASSERT_TRUE(content);
    std::vector<float> alphas{engine::CanvasGroup::AlphaFor(*content)};
    for (int frame = 0; frame < 20; ++frame) {
        world.Step();
        alphas.push_back(engine::CanvasGroup::AlphaFor(*content));
    }
    EXPECT_LT(alphas.front(), 0.1f);
    EXPECT_FLOAT_EQ(alphas.back(), 1.0f);
    int between = 0;
    for (size_t i = 1; i < alphas.size(); ++i) {
        EXPECT_GE(alphas[i], alphas[i - 1]) << "frame " << i;
        between += alphas[i] > 0.05f && alphas[i] < 0.95f;
    }
    EXPECT_GE(between, 8);
}

// The colour pickers pop in one after another: each overshoots and settles, 0.06 s (about four
// frames) after the one before it.
TEST_F(WindowClipsTest, ThePickersPopInOneAfterAnother) {
    Build();
    ASSERT_TRUE(Open(WindowType::Order));
    controller->StartPourPhase();
    auto* game = Open(WindowType::Game, 0);
    ASSERT_TRUE(game);
    engine::GameObject* row = FindNamed(game->gameObject(), "colorsContainer");
    ASSERT_TRUE(row);
    ASSERT_GE(row->childCount(), 2u);
    std::vector<std::vector<float>> scales(row->childCount());
    for (int frame = 0; frame < 40; ++frame) {
        for (size_t i = 0; i < row->childCount(); ++i)
            scales[i].push_back(row->child(i).transform().localScale().x);
        world.Step();
    }
    std::vector<int> peaks;
    for (const std::vector<float>& picker : scales) {
        const auto peak = std::max_element(picker.begin(), picker.end());
        EXPECT_GT(*peak, 1.05f);
        EXPECT_FLOAT_EQ(picker.back(), 1.0f);
        peaks.push_back(static_cast<int>(peak - picker.begin()));
    }
    for (size_t i = 1; i < peaks.size(); ++i) {
        EXPECT_GE(peaks[i] - peaks[i - 1], 3) << "picker " << i;
        EXPECT_LE(peaks[i] - peaks[i - 1], 5) << "picker " << i;
    }
}

}  // namespace
