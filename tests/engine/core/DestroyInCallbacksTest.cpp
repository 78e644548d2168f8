#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Destroys something at once from inside one of its own callbacks, as game code may (a
// duplicate singleton in Awake, a container emptying itself when it goes). A fault here is a
// use of freed memory, which the sanitizer build reports.
class SelfDestroyer : public engine::Behaviour {
public:
    enum class Target { Nothing, ThisComponent, ThisObject, Other, OtherComponent };
    enum class When { Awake, OnEnable, OnDisable, OnDestroy };

    When when = When::Awake;
    Target target = Target::Nothing;
    Ref<GameObject> other;
    Ref<Component> otherComponent;

protected:
    void Awake() override { Act(When::Awake); }
    void OnEnable() override { Act(When::OnEnable); }
    void OnDisable() override { Act(When::OnDisable); }
    void OnDestroy() override { Act(When::OnDestroy); }

private:
    void Act(When now) {
        if (now != when)
            return;
        engine::World& world = *gameObject().world();
        switch (target) {
            case Target::Nothing:
                break;
            case Target::ThisComponent:
                world.DestroyImmediate(*this);
                break;
            case Target::ThisObject:
                world.DestroyImmediate(gameObject());
                break;
            case Target::Other:
                if (GameObject* o = other.Get())
                    world.DestroyImmediate(*o);
                break;
            case Target::OtherComponent:
                if (Component* c = otherComponent.Get())
                    world.DestroyImmediate(*c);
                break;
        }
    }
};

class Plain : public engine::Behaviour {};

using Target = SelfDestroyer::Target;
using When = SelfDestroyer::When;

class DestroyInCallbacksTest : public testing_support::WorldTest {
protected:
    // An object whose first behaviour destroys the second (a Plain) when `when` comes.
    GameObject& DestroyerOfALaterComponent(When when, Ref<Plain>& later) {
        GameObject& object = world.CreateObject("object");
        auto& destroyer = object.AddComponent<SelfDestroyer>();
        auto& plain = object.AddComponent<Plain>();
        destroyer.when = when;
        destroyer.target = Target::OtherComponent;
        destroyer.otherComponent = Ref<engine::Component>(plain);
        later = plain;
        return object;
    }
};

TEST_F(DestroyInCallbacksTest, AComponentMayDestroyItselfOrItsObjectAtOnceWhileComingUp) {
    struct Case {
        const char* name;
        When when;
        Target target;
        bool objectGoes;
    };
    for (const Case& c :
         {Case{"component in Awake", When::Awake, Target::ThisComponent, false},
          Case{"object in Awake", When::Awake, Target::ThisObject, true},
          Case{"component in OnEnable", When::OnEnable, Target::ThisComponent, false},
          Case{"object in OnEnable", When::OnEnable, Target::ThisObject, true}}) {
        SCOPED_TRACE(c.name);
        GameObject& object = world.CreateObject("host");
        Ref<GameObject> ref(object);
        // The returned reference dangles once the component is gone: keep a Ref instead.
        Ref<SelfDestroyer> self;
        object.AddComponentWith<SelfDestroyer>([&](SelfDestroyer& s) {
            s.when = c.when;
            s.target = c.target;
            self = s;
        });
        EXPECT_TRUE(self.IsEmpty());
        EXPECT_EQ(ref.IsEmpty(), c.objectGoes);
        world.Step();
        if (GameObject* left = ref.Get())
            world.DestroyImmediate(*left);
    }
}

TEST_F(DestroyInCallbacksTest, AComponentMayDestroyItsObjectAtOnceWhileGoingInactive) {
    GameObject& object = world.CreateObject("host");
    Ref<GameObject> ref(object);
    object.AddComponentWith<SelfDestroyer>([](SelfDestroyer& s) {
        s.when = When::OnDisable;
        s.target = Target::ThisObject;
    });
    object.AddComponent<Plain>();
    object.SetActive(false);
    EXPECT_TRUE(ref.IsEmpty());
    world.Step();
}

// During DestroyImmediate of a parent, a child's destroy callback takes a sibling that has not
// gone yet, or a component takes another component of its own object.
TEST_F(DestroyInCallbacksTest, DestroyCallbacksMayDestroyWhatHasNotGoneYet) {
    {
        SCOPED_TRACE("sibling object");
        GameObject& parent = world.CreateObject("parent");
        GameObject& first = parent.CreateChild("first");
        GameObject& second = parent.CreateChild("second");
        first.AddComponentWith<SelfDestroyer>([&](SelfDestroyer& d) {
            d.when = When::OnDestroy;
            d.target = Target::Other;
            d.other = second;
        });
        Ref<GameObject> secondRef(second);
        world.DestroyImmediate(parent);
        EXPECT_TRUE(secondRef.IsEmpty());
        EXPECT_EQ(world.rootCount(), 0u);
        world.Step();
    }
    {
        SCOPED_TRACE("sibling component");
        Ref<Plain> later;
        world.DestroyImmediate(DestroyerOfALaterComponent(When::OnDestroy, later));
        EXPECT_EQ(world.rootCount(), 0u);
        world.Step();
    }
}

// What a callback destroyed at once is gone for the code after it, though the memory is only
// freed when the outermost callback returns.
TEST_F(DestroyInCallbacksTest, WhatACallbackDestroyedIsGoneAtOnce) {
    Ref<Plain> laterRef;
    GameObject& object = DestroyerOfALaterComponent(When::OnDisable, laterRef);
    struct Watcher : engine::Behaviour {
        bool sawPlain = true;
        bool refEmpty = false;
        Ref<Plain> plain;

    protected:
        void OnDisable() override {
            sawPlain = gameObject().GetComponent<Plain>() != nullptr;
            refEmpty = plain.IsEmpty();
        }
    };
    auto& watcher = object.AddComponentWith<Watcher>([&](Watcher& w) { w.plain = laterRef; });
    Ref<Watcher> watcherRef(watcher);
    object.SetActive(false);
    ASSERT_TRUE(watcherRef);
    EXPECT_FALSE(watcherRef->sawPlain);
    EXPECT_TRUE(watcherRef->refEmpty);
    EXPECT_EQ(object.componentCount(), 3u);  // transform, destroyer, watcher
}

}  // namespace
