/*
 * Copies a template with engine::Instantiate and checks what the copy takes over, what is
 * redirected to its own parts and what starts empty. The fixture builds one template, with a child
 * and a Holder whose references point both inside and outside it, and each test instantiates that.
 * The last tests cover Ref itself, on which the redirection rests: it must read empty once its
 * object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Objects.h"
#include "support/WorldFixture.h"
#include "tests/engine/core/Journal.h"

using engine::GameObject;
using engine::Ref;
using journal_test::Journal;
using journal_test::Recorder;

namespace {

class Target : public engine::Behaviour {
public:
    int value = 0;
};

// Holds references into and out of its template, an event and a subscription.
class Holder : public engine::Behaviour {
public:
    // These defaults differ from the 9 and "edited" set on the template, so a copy that was merely
    // constructed anew would be noticed.
    int speed = 3;
    std::string title = "plain";
    Ref<Target> inside;
    Ref<Target> outside;
    Ref<GameObject> insideObject;
    std::vector<Ref<Target>> list;
    engine::Event<int> changed;
    engine::Subscription subscription;
    bool awokeWithInsideResolved = false;

protected:
    // Objects of a template are not live, so this is true only if `inside` already points to the
    // copy's own child when Awake runs.
    void Awake() override { awokeWithInsideResolved = inside && inside->gameObject().IsLive(); }
};

class InstantiateTest : public testing_support::WorldTest {
protected:
    // The child comes first because the Holder's references need something to point to. `external`
    // belongs to the world, not to the template, and so stands for a reference that copying must
    // leave alone.
    InstantiateTest() {
        Journal().clear();
        prefab = engine::CreateTemplate("prefab");
        GameObject& child = prefab->CreateChild("child");
        childTarget = &child.AddComponent<Target>();
        childTarget->value = 7;
        holder = &prefab->AddComponent<Holder>();
        holder->speed = 9;
        holder->title = "edited";
        holder->inside = *childTarget;
        holder->insideObject = child;
        holder->list = {Ref<Target>(*childTarget)};
        external = &world.CreateObject("external").AddComponent<Target>();
        holder->outside = *external;
        holder->subscription = holder->changed.Subscribe([](int) {});
        prefab->transform().SetLocalPosition({1, 2, 3});
    }

    // The test owns the template; the world does not. `childTarget` and `holder` point into it and
    // are valid only as long as it is.
    std::unique_ptr<GameObject> prefab;
    Target* childTarget;
    Holder* holder;
    Target* external;
};

TEST_F(InstantiateTest, CopiesEditorValuesAndRemapsInternalReferences) {
    GameObject& copy = engine::Instantiate(*prefab);
    auto* copied = copy.GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->speed, 9);
    EXPECT_EQ(copied->title, "edited");
    EXPECT_EQ(copy.transform().localPosition(), (engine::Vector3{1, 2, 3}));

    Target* copiedChild = copy.child(0).GetComponent<Target>();
    EXPECT_EQ(copiedChild->value, 7);
    EXPECT_EQ(copied->inside.Get(), copiedChild);
    EXPECT_EQ(copied->insideObject.Get(), &copy.child(0));
    ASSERT_EQ(copied->list.size(), 1u);
    EXPECT_EQ(copied->list[0].Get(), copiedChild);
    // The target lies outside the template, so the copy shares it.
    EXPECT_EQ(copied->outside.Get(), external);
    EXPECT_EQ(holder->inside.Get(), childTarget);  // the template is untouched
}

TEST_F(InstantiateTest, CopyStartsWithoutSubscribersAndSubscriptions) {
    auto& copied = *engine::Instantiate(*prefab).GetComponent<Holder>();
    EXPECT_FALSE(copied.changed.HasSubscribers());
    EXPECT_FALSE(copied.subscription.Active());
    // Copying must not take the subscription away from the template either.
    EXPECT_TRUE(holder->changed.HasSubscribers());
}

TEST_F(InstantiateTest, CreationCallbacksRunInsideTheCallAfterRemapping) {
    prefab->AddComponent<Recorder>().label = "p";
    auto& copied = *engine::Instantiate(*prefab).GetComponent<Holder>();
    EXPECT_TRUE(copied.awokeWithInsideResolved);
    // Exactly two entries: adding the Recorder to the template itself ran nothing, and both
    // callbacks of the copy came before Instantiate returned.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
}

TEST_F(InstantiateTest, TemplatesNeverRun) {
    prefab->AddComponent<Recorder>();
    world.StepFrames(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(prefab->IsLive());
    // Searching the world does not find components of templates.
    EXPECT_EQ(engine::FindObjectOfType<Holder>(), nullptr);
}

TEST_F(InstantiateTest, InstantiatesUnderAParentWithLocalValues) {
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& copy = engine::Instantiate(*prefab, &parent.transform());
    EXPECT_EQ(copy.parent(), &parent);
    // The template's (1, 2, 3) is kept as a local position, so under a parent at (10, 0, 0) the
    // copy stands at (11, 2, 3).
    EXPECT_EQ(copy.transform().position(), (engine::Vector3{11, 2, 3}));
}

TEST_F(InstantiateTest, InactiveTemplateGivesInactiveCopyThatAwakesOnActivation) {
    prefab->SetActive(false);
    prefab->AddComponent<Recorder>();
    GameObject& copy = engine::Instantiate(*prefab);
    // Instantiating an inactive template leaves even Awake for later, until the copy is first
    // activated.
    EXPECT_TRUE(Journal().empty());
    copy.SetActive(true);
    EXPECT_EQ(Journal().front(), "r:Awake");
}

// Given a component, Instantiate copies its whole object, children included, and returns the
// matching component of the copy.
TEST_F(InstantiateTest, ComponentFormReturnsTheCopysCounterpart) {
    Holder& copied = engine::Instantiate(*holder);
    EXPECT_NE(&copied, holder);
    EXPECT_EQ(copied.speed, 9);
    EXPECT_EQ(&copied.gameObject().child(0), copied.insideObject.Get());
}

TEST_F(InstantiateTest, CopyingALiveObjectCopiesItsCurrentState) {
    GameObject& first = engine::Instantiate(*prefab);
    first.GetComponent<Holder>()->speed = 42;
    GameObject& second = engine::Instantiate(first);
    EXPECT_EQ(second.GetComponent<Holder>()->speed, 42);
    // References are redirected for live originals too: the second copy points to its own child,
    // not to the first one's.
    EXPECT_EQ(second.GetComponent<Holder>()->inside.Get(), second.child(0).GetComponent<Target>());
}

TEST(RefTest, ReadsEmptyOnceDestroyedEvenWhenTheSlotIsReused) {
    engine::World world;
    GameObject& a = world.CreateObject("a");
    Ref<GameObject> ref(a);
    engine::DestroyImmediate(a);
    EXPECT_FALSE(ref);
    GameObject& b = world.CreateObject("b");  // likely takes the freed slot
    EXPECT_FALSE(ref);
    // The new object may sit at the same address, so a Ref has to recognise the object it was made
    // for and not just the place.
    EXPECT_NE(ref.Get(), &b);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST(RefTest, ConvertsToBaseAndCastsBack) {
    engine::World world;
    auto& target = world.CreateObject("a").AddComponent<Target>();
    Ref<engine::Behaviour> base = Ref<Target>(target);
    // The way to the base class is implicit, but the way back must be asked for, and gives an
    // empty Ref when the object is of another type.
    EXPECT_EQ(base.As<Target>().Get(), &target);
    EXPECT_FALSE(base.As<Holder>());
    EXPECT_FALSE(Ref<Target>());
}

TEST(RefTest, ObjectsDieWithTheirWorld) {
    Ref<GameObject> ref;
    {
        engine::World world;
        ref = world.CreateObject("a");
        EXPECT_TRUE(ref);
    }
    // The Ref outlives the world here, so reading it must not depend on the world still existing.
    EXPECT_FALSE(ref);
}

}  // namespace
