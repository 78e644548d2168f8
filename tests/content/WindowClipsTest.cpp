/*
 * Records window animations frame by frame and judges the curves afterwards. Each test brings up
 * its window and keeps one series of values per animated object. A value is read before the world
 * steps, so entry 0 is the state before the loop's first step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentSceneFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using content_test::FindNamed;
using content_test::WindowType;

class WindowClipsTest : public content_test::ContentSceneTest {};

// The agreement and the dim behind it fade in, alpha rising frame by frame, rather than
// appearing at once.
TEST_F(WindowClipsTest, TheAgreementFadesIn) {
    Build();
    auto* license = manager->GetOpennedWindow(static_cast<int>(WindowType::License)).Get();
    ASSERT_TRUE(license);
    std::vector<engine::GameObject*> faded;
    for (const char* name : {"Content", "Dim"}) {
        faded.push_back(FindNamed(license->gameObject(), name));
        ASSERT_TRUE(faded.back()) << name;
    }
    std::vector<std::vector<float>> alphas(faded.size());
    // Twenty steps lie between the first and last samples, and the fade has to finish within them.
    for (int frame = 0; frame <= 20; ++frame) {
        for (size_t i = 0; i < faded.size(); ++i)
            alphas[i].push_back(engine::CanvasGroup::AlphaFor(*faded[i]));
        world.Step();
    }
    for (size_t i = 0; i < faded.size(); ++i) {
        const std::string name = faded[i]->name();
        EXPECT_LT(alphas[i].front(), 0.1f) << name;
        EXPECT_FLOAT_EQ(alphas[i].back(), 1.0f) << name;
        int between = 0;
        for (size_t frame = 1; frame < alphas[i].size(); ++frame) {
            EXPECT_GE(alphas[i][frame], alphas[i][frame - 1]) << name << " frame " << frame;
            // Counts the samples partway through the fade. A series of 0, 1, 1 would rise and end
            // correctly but score 0 here, so this is what catches a sudden jump.
            between += alphas[i][frame] > 0.05f && alphas[i][frame] < 0.95f;
        }
        EXPECT_GE(between, 6) << name;
    }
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
    // With fewer than two pickers the gap check at the end would compare nothing and pass.
    ASSERT_GE(row->childCount(), 2u);
    std::vector<std::vector<float>> scales(row->childCount());
    for (int frame = 0; frame < 40; ++frame) {
        for (size_t i = 0; i < row->childCount(); ++i)
            scales[i].push_back(row->child(i).transform().localScale().x);
        world.Step();
    }
    std::vector<int> peaks;
    for (const std::vector<float>& picker : scales) {
        // The first highest sample is taken, so its index is the frame at which the overshoot
        // peaks.
        const auto peak = std::max_element(picker.begin(), picker.end());
        EXPECT_GT(*peak, 1.05f);
        EXPECT_FLOAT_EQ(picker.back(), 1.0f);
        peaks.push_back(static_cast<int>(peak - picker.begin()));
    }
    for (size_t i = 1; i < peaks.size(); ++i) {
        // Peaks are known only to a whole frame, hence one frame of slack around four: peaks at
        // 10, 14 and 17 pass, while two at 10 give 0 and fail.
        EXPECT_GE(peaks[i] - peaks[i - 1], 3) << "picker " << i;
        EXPECT_LE(peaks[i] - peaks[i - 1], 5) << "picker " << i;
    }
}

}  // namespace
