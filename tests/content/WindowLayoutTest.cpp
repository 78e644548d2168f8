#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "tests/content/ContentSceneFixture.h"

namespace {

using content_test::WindowType;

struct Target {
    std::string name;
    engine::Rect rect;
};

// What a finger can press on the window: every element that takes clicks and can show on this
// screen, also those that appear later (Next, Continue, Skip). Elements on store pages that are
// not shown are left out; the pages share one layout.
std::vector<Target> TouchTargets(const engine::GameObject& window) {
    std::vector<Target> targets;
    for (auto* rect : window.GetComponentsInChildren<engine::RectTransform>(true)) {
        const engine::GameObject& object = rect->gameObject();
        const engine::GameObject* parent = object.parent();
        if (parent && !parent->activeInHierarchy())
            continue;
        for (size_t i = 0; i < object.componentCount(); ++i)
            if (dynamic_cast<const engine::IPointerClickHandler*>(&object.component(i))) {
                targets.push_back({object.name(), rect->worldRect()});
                break;
            }
    }
    return targets;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float touching = 0.5f;
    return a.x + a.width > b.x + touching && b.x + b.width > a.x + touching &&
           a.y + a.height > b.y + touching && b.y + b.height > a.y + touching;
}

struct ScreenSize {
    int width;
    int height;
};

class WindowLayoutTest : public content_test::ContentSceneTest,
                         public testing::WithParamInterface<ScreenSize> {};

class WindowCoverTest : public content_test::ContentSceneTest {};

// On the reference phone, tall phones and a tablet every touch target of every screen lies on
// the screen, off the ad banner and the camera cut-out, and clear of the others.
TEST_P(WindowLayoutTest, TouchTargetsStayOnScreenAndApart) {
    const ScreenSize size = GetParam();
    engine::Screen::SetResolution(size.width, size.height);
    Build();
    const engine::Rect screen{0, 0, static_cast<float>(size.width),
                              static_cast<float>(size.height)};
    // Canvas units are pixels over the scale that keeps the whole 720 x 1280 layout in view.
    // The bottom 140 of them belong to the ad banner; a phone taller than 9:16 keeps 60 clear
    // at the top for its camera cut-out.
    const float scale = std::min(screen.width / 720, screen.height / 1280);
    const float banner = 140 * scale;
    const float cutOut = size.width * 16 < size.height * 9 ? 60 * scale : 0;

    std::vector<WindowType> screens{WindowType::License};
    for (WindowType id : content_test::LevelScreens())
        screens.push_back(id);
    for (WindowType id : screens) {
        BaseModule::Windows::Window* window =
            id == WindowType::License ? manager->GetOpennedWindow(0).Get() : Open(id);
        ASSERT_TRUE(window) << static_cast<int>(id);
        // The window covers the screen, so edge-anchored elements hug the screen's edges.
        const engine::Rect covered = window->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_NEAR(covered.x, 0, 0.5f);
        EXPECT_NEAR(covered.y, 0, 0.5f);
        EXPECT_NEAR(covered.width, screen.width, 0.5f) << window->gameObject().name();
        EXPECT_NEAR(covered.height, screen.height, 0.5f) << window->gameObject().name();
        const std::vector<Target> targets = TouchTargets(window->gameObject());
        // The bake screen takes a press anywhere.
        if (id != WindowType::Bake) {
            EXPECT_FALSE(targets.empty()) << window->gameObject().name();
        }
        for (size_t i = 0; i < targets.size(); ++i) {
            const engine::Rect& r = targets[i].rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= banner && r.x + r.width <= screen.width &&
                        r.y + r.height <= screen.height - cutOut)
                << targets[i].name << " at " << r.x << "," << r.y << " " << r.width << "x"
                << r.height << " on " << window->gameObject().name() << " leaves the " << size.width
                << "x" << size.height << " screen";
            for (size_t j = i + 1; j < targets.size(); ++j)
                EXPECT_FALSE(Overlap(r, targets[j].rect))
                    << targets[i].name << " and " << targets[j].name << " overlap on "
                    << window->gameObject().name() << " at " << size.width << "x" << size.height;
        }
        if (id == WindowType::Store)
            manager->CloseWindow(static_cast<int>(WindowType::Store));
    }
}

// A window with a panel over the kitchen keeps the kitchen's taps to itself, dimmed or not: a
// press on the buyer above the panel lands on the window, not on the kitchen under it.
TEST_F(WindowCoverTest, PanelScreensKeepTapsOffTheKitchen) {
    Build();
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_TRUE(events);
    const engine::Vector2 buyer{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.8f};
    for (WindowType id : {WindowType::Result, WindowType::Progress, WindowType::UnlockPan,
                          WindowType::UnlockDecor, WindowType::Store}) {
        BaseModule::Windows::Window* window = Open(id);
        ASSERT_TRUE(window) << static_cast<int>(id);
        const engine::RaycastResult hit = events->Raycast(buyer);
        const engine::GameObject* under = hit.gameObject.Get();
        EXPECT_TRUE(under && under->transform().IsChildOf(window->transform()))
            << window->gameObject().name() << " lets a tap through to "
            << (under ? under->name() : "the kitchen");
        manager->CloseWindow(static_cast<int>(id));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowLayoutTest,
                         testing::Values(ScreenSize{720, 1280}, ScreenSize{1080, 2340},
                                         ScreenSize{1080, 2520}, ScreenSize{1536, 2048}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
