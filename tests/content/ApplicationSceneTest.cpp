#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "base/localization/LocalizedText.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/Jar.h"
#include "game/Pancake.h"
#include "game/PancakePart.h"
#include "game/Plate.h"
#include "game/Topping.h"
#include "game/ToppingsController.h"
#include "profile/UserData.h"
#include "tests/content/ContentSceneFixture.h"

namespace {

using content_test::ContentSceneTest;
using content_test::WindowType;

void ExpectNearPoint(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A level played up to its pancake baked and flipping, before it is served.
void BakeALevel(GameController& game, engine::World& world) {
    game.LoadLevel();
    game.StartPourPhase();
    world.StepFrames(2);
    game.StartBakePhase();
    world.StepFrames(1);
    game.BakeFinished(GameController::BakeState::Excelent);
}

std::set<std::string> TableKeys(const std::string& language) {
    std::ifstream file(engine::Resources::Root() / "Localization" /
                       ("localizedText_" + language + ".json"));
    const nlohmann::json table = nlohmann::json::parse(file);
    std::set<std::string> keys;
    for (const auto& item : table.at("items"))
        keys.insert(item.at("key").get<std::string>());
    return keys;
}

// Every screen opens with its sprites, texts and clips: nothing in the log complains, and each
// label's key has a text in both languages.
TEST_F(ContentSceneTest, EveryScreenOpensWithoutAComplaint) {
    Build();
    // The first screen opens after the texts are loaded.
    auto* first = manager->GetOpennedWindow(static_cast<int>(WindowType::License)).Get();
    ASSERT_TRUE(first);
    std::set<std::string> shown;
    for (auto* text : first->GetComponentsInChildren<engine::Text>())
        shown.insert(text->text);
    EXPECT_TRUE(shown.count("Welcome!"));
    for (WindowType id : content_test::LevelScreens()) {
        // The order screen closes itself as the level starts.
        if (id == WindowType::Game)
            manager->CloseWindow(static_cast<int>(WindowType::Order));
        ASSERT_TRUE(Open(id)) << static_cast<int>(id);
        if (id == WindowType::Store)
            manager->CloseWindow(static_cast<int>(WindowType::Store));
    }
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    // Without a window nothing is drawn, so no picture is decoded: a headless run pays for
    // its sprites' files and headers only.
    for (const auto& sprite : assets.sprites)
        EXPECT_FALSE(sprite->texture()->decoded()) << sprite->name;
    // Each screen closed the one before: none comes back when a later one closes.
    EXPECT_EQ(manager->OpenWindows().Count(), 1);

    const std::set<std::string> en = TableKeys("en"), ru = TableKeys("ru");
    int labels = 0;
    for (const auto& prefab : assets.templates) {
        for (auto* text :
             prefab->GetComponentsInChildren<BaseModule::Localization::LocalizedText>(true)) {
            ++labels;
            EXPECT_TRUE(en.count(text->key)) << text->key << " in " << prefab->name();
            EXPECT_TRUE(ru.count(text->key)) << text->key << " in " << prefab->name();
        }
    }
    EXPECT_GT(labels, 30);
}

// The kitchen's clips call back into the level in order: the pour brings the jar, the flip
// ends in serving on the plate, the copies pile up and the toppings come on.
TEST_F(ContentSceneTest, KitchenClipsDriveALevel) {
    Build();
    GameController& game = *controller;
    int toppingStarts = 0;
    auto subscription = game.onStarAddToping.Subscribe([&] { ++toppingStarts; });

    game.LoadLevel();
    ASSERT_TRUE(game.Pancake());
    EXPECT_FALSE(game.jar->gameObject().activeSelf());
    EXPECT_FALSE(game.plate->gameObject().activeSelf());
    game.StartPourPhase();
    world.StepFrames(2);
    EXPECT_TRUE(game.jar->gameObject().activeInHierarchy());

    game.StartBakePhase();
    EXPECT_FALSE(game.jar->gameObject().activeSelf());
    engine::Animator& pan = *game.panAnimator;
    world.StepFrames(1);
    EXPECT_EQ(pan.CurrentStateName(), "start_bake");
    game.Baking();
    world.StepSeconds(0.5);
    EXPECT_EQ(pan.CurrentStateName(), "bake");
    EXPECT_TRUE(game.steamParticles->isEmitting());
    game.StopBaking();
    world.StepFrames(1);
    EXPECT_EQ(pan.CurrentStateName(), "stop_bake");
    game.Baking();
    world.StepFrames(1);
    EXPECT_EQ(pan.CurrentStateName(), "bake");
    game.BakeFinished(GameController::BakeState::Excelent);
    world.StepFrames(1);
    EXPECT_EQ(pan.CurrentStateName(), "flip");
    EXPECT_FALSE(game.plate->gameObject().activeSelf());
    // Flip, then the pan leaves and the plate arrives, then three copies 0.2 s apart.
    world.StepSeconds(2.0);
    EXPECT_TRUE(game.plate->gameObject().activeSelf());
    EXPECT_EQ(game.serveContainer->childCount(), game.config->servePancakesCount);
    EXPECT_EQ(toppingStarts, 1);
    EXPECT_TRUE(game.toppingsController->gameObject().activeSelf());

    // Nothing was poured and no topping went on: two bad phases make the buyer sad.
    game.GiveOrder();
    world.StepFrames(2);
    EXPECT_EQ(game.animator->CurrentStateName(), "give_order");
    auto* buyer =
        game.buyerContainer->GetChild(0).gameObject().GetComponentInChildren<engine::Animator>();
    ASSERT_TRUE(buyer);
    EXPECT_EQ(buyer->CurrentStateName(), "sad");
    EXPECT_FALSE(game.toppingsController->gameObject().activeSelf());
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// Every jar's picture hangs from a point it draws (a jug's spout, another jar's mouth), so the
// stream, which leaves the jar's origin at any tilt, starts on the jar and not in the air
// beside it.
TEST_F(ContentSceneTest, EveryJarPoursFromWhatItsPictureDraws) {
    Build();
    GameController& game = *controller;
    game.LoadLevel();
    game.StartPourPhase();
    world.StepSeconds(1.0);
    Jar& jar = *game.jar;
    for (int type = 1; type <= 9; ++type) {
        SCOPED_TRACE(type);
        UserData::Instance().SetJar(static_cast<JarType>(type));
        world.StepFrames(1);
        const engine::MeshRenderer* glass = nullptr;
        for (auto* renderer : jar.container->GetComponentsInChildren<engine::MeshRenderer>())
            if (renderer->gameObject().name() == "glass")
                glass = renderer;
        ASSERT_TRUE(glass);
        const auto picture = glass->sharedMaterial()->mainTexture;
        ASSERT_TRUE(picture);
        const engine::Bounds panel =
            glass->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds();
        const engine::Vector3 at =
            glass->transform().InverseTransformPoint(jar.transform().position());
        const int x = static_cast<int>((at.x - panel.min().x) / panel.size().x * picture->width());
        const int y = static_cast<int>((at.y - panel.min().y) / panel.size().y * picture->height());
        ASSERT_TRUE(x >= 0 && y >= 0 && x < picture->width() && y < picture->height());
        EXPECT_GT(picture->GetPixel(x, y).a, 200) << "at " << x << ", " << y;
    }
}

// The served copies pile up rather than lie in one another: each rests on the one below with
// its cooked side in view, the lowest on the plate's face. The pancake in the pan shows none.
TEST_F(ContentSceneTest, ServedCopiesPileUpEachShowingItsSide) {
    Build();
    GameController& game = *controller;
    BakeALevel(game, world);
    world.StepSeconds(4.0);
    ASSERT_EQ(game.serveContainer->childCount(), game.config->servePancakesCount);
    ASSERT_TRUE(game.Pancake()->copySide);
    EXPECT_FALSE(game.Pancake()->copySide->activeInHierarchy());

    std::vector<float> heights;
    float depth = 0;
    for (int i = 0; i < game.serveContainer->childCount(); ++i) {
        const Pancake& copy = *game.serveContainer->GetChild(i).GetComponent<Pancake>();
        ASSERT_TRUE(copy.copySide);
        ASSERT_TRUE(copy.copySide->activeInHierarchy());
        depth =
            copy.copySide->GetComponent<engine::MeshCollider>()->sharedMesh()->bounds().size().y;
        heights.push_back(copy.transform().position().y);
    }
    std::sort(heights.begin(), heights.end());
    const float face = game.plate->transform().position().y + 0.06f;
    EXPECT_GE(heights.front() - depth, face - 0.01f);
    for (size_t i = 1; i < heights.size(); ++i)
        EXPECT_GE(heights[i] - heights[i - 1], depth) << "copy " << i;
}

// The kitchen shows where the art guide draws it on the 720 x 1280 reference screen (pixels
// from the top-left, as the guide counts them).
TEST_F(ContentSceneTest, KitchenSitsWhereTheArtGuideDrawsIt) {
    engine::Screen::SetResolution(720, 1280);
    Build();
    const engine::Camera& camera = *engine::Camera::main();
    auto onScreen = [&](engine::Vector3 world) {
        const engine::Vector3 p = camera.WorldToScreenPoint(world);
        return engine::Vector2{p.x, 1280 - p.y};
    };
    GameController& game = *controller;
    game.LoadLevel();
    game.StartPourPhase();
    world.StepSeconds(1.0);
    const auto dispensers =
        static_cast<ToppingsController*>(game.toppingsController.Get())->toppings;
    ASSERT_EQ(dispensers.size(), 4u);
    const struct {
        const char* what;
        engine::Vector3 world;
        engine::Vector2 drawn;
    } places[] = {
        {"pan", game.pancakeContainer->parent()->position(), {360, 745}},
        {"jar spout", game.jar->transform().position(), {464, 537}},
        {"topping 1", dispensers[0]->transform().position(), {126, 1118}},
        {"topping 2", dispensers[1]->transform().position(), {282, 1118}},
        {"topping 3", dispensers[2]->transform().position(), {438, 1118}},
        {"topping 4", dispensers[3]->transform().position(), {594, 1118}},
        {"topping at work", dispensers[0]->enabledPosition, {360, 514}},
    };
    for (const auto& place : places) {
        const engine::Vector2 seen = onScreen(place.world);
        EXPECT_NEAR(seen.x, place.drawn.x, 3) << place.what;
        EXPECT_NEAR(seen.y, place.drawn.y, 3) << place.what;
    }
}

// The order given, the plate goes to the buyer but stays below the head, which the result
// screen leaves free (the head at 360, 292 with radius 74 from the reference screen's top).
TEST_F(ContentSceneTest, TheGivenOrderLeavesTheBuyersHeadFree) {
    engine::Screen::SetResolution(720, 1280);
    Build();
    GameController& game = *controller;
    BakeALevel(game, world);
    world.StepSeconds(2.0);
    game.GiveOrder();
    world.StepSeconds(1.0);
    const engine::Camera& camera = *engine::Camera::main();
    float top = 1280;
    for (const auto* renderer : game.plate->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds box = renderer->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 at{corner & 1 ? box.max().x : box.min().x,
                                     corner & 2 ? box.max().y : box.min().y,
                                     corner & 4 ? box.max().z : box.min().z};
            top = std::min(top, 1280 - camera.WorldToScreenPoint(at).y);
        }
    }
    EXPECT_GT(top, 292 + 74);
}

// The pour reads as pouring: the raw parts show their dashed outlines, the jug tips about its
// spout as it pours and rights itself after, and the batter runs from the spout straight down
// to the pancake under it. Baked, the parts trade the dashes for an ink edge.
TEST_F(ContentSceneTest, TheJugTipsAndPoursFromItsSpoutOntoThePancake) {
    engine::Screen::SetResolution(720, 1280);
    Build();
    const engine::Camera& camera = *engine::Camera::main();
    auto onScreen = [&](engine::Vector3 world) {
        const engine::Vector3 p = camera.WorldToScreenPoint(world);
        return engine::Vector2{p.x, p.y};
    };
    GameController& game = *controller;
    game.LoadLevel();
    game.StartPourPhase();
    world.StepSeconds(1.0);
    ASSERT_TRUE(Open(WindowType::Game));
    auto parts = game.Pancake()->Parts();
    ASSERT_FALSE(parts.empty());
    for (const auto& part : parts) {
        EXPECT_TRUE(part->rawOutline->activeInHierarchy()) << part->gameObject().name();
        EXPECT_FALSE(part->bakedOutline->activeInHierarchy()) << part->gameObject().name();
    }

    Jar& jar = *game.jar;
    const engine::Vector3 spout = jar.transform().position();
    auto* glass = jar.container->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_TRUE(glass);
    // The screen angle from the spout to the middle of the jug's picture.
    auto bodyAngle = [&] {
        const engine::Vector2 d = onScreen(glass->bounds().center) - onScreen(spout);
        return std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    };
    const float upright = bodyAngle();
    // Hanging from the spout, the body is below it and a little to the right.
    EXPECT_GT(upright, -80);
    EXPECT_LT(upright, -30);
    EXPECT_FALSE(jar.stream->gameObject().activeInHierarchy());

    const engine::Vector2 press = onScreen(spout);
    engine::Input::PointerDown(0, press.x, press.y);
    world.StepSeconds(0.5);
    ASSERT_TRUE(jar.CanAddDrops());
    // Tipped by the pour angle in the picture's plane: the spout down to the left.
    EXPECT_NEAR(bodyAngle() - upright, 58, 3);
    ExpectNearPoint(jar.transform().position(), spout);
    ASSERT_TRUE(jar.stream->gameObject().activeInHierarchy());
    EXPECT_TRUE(jar.splash->gameObject().activeInHierarchy());
    // The column hangs from the spout and ends on the pancake right below it.
    ExpectNearPoint(jar.stream->position(), spout);
    const engine::Vector3 end = spout + engine::Vector3::down() * jar.stream->localScale().y;
    const engine::Vector3 pancakeTop = game.pancakeContainer->position();
    EXPECT_NEAR(end.y, pancakeTop.y, 0.02f);
    ExpectNearPoint(jar.splash->position(), end);

    engine::Input::PointerUp(0, press.x, press.y);
    world.StepSeconds(0.5);
    EXPECT_FALSE(jar.stream->gameObject().activeInHierarchy());
    EXPECT_FALSE(jar.splash->gameObject().activeInHierarchy());
    EXPECT_NEAR(bodyAngle(), upright, 1);

    game.Pancake()->Bake();
    for (const auto& part : parts) {
        EXPECT_FALSE(part->rawOutline->activeInHierarchy());
        EXPECT_TRUE(part->bakedOutline->activeInHierarchy());
    }
}

}  // namespace
