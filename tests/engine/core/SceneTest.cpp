/*
 * Checks the object tree: searches by type, scene loading, parenting, world transforms, sibling
 * order and queued destruction. Each test builds a small tree in the fixture's world and compares
 * what the engine reports, using marker ids to tell which component a search returned. World
 * transforms are also recomputed from local values alone, so values kept by the engine are held
 * against an independent result.
 */
#include <gtest/gtest.h>

#include <functional>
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

class Named {
public:
    virtual ~Named() = default;
    virtual int number() const = 0;
};

// The interface is a second base and not a component, so a pointer to it has a different address
// from the component's. A lookup for it needs a proper cast, not a reinterpreted pointer.
class SpecialMarker : public Marker, public Named {
public:
    // Differs from the plain id, so a result reached through the interface cannot be mistaken for
    // the id itself.
    int number() const override { return id * 10; }
};

using SceneTest = testing_support::WorldTest;

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
    GameObject& off = world.CreateObject("off");
    off.AddComponent<Marker>().id = 1;
    off.SetActive(false);
    GameObject& on = world.CreateObject("on");
    on.CreateChild("deep").AddComponent<Marker>().id = 2;
    EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 2);
    // Once inactive objects count, "off" comes first because it was created before "on", so the
    // answer changes from 2 to 1.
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

    // The search starts at the object itself: b finds its own marker, while a has none and goes up
    // to the root.
    EXPECT_EQ(b.GetComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(a.GetComponentInParent<Marker>()->id, 1);
    auto ids = [](const std::vector<Marker*>& markers) {
        std::vector<int> out;
        for (auto* m : markers)
            out.push_back(m->id);
        return out;
    };
    // Results run parent first and down each branch in child order. The marker with id 4 sits on
    // an inactive object, so it appears only when inactive ones are asked for.
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(a.GetComponentInChildren<Marker>()->id, 3);
}

// Lookups remember per concrete class whether it is the asked type: the answer must hold for
// every class met, in whatever order, for copies, and for interfaces beside the component.
TEST_F(SceneTest, ComponentLookupsAnswerByConcreteClass) {
    GameObject& special = world.CreateObject("special");
    special.AddComponent<SpecialMarker>().id = 2;
    GameObject& plain = world.CreateObject("plain");
    plain.AddComponent<Marker>().id = 1;

    // The first round meets each class anew and the second repeats the questions with answers
    // already remembered; both must agree.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(special.GetComponent<SpecialMarker>()->id, 2);
        EXPECT_EQ(plain.GetComponent<SpecialMarker>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Marker>()->id, 1);
        EXPECT_EQ(special.GetComponent<Marker>()->id, 2);
        EXPECT_EQ(special.GetComponent<Named>()->number(), 20);
        EXPECT_EQ(plain.GetComponent<Named>(), nullptr);
        // The transform is found like any other component, and it is the same object that
        // transform() returns.
        EXPECT_EQ(plain.GetComponent<engine::Transform>(), &plain.transform());
    }
    GameObject& copy = world.Instantiate(special);
    // The copy carries the id over but owns a separate component, so the search below finds two.
    EXPECT_EQ(copy.GetComponent<SpecialMarker>()->id, 2);
    EXPECT_NE(copy.GetComponent<SpecialMarker>(), special.GetComponent<SpecialMarker>());
    EXPECT_EQ(engine::FindObjectsOfType<SpecialMarker>().size(), 2u);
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
    // No step is needed: the builder has run by the time LoadScene returns.
    EXPECT_TRUE(built);
    ASSERT_EQ(world.rootCount(), 2u);
    // The survivor keeps its place ahead of objects made by the builder.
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
    // The parent's scale of 2 has to be offset by a local scale of 0.5 for the world scale to stay
    // 1.
    EXPECT_NEAR(object.transform().lossyScale().x, 1, 1e-5);

    // With false the local values are kept and the world pose may jump. Detaching with a null
    // parent makes the object a root again, hence two roots.
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetParent(nullptr, false);
    EXPECT_EQ(world.rootCount(), 2u);
}

// World values are kept between moves: every way of moving an ancestor, or the object
// itself, must show at once in what its descendants report.
TEST_F(SceneTest, WorldValuesFollowEveryMove) {
    using engine::Quaternion;
    using engine::Transform;
    using engine::Vector3;
    struct Move {
        const char* name;
        // Receives the leaf's two ancestors and a separate root, never the leaf, so a stale result
        // there means that a change higher up did not reach it.
        std::function<void(Transform& top, Transform& middle, Transform& other)> apply;
    };
    const Move moves[] = {
        {"local position",
         [](Transform& t, Transform&, Transform&) {
             t.SetLocalPosition({1, 2, 3});
         }},
        {"world position",
         [](Transform&, Transform& m, Transform&) {
             m.SetPosition({-4, 0, 1});
         }},
        {"translate",
         [](Transform& t, Transform&, Transform&) {
             t.Translate({0, 5, 0});
         }},
        {"local rotation",
         [](Transform& t, Transform&, Transform&) {
             t.SetLocalRotation(Quaternion::Euler({0, 90, 0}));
         }},
        {"world rotation",
         [](Transform&, Transform& m, Transform&) {
             m.SetRotation(Quaternion::Euler({90, 0, 0}));
         }},
        {"rotate",
         [](Transform& t, Transform&, Transform&) {
             t.Rotate({0, 0, 45});
         }},
        {"euler angles",
         [](Transform&, Transform& m, Transform&) {
             m.SetEulerAngles({0, 30, 0});
         }},
        {"scale",
         [](Transform& t, Transform&, Transform&) {
             t.SetLocalScale({2, 3, 4});
         }},
        {"reparent, keeping the pose",
         [](Transform&, Transform& m, Transform& o) { m.SetParent(&o); }},
        {"reparent, keeping the local values",
         [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        GameObject& top = world.CreateObject("top");
        GameObject& middle = top.CreateChild("middle");
        GameObject& leaf = middle.CreateChild("leaf");
        GameObject& other = world.CreateObject("other");
        top.transform().SetLocalPosition({1, 0, 0});
        middle.transform().SetLocalPosition({0, 1, 0});
        leaf.transform().SetLocalPosition({0, 0, 1});
        other.transform().SetLocalPosition({0, 7, 0});
        other.transform().SetLocalEulerAngles({0, 0, 90});
        other.transform().SetLocalScale({3, 3, 3});
        // Reading the world values before the move makes the transform store them. Without these
        // reads there would be nothing stale to catch, and the test would pass too easily.
        Transform& t = leaf.transform();
        (void)t.position(), (void)t.rotation(), (void)t.lossyScale();

        move.apply(top.transform(), middle.transform(), other.transform());

        // The same values worked out afresh from the local values along the chain.
        std::vector<const Transform*> chain;  // the leaf first
        // Built after the move, so it follows the new parent: leaf, middle, other for the
        // reparenting cases and leaf, middle, top for the rest.
        for (const Transform* a = &t; a; a = a->parent())
            chain.push_back(a);
        // Carries the leaf's position outwards, scaling, rotating and then shifting by each
        // ancestor. For the "local position" move, (0,0,1) becomes (0,1,1) in middle's parent
        // space and, with top at (1,2,3), ends as (1,3,4).
        Vector3 position = t.localPosition();
        for (size_t i = 1; i < chain.size(); ++i)
            position = chain[i]->localPosition() +
                       chain[i]->localRotation() * Vector3::Scale(chain[i]->localScale(), position);
        // Rotation and scale are gathered from the outermost ancestor inwards, because quaternion
        // products depend on order.
        Quaternion rotation = chain.back()->localRotation();
        Vector3 scale = chain.back()->localScale();
        // The test compares before it decrements, so a chain of three visits indexes 1 and 0 and
        // the unsigned index never wraps inside the body.
        for (size_t i = chain.size() - 1; i-- > 0;) {
            rotation = rotation * chain[i]->localRotation();
            scale = Vector3::Scale(scale, chain[i]->localScale());
        }
        EXPECT_EQ(t.position(), position);
        EXPECT_EQ(t.rotation(), rotation);
        EXPECT_EQ(t.lossyScale(), scale);
        // Every move starts from a fresh tree in the same world. A middle object that was
        // reparented goes with the other root.
        world.DestroyImmediate(top);
        world.DestroyImmediate(other);
    }
}

TEST_F(SceneTest, SiblingOrderCanBeChanged) {
    GameObject& root = world.CreateObject("root");
    root.CreateChild("a");
    root.CreateChild("b");
    GameObject& c = root.CreateChild("c");
    // Moves c from index 2 to 0, giving c, a, b; sending it last restores a, b, c, which is why
    // "b" is child 1 below.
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
    // A cycle would leave walks up the parent links, such as the chain loop above, without an end.
    EXPECT_THROW(root.transform().SetParent(&child.transform()), std::invalid_argument);
}

// A mistaken Destroy of a template must not break the frame: the objects queued with it still
// go, the template is left as it is, and Step returns normally.
TEST_F(SceneTest, DestroyingATemplateLeavesTheFrameAndTheOtherDestructionsIntact) {
    // The unique_ptr owns the template, so the world must not delete it as well.
    std::unique_ptr<GameObject> window = engine::CreateTemplate("window");
    GameObject& live = world.CreateObject("live");
    Ref<GameObject> liveRef(live);
    // Queued ahead of the live object, so that giving up at the template would leave the other one
    // undestroyed.
    world.Destroy(*window);
    world.Destroy(live);

    EXPECT_NO_THROW(world.Step());
    EXPECT_TRUE(liveRef.IsEmpty());
    EXPECT_EQ(window->name(), "window");
}

}  // namespace
