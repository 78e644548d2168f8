/*
 * Checks the order and timing of behaviour callbacks by stepping a world frame by frame and
 * comparing the shared journal with an exact list. Most cases follow the same path: build objects,
 * clear the entries that setup left behind, act, step, compare. Because whole lists are compared,
 * an extra or missing callback fails just as a misplaced one does.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Objects.h"
#include "support/WorldFixture.h"
#include "tests/engine/core/Journal.h"

using engine::GameObject;
using journal_test::Journal;
using journal_test::Recorder;
using Entries = std::vector<std::string>;

namespace {

class LifecycleTest : public testing_support::WorldTest {
protected:
    // The journal outlives each test, so entries from an earlier one would otherwise spoil the
    // exact comparisons.
    LifecycleTest() { Journal().clear(); }

    Recorder& AddRecorder(GameObject& object, std::string label) {
        // The label is set before Awake only on an inactive object; on an active one Awake has
        // already run with the default label, so tests label through templates or inactive
        // parents when the label matters in Awake.
        auto& r = object.AddComponent<Recorder>();
        r.label = std::move(label);
        return r;
    }
};

TEST_F(LifecycleTest, ActiveObjectRunsCreationAtOnceAndStartBeforeFirstUpdate) {
    GameObject& object = world.CreateObject("a");
    object.AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Entries{"r:Awake", "r:OnEnable"}));
    world.Step();
    // The second step shows that Start is not repeated: only Update and LateUpdate are added.
    world.Step();
    EXPECT_EQ(Journal(), (Entries{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
                                  "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndAwakesOnce) {
    GameObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    // The inactive parent holds back Awake, so the label is already "c" when activation finally
    // triggers it.
    AddRecorder(child, "c");
    world.Step();
    EXPECT_TRUE(Journal().empty());

    parent.SetActive(true);
    EXPECT_EQ(Journal(), (Entries{"c:Awake", "c:OnEnable"}));
    Journal().clear();

    // No step has run since the activation, so Start is still owed. Toggling the parent adds
    // OnDisable and OnEnable but no second Awake, and Start then comes with the next step.
    parent.SetActive(false);
    parent.SetActive(true);
    world.Step();
    EXPECT_EQ(Journal(),
              (Entries{"c:OnDisable", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, ChildInactiveItselfStaysInactiveWhenParentActivates) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    child.SetActive(false);
    AddRecorder(child, "c");
    parent.SetActive(false);
    parent.SetActive(true);
    // The child's own inactive flag outlasts the parent's off and on, so even Awake has not run.
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdateButObjectStaysActive) {
    GameObject& object = world.CreateObject("a");
    auto& r = object.AddComponent<Recorder>();
    world.Step();
    Journal().clear();
    r.SetEnabled(false);
    world.Step();
    // Enabled again only after the step, so that whole frame passes while disabled and leaves no
    // Update entry.
    r.SetEnabled(true);
    EXPECT_EQ(Journal(), (Entries{"r:OnDisable", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& object = world.CreateObject("a");
    auto& r = object.AddComponent<Recorder>();
    engine::Ref<Recorder> ref(r);
    world.Step();
    Journal().clear();

    engine::Destroy(object);
    // Destroy only queues the object: the reference still holds until the step below has ended.
    EXPECT_TRUE(ref);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal(), (Entries{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(world.rootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateRemovesTheWholeTreeAtOnce) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    engine::Ref<GameObject> childRef(child);
    AddRecorder(child, "c");
    // Drops the Awake and OnEnable entries, which were written under the default label.
    Journal().clear();
    engine::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Journal(), (Entries{"c:OnDisable", "c:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = world.CreateObject("a");
    auto& r = object.AddComponent<Recorder>();
    engine::Destroy(r);
    world.Step();
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.rootCount(), 1u);
}

// Adds a recorder to its own object during Update.
class Spawner : public engine::Behaviour {
protected:
    void Update() override {
        // Without the flag every frame would add another recorder. The label is assigned once
        // AddComponent returns, so Awake and OnEnable are noted as "r" and later callbacks as
        // "late".
        if (!done_)
            gameObject().AddComponent<Recorder>().label = "late";
        done_ = true;
    }

private:
    bool done_ = false;
};

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    world.CreateObject("a").AddComponent<Spawner>();
    world.Step();
    // The recorder is created in the middle of this step, yet gets neither Start nor LateUpdate in
    // the same frame.
    EXPECT_EQ(Journal(), (Entries{"r:Awake", "r:OnEnable"}));
    Journal().clear();
    world.Step();
    EXPECT_EQ(Journal(), (Entries{"late:Start", "late:Update", "late:LateUpdate"}));
}

class Thrower : public engine::Behaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
    world.CreateObject("t").AddComponent<Thrower>();
    world.CreateObject("a").AddComponent<Recorder>();
    Journal().clear();
    world.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    // An exception in one behaviour must cost the others nothing, neither their Update nor the
    // LateUpdate that follows.
    EXPECT_EQ(Journal(), (Entries{"r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ApplicationFocusReachesActiveBehavioursOnly) {
    struct Focus : engine::Behaviour {
        int calls = 0;
        // Gaining focus adds 1 and losing it adds 10, so a total of 11 proves one call of each
        // kind, where a plain count of 2 could not.
        void OnApplicationFocus(bool focus) override { calls += focus ? 1 : 10; }
    };
    auto& active = world.CreateObject("a").AddComponent<Focus>();
    GameObject& off = world.CreateObject("b");
    auto& inactive = off.AddComponent<Focus>();
    off.SetActive(false);
    world.SendApplicationFocus(true);
    world.SendApplicationFocus(false);
    EXPECT_EQ(active.calls, 11);
    EXPECT_EQ(inactive.calls, 0);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject& off = world.CreateObject("off");
    off.SetActive(false);
    GameObject& object = world.CreateObject("a");
    AddRecorder(object, "a");
    Journal().clear();
    // The object stays active in itself but now has an inactive ancestor, which is enough to
    // disable its behaviours. It also stops being a root, so the count falls from 2 to 1.
    object.transform().SetParent(&off.transform());
    EXPECT_EQ(Journal(), (Entries{"a:OnDisable"}));
    EXPECT_EQ(world.rootCount(), 1u);
    EXPECT_EQ(off.childCount(), 1u);
}

}  // namespace
