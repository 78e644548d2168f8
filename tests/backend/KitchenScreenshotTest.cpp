#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/Jar.h"
#include "tests/backend/OffscreenSceneFixture.h"

namespace {

using content_test::FindNamed;
using engine::Color32;

using engine::backend::Screenshot;

// The game's scene drawn offscreen. PANCAKE_KEEP_PICTURES names a folder to keep the pictures
// in.
class KitchenScreenshotTest : public content_test::OffscreenSceneTest {
protected:
    void SetUp() override {
        OffscreenSceneTest::SetUp();
        if (renderer)
            renderer->SetDrawing(false);
    }

    Screenshot Picture(const std::string& name) {
        renderer->DrawFrame();
        Screenshot shot = renderer->Capture();
        std::string error;
        if (const char* keep = std::getenv("PANCAKE_KEEP_PICTURES"); keep && *keep)
            shot.SavePng(std::string(keep) + "/kitchen-" + name + ".png", error);
        return shot;
    }

    // Whether hiding `object` changes what is drawn at `point`: it shows there.
    bool ShowsAt(engine::GameObject& object, engine::Vector2 point, const std::string& name) {
        const auto x = static_cast<int>(point.x);
        const auto y = static_cast<int>(point.y);
        const Color32 with = Picture(name).Pixel(x, y);
        object.SetActive(false);
        const Color32 without = Picture(name + "-hidden").Pixel(x, y);
        object.SetActive(true);
        return std::abs(with.r - without.r) + std::abs(with.g - without.g) +
                   std::abs(with.b - without.b) >=
               24;
    }

    static engine::Vector2 Centre(engine::GameObject& element) {
        const engine::Rect r = engine::RectTransform::Require(element).worldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

TEST_F(KitchenScreenshotTest, OrderScreenAndKitchenShow) {
    Build();
    auto* order = Open(content_test::WindowType::Order);
    ASSERT_TRUE(order);
    engine::GameObject* icon = FindNamed(order->gameObject(), "orderIcon");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(ShowsAt(*icon, Centre(*icon), "order"));
    engine::GameObject* store = FindNamed(order->gameObject(), "storeButton");
    ASSERT_TRUE(store);
    EXPECT_TRUE(ShowsAt(*store, Centre(*store), "store"));
    // The store button sits in the top-right corner of the design size.
    EXPECT_GT(Centre(*store).x, 560);
    EXPECT_GT(Centre(*store).y, 1100);

    // Pouring: the order screen gives way to the game screen, the jar comes over the pan.
    controller->StartPourPhase();
    auto* game = Open(content_test::WindowType::Game);
    ASSERT_TRUE(game);
    engine::GameObject* picker = FindNamed(game->gameObject(), "colorBase");
    ASSERT_TRUE(picker);
    EXPECT_TRUE(ShowsAt(*picker, Centre(*picker), "picker"));
    const Screenshot pour = Picture("pour");
    // The pan's dark inside between the pancake and the rim nearest the camera.
    const engine::Vector3 pan = engine::Camera::main()->WorldToScreenPoint({0.0f, 0.3f, -1.27f});
    const Color32 inside = pour.Pixel(static_cast<int>(pan.x), static_cast<int>(pan.y));
    EXPECT_LT(inside.r + inside.g + inside.b, 3 * 80) << static_cast<int>(inside.r);
    engine::GameObject& jar = controller->jar->gameObject();
    ASSERT_TRUE(jar.activeInHierarchy());
    const engine::Vector3 spout = engine::Camera::main()->WorldToScreenPoint(
        controller->jar->GetComponentInChildren<engine::MeshRenderer>()->bounds().center);
    EXPECT_TRUE(ShowsAt(jar, {spout.x, spout.y}, "pour"));
}

}  // namespace
