/*
 * Checks how the factory turns a type into a live object: it looks the type up in its own list,
 * copies the template found there and puts the copy under the given parent. The fixture's factory
 * comes with a few filled lists, and the tests add entries to them to reach the edge cases. The
 * last test covers which factory the global accessor returns.
 */
#include <gtest/gtest.h>

#include "game/ObjectFactory.h"
#include "tests/game/KitchenFixture.h"

namespace {

using kitchen_test::KitchenTest;

class ObjectFactoryTest : public KitchenTest {
protected:
    engine::Transform& place = world.CreateObject("place").transform();
};

TEST_F(ObjectFactoryTest, CreatesACopyOfTheTypesTemplateUnderTheParent) {
    ASSERT_EQ(ObjectFactory::Instance(), factory.Get());
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, so one loop can drive three
        // methods with different type enums.
        engine::GameObject* (*create)(ObjectFactory&, engine::Transform&);
        const char* name;
    };
    const Case cases[] = {
        {"jar",
         [](ObjectFactory& f, engine::Transform& p) { return f.CreateJar(JarType::Jar2, p); },
         "jar 2"},
        {"plate",
         [](ObjectFactory& f, engine::Transform& p) { return f.CreatePlate(PlateType::Plate1, p); },
         "plate 1"},
        {"pan",
         [](ObjectFactory& f, engine::Transform& p) { return f.CreatePan(PanType::Pan2, p); },
         "pan 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* made = c.create(*factory, place);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), c.name);
        EXPECT_TRUE(made->IsLive());
        EXPECT_EQ(made->transform().parent(), &place);
    }
    // Three cases each leave one child, so nothing extra was put under the parent.
    EXPECT_EQ(place.childCount(), 3);
}

TEST_F(ObjectFactoryTest, ATypeWithoutEntryOrTemplateCreatesNothing) {
    // This entry exists but has no template, which must end in null just like a type that is not
    // found.
    factory->pans.push_back({PanType::Pan3, nullptr});
    EXPECT_EQ(factory->CreateJar(JarType::Jar9, place), nullptr);
    EXPECT_EQ(factory->CreatePlate(PlateType::Plate4, place), nullptr);
    EXPECT_EQ(factory->CreatePan(PanType::Pan3, place), nullptr);
    EXPECT_EQ(place.childCount(), 0);
}

TEST_F(ObjectFactoryTest, TheFirstEntryOfATypeWinsWhateverTheOrder) {
    // The new Jar2 entry goes in front of the existing one and wins, while the Jar1 entry goes
    // behind the existing one and is passed over.
    factory->jars.insert(factory->jars.begin(), {JarType::Jar2, Template("first jar", 2)});
    factory->jars.push_back({JarType::Jar1, Template("late jar", 1)});
    EXPECT_EQ(factory->CreateJar(JarType::Jar2, place)->name(), "first jar 2");
    EXPECT_EQ(factory->CreateJar(JarType::Jar1, place)->name(), "jar 1");
}

TEST_F(ObjectFactoryTest, TheFactoryCreatedLastIsTheInstanceWhileItLives) {
    engine::GameObject& second = world.CreateObject("second factory");
    auto& other = second.AddComponent<ObjectFactory>();
    EXPECT_EQ(ObjectFactory::Instance(), &other);
    engine::Destroy(second);
    // Destruction takes effect at the end of the frame. The instance is then null and does not
    // fall back to the fixture's factory, which is still alive.
    world.Step();
    EXPECT_EQ(ObjectFactory::Instance(), nullptr);
}

}  // namespace
