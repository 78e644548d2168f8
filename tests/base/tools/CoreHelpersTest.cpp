/*
 * Exercises four small helpers: the test for a pointer over the UI, the setters for a button's
 * label, the sprite lookup of ResourceManager and the random pick from a list. The fixture lays
 * out one button with a text below it and steps the world once, so the first two tests start from
 * a finished layout. The sprite tests add a ResourceManager to that same world, while the random
 * test needs no world.
 */
#include <gtest/gtest.h>

#include "base/extensions/Extensions.h"
#include "base/tools/InputUtils.h"
#include "base/tools/ResourceManager.h"
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using BaseModule::Extensions::Extensions;
using BaseModule::Tools::InputUtils;
using BaseModule::Tools::ResourceManager;

namespace {

class CoreHelpersTest : public ui_test::UiTest {
protected:
    CoreHelpersTest() {
        engine::GameObject& buttonObject = Element("Store", {{100, 100}, {200, 100}});
        button = &buttonObject.AddComponent<engine::Button>();
        engine::GameObject& label = Element("Label", {{0, 0}, {200, 100}}, &buttonObject, false);
        text = &label.AddComponent<engine::Text>();
        // The label covers the whole button, so its raycasts are off and the button itself is what
        // a pointer hits.
        text->raycastTarget = false;
        world.Step();
    }

    engine::Button* button;
    engine::Text* text;
};

TEST_F(CoreHelpersTest, PointerUnderUiCountsTheMouseAndEveryFinger) {
    struct Case {
        const char* what;
        bool mouseOnButton;
        std::vector<std::pair<int, bool>> fingers;  // finger id, on the button
        bool expected;
    };
    const Case cases[] = {
        {"nothing down", false, {}, false},
        {"mouse on the button", true, {}, true},
        {"one finger beside the button", false, {{0, false}}, false},
        {"a second finger on the button", false, {{0, false}, {1, true}}, true},
    };
    for (const Case& c : cases) {
        // Input is static state, so it is cleared and stepped once before each case; otherwise
        // fingers from the case before would still be down.
        engine::Input::Reset();
        world.Step();
        if (c.mouseOnButton) {
            engine::Input::PointerMove(150, 150);
        } else {
            // The button spans 100 to 300 by 100 to 200. The mouse is parked far outside it, so
            // that in the finger cases only a finger can give a hit.
            engine::Input::PointerMove(900, 1500);
        }
        for (auto [finger, onButton] : c.fingers) {
            if (onButton)
                engine::Input::TouchDown(finger, 150, 150);
            else
                engine::Input::TouchDown(finger, 800, 1600);
        }
        world.Step();
        EXPECT_EQ(InputUtils::IsPointerUnderUI(), c.expected) << c.what;
    }
}

TEST_F(CoreHelpersTest, ButtonLabelIsTheFirstTextBelowIt) {
    Extensions::SetText(*button, "Buy");
    Extensions::SetTextColor(*button, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(text->text, "Buy");
    EXPECT_EQ(text->color, engine::Color(1, 0, 0, 1));

    engine::GameObject& bare = Element("Bare", {{500, 500}, {50, 50}});
    auto& unlabelled = bare.AddComponent<engine::Button>();
    Extensions::SetText(unlabelled, "ignored");  // no label: nothing happens
    Extensions::SetTextColor(unlabelled, engine::Color(0, 0, 1, 1));
    // The first button's label must not change when the call was for a button that has none.
    EXPECT_EQ(text->text, "Buy");
    EXPECT_EQ(text->color, engine::Color(1, 0, 0, 1));
}

TEST_F(CoreHelpersTest, SpritesAreFoundWhateverTheCaseOfTheKey) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    auto pancake = engine::Sprite::Create(texture);
    pancake->name = "pancakes-pancake_3";
    auto jar = engine::Sprite::Create(texture);
    jar->name = "Jars-jar 2";
    auto& resources =
        world.CreateObject("Resources").AddComponentWith<ResourceManager>([&](ResourceManager& r) {
            r.spites = {pancake, jar};
        });
    EXPECT_EQ(ResourceManager::Instance(), &resources);
    // The case differs in both directions: a lower-case name is found by a capitalised key, and
    // "Jars-jar 2" by a key all in capitals.
    EXPECT_EQ(resources.GetSprite("Pancakes-pancake_3"), pancake);
    EXPECT_EQ(resources.GetSprite("JARS-JAR 2"), jar);
    EXPECT_EQ(resources.GetSprite("Plates-tableware 9"), nullptr);
    // The warning shows the key in lower case, although it was asked for as "Plates-tableware 9".
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Can`t find sprite with key: plates-tableware 9"));
}

TEST_F(CoreHelpersTest, TheSpriteRegistryOutlivesTheSceneThatMadeIt) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    auto decor = engine::Sprite::Create(texture);
    decor->name = "Decorations-Decor 2";
    world.CreateObject("Resources").AddComponentWith<ResourceManager>([&](ResourceManager& r) {
        r.spites = {decor};
    });
    world.LoadScene([](engine::World& w) { w.CreateObject("next scene"); });
    world.Step();
    // The object that held the registry belonged to the scene just replaced, yet the instance and
    // its sprites must still be reachable.
    ASSERT_NE(ResourceManager::Instance(), nullptr);
    EXPECT_EQ(ResourceManager::Instance()->GetSprite("decorations-decor 2"), decor);
}

TEST(CoreRandomTest, UnseededPicksFollowTheEnginesGlobalGenerator) {
    const std::vector<int> buyers{10, 11, 12, 13, 14};
    for (int seed : {1, 77, 4242}) {
        engine::Random::InitState(seed);
        // A copy of the generator taken right after seeding, so it runs beside the global one.
        // Every pick must use up exactly one Range(0, 5); an extra draw would shift the picks that
        // follow.
        engine::RandomGenerator expected = engine::Random::state();
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(Extensions::Random(buyers), buyers[static_cast<size_t>(expected.Range(0, 5))])
                << seed;
    }
}

}  // namespace
