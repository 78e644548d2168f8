#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

class Marker : public engine::Behaviour {
public:
    int id = 0;
};

using SceneTest = testing_support::WorldTest;

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
    GameObject& off = world.CreateObject("off");
    off.AddComponent<Marker>().id = 1;
    off.SetActive(false);
    GameObject& on = world.CreateObject("on");
    on.CreateChild("deep").AddComponent<Marker>().id = 2;
    EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 2);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(true)->id, 1);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(SceneTest, ComponentSearchesFollowTheHierarchy) {
    GameObject& root = world.CreateObject("root");
    root.AddComponent<Marker>().id = 1;
    GameObject& a = root.CreateChild("a");
    GameObject& b = a.CreateChild("b");
    b.AddComponent<Marker>().id = 3;
    GameObject& c = root.CreateChild("c");
    c.AddComponent<Marker>().id = 4;
    c.SetActive(false);

    EXPECT_EQ(b.GetComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(a.GetComponentInParent<Marker>()->id, 1);
    auto ids = [](const std::vector<Marker*>& markers) {
        std::vector<int> out;
        for (auto* m : markers)
            out.push_back(m->id);
        return out;
    };
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(a.GetComponentInChildren<Marker>()->id, 3);
}

TEST_F(SceneTest, LoadSceneKeepsOnlySurvivors) {
    GameObject& keep = world.CreateObject("keep");
    GameObject& child = keep.CreateChild("child");
    engine::DontDestroyOnLoad(child);  // marks the whole top-level object
    world.CreateObject("goes");
    bool built = false;
    world.LoadScene([&](engine::World& w) {
        built = true;
        w.CreateObject("new");
    });
    EXPECT_TRUE(built);
    ASSERT_EQ(world.rootCount(), 2u);
    EXPECT_EQ(world.root(0).name(), "keep");
    EXPECT_EQ(world.root(1).name(), "new");
}

TEST_F(SceneTest, SetParentKeepsWorldPoseByDefault) {
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& object = world.CreateObject("object");
    object.transform().SetPosition({5, 0, 4});
    object.transform().SetParent(&parent.transform());
    engine::Vector3 p = object.transform().position();
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.z, 4, 1e-5);
    engine::Vector3 local = object.transform().localPosition();
    EXPECT_NEAR(local.x, -2, 1e-5);  // 4 along world z is 2 along the parent's -x at scale 2
    EXPECT_NEAR(object.transform().lossyScale().x, 1, 1e-5);

    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetParent(nullptr, false);
    EXPECT_EQ(world.rootCount(), 2u);
}

TEST_F(SceneTest, SiblingOrderCanBeChanged) {
    GameObject& root = world.CreateObject("root");
    root.CreateChild("a");
    root.CreateChild("b");
    GameObject& c = root.CreateChild("c");
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(root.child(0).name(), "c");
    c.transform().SetAsLastSibling();
    EXPECT_EQ(root.child(2).name(), "c");
    EXPECT_EQ(root.transform().Find("b"), &root.child(1).transform());
    EXPECT_EQ(root.transform().Find("zzz"), nullptr);
}

TEST_F(SceneTest, AnObjectCannotBecomeItsOwnDescendant) {
    GameObject& root = world.CreateObject("root");
    GameObject& child = root.CreateChild("child");
    EXPECT_THROW(root.transform().SetParent(&child.transform()), std::invalid_argument);
}

// A mistaken Destroy of a template must not break the frame: the objects queued with it still
// go, the template is left as it is, and Step returns normally.
TEST_F(SceneTest, DestroyingATemplateLeavesTheFrameAndTheOtherDestructionsIntact) {
    std::unique_ptr<GameObject> window = engine::CreateTemplate("window");
    GameObject& live = world.CreateObject("live");
    Ref<GameObject> liveRef(live);
    world.Destroy(*window);
    world.Destroy(live);

    EXPECT_NO_THROW(world.Step());
    EXPECT_TRUE(liveRef.IsEmpty());
    EXPECT_EQ(window->name(), "window");
}

}  // namespace
