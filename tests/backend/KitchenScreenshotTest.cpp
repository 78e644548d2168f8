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
        // Filled by SavePng but not checked, so a picture that cannot be saved does not fail the
        // test.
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
        // Switches the object back on so that later pictures show the full scene. It ends up
        // active whatever it was before, so pass an active object.
        object.SetActive(true);
        // Adds up the differences of the three colour channels: (200, 100, 50) against (190, 95,
        // 45) gives 20, which is below 24 and counts as not showing.
        return std::abs(with.r - without.r) + std::abs(with.g - without.g) +
                   std::abs(with.b - without.b) >=
               24;
    }

    // A rect at (600, 1150) of size 80 x 80 gives (640, 1190). The element must have a
    // RectTransform.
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
    // Off the selected picker's tick, which covers the disc's middle.
    const engine::Rect disc = engine::RectTransform::Require(*picker).worldRect();
    EXPECT_TRUE(ShowsAt(*picker, Centre(*picker) - engine::Vector2{disc.width, disc.height} / 6.0f,
                        "picker"));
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

// The share of a rectangle's pixels (screen coordinates, y up) within 12 of a colour in every
// channel.
double ShareOf(const Screenshot& shot, engine::Rect area, uint32_t rgb) {
    int near = 0, all = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
            const Color32 c = shot.Pixel(x, y);
            const int want[] = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xff),
                                static_cast<int>(rgb & 0xff)};
            near += std::abs(c.r - want[0]) <= 12 && std::abs(c.g - want[1]) <= 12 &&
                    std::abs(c.b - want[2]) <= 12;
            ++all;
        }
    return static_cast<double>(near) / all;
}

// The room shows its patterns at the guide's scale: cream wall with its tile lines, honey
// counter with its plank seams (a texture stretched over a whole wall shows one of its colours
// only). The buyer stands behind the counter, cut off at its edge (y 440 from the top), and
// the bake slider's frame shows its zone icons over the zones' colours, the marker over all.
TEST_F(KitchenScreenshotTest, RoomPatternsBuyerBehindTheCounterAndTheFramedBakeSlider) {
    Build();
    controller->LoadLevel();
    controller->StartPourPhase();
    ASSERT_TRUE(Open(content_test::WindowType::Game));
    const Screenshot pour = Picture("room");
    // Between the buyer and the right edge, above the splash; a band of counter between the
    // pan and the colour pickers.
    const engine::Rect wall{450, 1280 - 390, 260, 80};
    const engine::Rect counter{0, 1280 - 1050, 720, 40};
    const struct {
        const char* what;
        engine::Rect area;
        uint32_t rgb;
        double least;
    } patterns[] = {
        {"wall", wall, 0xF9E7C9, 0.6},
        {"tile lines", wall, 0xEFD2A6, 0.04},
        {"counter", counter, 0xE2AA6B, 0.6},
        {"plank seams", counter, 0xCD9052, 0.01},
    };
    for (const auto& p : patterns)
        EXPECT_GE(ShareOf(pour, p.area, p.rgb), p.least) << p.what;

    engine::GameObject& buyer = controller->buyerContainer->GetChild(0).gameObject();
    EXPECT_TRUE(ShowsAt(buyer, {360, 1280 - 428}, "buyer-above"));
    EXPECT_FALSE(ShowsAt(buyer, {360, 1280 - 452}, "buyer-below"));

    controller->StartBakePhase();
    auto* bake = Open(content_test::WindowType::Bake);
    ASSERT_TRUE(bake);
    engine::GameObject* track = FindNamed(bake->gameObject(), "bakingProgress");
    engine::GameObject* frame = FindNamed(bake->gameObject(), "frame");
    engine::GameObject* marker = FindNamed(bake->gameObject(), "slider");
    ASSERT_TRUE(track && frame && marker);
    // The star in the middle of the star zone, 67 to 82 % along the track.
    const engine::Rect zones = engine::RectTransform::Require(*track).worldRect();
    EXPECT_TRUE(
        ShowsAt(*frame, {zones.x + 0.745f * zones.width, zones.y + zones.height / 2}, "bake-star"));
    EXPECT_TRUE(ShowsAt(*marker, Centre(*marker), "bake-marker"));
}

}  // namespace
