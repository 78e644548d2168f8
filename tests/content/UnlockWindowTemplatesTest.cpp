#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "tests/content/ContentSceneFixture.h"

namespace {

using content_test::WindowType;

class UnlockWindowTemplatesTest : public content_test::ContentSceneTest,
                                  public testing::WithParamInterface<WindowType> {
protected:
    static engine::RectTransform& Named(engine::GameObject& window, const std::string& name) {
        for (auto* rect : window.GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->gameObject().name() == name)
                return *rect;
        ADD_FAILURE() << "no " << name;
        return engine::RectTransform::Require(window);
    }

    // The middle of the element's rectangle as drawn, turned or not.
    static engine::Vector2 Middle(const engine::RectTransform& rect) {
        const auto corners = rect.GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
};

// The icon spins in and the rays turn, both about the icon's middle, and the rays stay behind
// the title ribbon.
TEST_P(UnlockWindowTemplatesTest, RaysTurnAboutTheIconBehindTheTitle) {
    Build();
    BaseModule::Windows::Window* window = Open(GetParam(), 1);
    ASSERT_TRUE(window);
    engine::RectTransform& rays = Named(window->gameObject(), "Rays");
    engine::RectTransform& icon = Named(window->gameObject(), "icon");
    engine::RectTransform& title = Named(window->gameObject(), "Title");
    ASSERT_EQ(&rays.transform().parent()->gameObject(), &title.transform().parent()->gameObject());
    EXPECT_LT(rays.transform().GetSiblingIndex(), title.transform().GetSiblingIndex());

    // Through the spin-in and most of a turn of the rays, a frame in every ten.
    struct Seen {
        int frame;
        const engine::RectTransform* turning;
        engine::Vector2 middle;
    };
    std::vector<Seen> seen;
    for (int frame = 1; frame <= 300; frame += 10) {
        for (const engine::RectTransform* turning : {&rays, &icon})
            seen.push_back({frame, turning, Middle(*turning)});
        world.StepFrames(10);
    }
    // The icon's place at rest, unturned.
    const engine::Rect rest = icon.worldRect();
    for (const Seen& s : seen) {
        EXPECT_NEAR(s.middle.x, rest.x + rest.width / 2, 0.5f)
            << s.turning->gameObject().name() << ", frame " << s.frame;
        EXPECT_NEAR(s.middle.y, rest.y + rest.height / 2, 0.5f)
            << s.turning->gameObject().name() << ", frame " << s.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, UnlockWindowTemplatesTest,
                         testing::Values(WindowType::UnlockPan, WindowType::UnlockDecor),
                         [](const testing::TestParamInfo<WindowType>& info) {
                             return info.param == WindowType::UnlockPan ? "Pan" : "Decor";
                         });

}  // namespace
