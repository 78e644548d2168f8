/*
 * Exercises a pool that keeps ready-made copies of templates and hands them out by id. On creation
 * the pool fills a container, named after the id, with as many inactive, marked copies as the
 * entry's size asks for. A spawn takes the copy at the front of the queue or makes a new one, and
 * a return switches the copy off and puts it at the back. Templates must be complete before
 * MakePool is called, since the pool copies them at that moment. ObjectsPool::Instance() stays
 * with the first pool when a second one is made.
 */
#include "base/pool/ObjectsPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/pool/PoolObject.h"
#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "support/WorldFixture.h"

namespace {

using BaseModule::Pool::ObjectsPool;
using BaseModule::Pool::PoolObject;
using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::Vector3;

constexpr int32_t kCoin = 1;
constexpr int32_t kCrumb = 2;
constexpr int32_t kUnknown = 99;
// Where a fresh copy stands, and where the tests place copies.
constexpr Vector3 kTemplateAt{9, 9, 9};
constexpr Vector3 kFirstAt{1, 2, 3};
constexpr Vector3 kSecondAt{-4, 0, 2};

// Remembers where its object stood each time it was switched on.
class Probe : public engine::Behaviour {
public:
    Vector3 enabledAt;

protected:
    // Records the world position at the moment of activation, which later placement does not
    // change; this shows whether the copy was moved before or after it was switched on.
    void OnEnable() override { enabledAt = transform().position(); }
};

// Hands its object back to the pool when switched off, once it has been armed.
class SelfReturner : public engine::Behaviour {
public:
    bool armed = false;

protected:
    void OnDisable() override {
        if (!armed)
            return;
        // The flag is cleared before the call so that a further OnDisable inside ReturnToPool
        // would stop at the check above.
        armed = false;
        ObjectsPool::Instance()->ReturnToPool(gameObject());
    }
};

class ObjectsPoolTest : public testing_support::WorldTest {
protected:
    ObjectsPoolTest() {
        // Only the coin carries a Probe, so a typed spawn of Probe works for coins and fails for
        // crumbs, which also tells copies of the two templates apart.
        coin->AddComponent<Probe>();
        coin->transform().SetLocalPosition(kTemplateAt);
    }

    ObjectsPool& MakePool(std::vector<ObjectsPool::Pool> pools, const std::string& name = "pool") {
        // The entries go in through the callback because the pool builds its containers and copies
        // while the component is being added; entries set afterwards would come too late for that.
        return world.CreateObject(name).AddComponentWith<ObjectsPool>(
            [&](ObjectsPool& pool) { pool.Pools = std::move(pools); });
    }
    ObjectsPool& MakeCoinPool(int32_t size) { return MakePool({{kCoin, *coin, size}}); }

    static engine::Transform* ContainerOf(const ObjectsPool& pool, int32_t id) {
        return pool.transform().Find(engine::Format("{0} pool", id));
    }
    static const PoolObject& MarkOf(const Ref<GameObject>& copy) {
        return *copy->GetComponent<PoolObject>();
    }

    std::unique_ptr<GameObject> coin = engine::CreateTemplate("coin");
    std::unique_ptr<GameObject> crumb = engine::CreateTemplate("crumb");
};

TEST_F(ObjectsPoolTest, CreationFillsEachPoolUnderItsOwnContainer) {
    // Id 2 has size 0 and still gets a container, only an empty one; ids 2 and 7 share a template
    // but not their copies.
    ObjectsPool& pool = MakePool({{kCoin, *coin, 3}, {kCrumb, *crumb, 0}, {7, *crumb, 1}});
    EXPECT_EQ(ObjectsPool::Instance(), &pool);

    for (const ObjectsPool::Pool& entry : pool.Pools) {
        SCOPED_TRACE(entry.id);
        engine::Transform* container = ContainerOf(pool, entry.id);
        ASSERT_NE(container, nullptr);
        ASSERT_EQ(container->childCount(), entry.size);
        EXPECT_EQ(pool.AvailableCount(entry.id), static_cast<size_t>(entry.size));
        for (int i = 0; i < container->childCount(); ++i) {
            const GameObject& copy = container->GetChild(i).gameObject();
            EXPECT_FALSE(copy.activeSelf());
            ASSERT_NE(copy.GetComponent<PoolObject>(), nullptr);
            EXPECT_EQ(copy.GetComponent<PoolObject>()->poolId, entry.id);
            EXPECT_TRUE(copy.GetComponent<PoolObject>()->inPool);
        }
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ObjectsPoolTest, PoolSurvivesSceneLoad) {
    ObjectsPool& pool = MakeCoinPool(1);
    world.LoadScene([](engine::World&) {});
    ASSERT_EQ(ObjectsPool::Instance(), &pool);
    EXPECT_TRUE(pool.SpawnObject(kCoin, {}, {}));
}

TEST_F(ObjectsPoolTest, SecondPoolDestroysItselfAndLeavesTheFirstRegistered) {
    ObjectsPool& first = MakeCoinPool(1);
    // A Ref is used because the object dies during the test. Its destruction waits for the next
    // frame, so it can still be inspected before Step, and by then it has built no container.
    Ref<ObjectsPool> second = MakePool({{kCrumb, *crumb, 2}}, "second pool");
    EXPECT_EQ(ContainerOf(*second, kCrumb), nullptr);
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(ObjectsPool::Instance(), &first);
}

TEST_F(ObjectsPoolTest, SizeZeroPoolMakesItsFirstCopyOnSpawn) {
    ObjectsPool& pool = MakeCoinPool(0);
    EXPECT_EQ(ContainerOf(pool, kCoin)->childCount(), 0);
    Ref<GameObject> copy = pool.SpawnObject(kCoin, {}, {});
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(ContainerOf(pool, kCoin)->childCount(), 1);
    EXPECT_EQ(pool.AvailableCount(kCoin), 0u);
}

TEST_F(ObjectsPoolTest, ExhaustedPoolGrowsByOneAndTakesEveryCopyBack) {
    ObjectsPool& pool = MakeCoinPool(2);
    std::set<GameObject*> handedOut;
    for (int i = 0; i < 3; ++i)
        handedOut.insert(pool.SpawnObject(kCoin, {}, {}).Get());
    // A set drops repeated pointers, so three entries prove that the third spawn made a new copy
    // rather than giving out one already in use.
    EXPECT_EQ(handedOut.size(), 3u);
    EXPECT_EQ(ContainerOf(pool, kCoin)->childCount(), 3);

    for (GameObject* copy : handedOut)
        pool.ReturnToPool(copy);
    EXPECT_EQ(pool.AvailableCount(kCoin), 3u);

    std::set<GameObject*> again;
    for (int i = 0; i < 3; ++i)
        again.insert(pool.SpawnObject(kCoin, {}, {}).Get());
    EXPECT_EQ(again, handedOut);
    EXPECT_EQ(ContainerOf(pool, kCoin)->childCount(), 3);
}

TEST_F(ObjectsPoolTest, CopiesLeaveInTheOrderTheyWereMadeOrReturned) {
    ObjectsPool& pool = MakeCoinPool(3);
    engine::Transform& container = *ContainerOf(pool, kCoin);
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 3; ++i)
        made.emplace_back(container.GetChild(i).gameObject());

    Ref<GameObject> a = pool.SpawnObject(kCoin, {}, {});
    Ref<GameObject> b = pool.SpawnObject(kCoin, {}, {});
    EXPECT_EQ(a, made[0]);
    EXPECT_EQ(b, made[1]);

    // The third copy is still waiting, so returning b and then a makes the queue made[2], b, a.
    pool.ReturnToPool(b);
    pool.ReturnToPool(a);
    EXPECT_EQ(pool.SpawnObject(kCoin, {}, {}), made[2]);
    EXPECT_EQ(pool.SpawnObject(kCoin, {}, {}), b);
    EXPECT_EQ(pool.SpawnObject(kCoin, {}, {}), a);
}

TEST_F(ObjectsPoolTest, SecondReturnOfTheSameCopyWarnsAndLeavesTheQueue) {
    ObjectsPool& pool = MakeCoinPool(2);
    Ref<GameObject> a = pool.SpawnObject(kCoin, {}, {});
    pool.SpawnObject(kCoin, {}, {});
    pool.ReturnToPool(a);
    EXPECT_TRUE(log.lines.empty());

    pool.ReturnToPool(a);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can`t return non PoolObject to pool"));
    EXPECT_EQ(pool.AvailableCount(kCoin), 1u);
    // The queue holds a once: this spawn takes it and the next has to make a new copy. Had the
    // second return queued it again, two users would share one object.
    EXPECT_EQ(pool.SpawnObject(kCoin, {}, {}), a);
    Ref<GameObject> grown = pool.SpawnObject(kCoin, {}, {});
    EXPECT_TRUE(grown);
    EXPECT_NE(grown, a);
}

TEST_F(ObjectsPoolTest, ReturnFromTheCopysOwnOnDisableQueuesItOnce) {
    // The component must be on the template before the pool is made, or the copies would lack it.
    // Arming is done on the copy itself, after the spawn.
    crumb->AddComponent<SelfReturner>();
    ObjectsPool& pool = MakePool({{kCrumb, *crumb, 1}});
    Ref<GameObject> a = pool.SpawnObject(kCrumb, {}, {});
    a->GetComponent<SelfReturner>()->armed = true;

    // Switching the copy off runs its OnDisable, which calls ReturnToPool for the same copy while
    // the outer call is still running. The two calls together must leave one queue entry, so the
    // second spawn below gets a different object.
    pool.ReturnToPool(a);
    EXPECT_EQ(pool.AvailableCount(kCrumb), 1u);
    EXPECT_TRUE(MarkOf(a).inPool);
    EXPECT_EQ(pool.SpawnObject(kCrumb, {}, {}), a);
    EXPECT_NE(pool.SpawnObject(kCrumb, {}, {}), a);
}

TEST_F(ObjectsPoolTest, ReturnKeepsTheWorldPlacementUnderTheContainer) {
    ObjectsPool& pool = MakeCoinPool(1);
    GameObject& tray = world.CreateObject("tray");
    tray.transform().SetPosition({5, 0, 0});
    Ref<GameObject> copy = pool.SpawnObject(kCoin, {1, 2, 3}, {});
    copy->transform().SetParent(&tray.transform());
    // The tray stands at x 5, so the copy's local position there is (1, 1, 1). Moving it back
    // under the container must recompute the local position to keep (6, 1, 1) in the world.
    copy->transform().SetPosition({6, 1, 1});

    pool.ReturnToPool(copy);
    EXPECT_EQ(copy->transform().parent(), ContainerOf(pool, kCoin));
    EXPECT_EQ(copy->transform().position(), (Vector3{6, 1, 1}));
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(MarkOf(copy).inPool);
}

// An object the pool must refuse: one without a PoolObject, or one whose mark names an id that the
// pool does not hold.
struct RefusedReturn {
    bool withMark;
    int32_t poolId;
};

void PrintTo(const RefusedReturn& c, std::ostream* out) {
    *out << (c.withMark ? "marked for pool " : "unmarked, pool ") << c.poolId;
}

class RefusedReturnTest : public ObjectsPoolTest,
                          public ::testing::WithParamInterface<RefusedReturn> {};

TEST_P(RefusedReturnTest, WarnsAndLeavesTheObjectAlone) {
    ObjectsPool& pool = MakeCoinPool(0);
    GameObject& holder = world.CreateObject("holder");
    GameObject& stranger = holder.CreateChild("stranger");
    if (GetParam().withMark)
        stranger.AddComponentWith<PoolObject>([&](PoolObject& mark) {
            mark.poolId = GetParam().poolId;
            // A copy already marked as in the pool is refused too, so false leaves the unknown id
            // as the only ground for refusal.
            mark.inPool = false;
        });

    pool.ReturnToPool(stranger);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can`t return non PoolObject to pool"));
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(stranger.parent(), &holder);
    EXPECT_EQ(pool.AvailableCount(GetParam().poolId), 0u);
}

INSTANTIATE_TEST_SUITE_P(Strangers, RefusedReturnTest,
                         ::testing::Values(RefusedReturn{false, kCoin},
                                           RefusedReturn{true, kUnknown}),
                         [](const auto& info) { return info.param.withMark ? "Marked" : "Plain"; });

TEST_F(ObjectsPoolTest, ReturningNothingIsIgnored) {
    ObjectsPool& pool = MakeCoinPool(1);
    Ref<GameObject> gone = world.CreateObject("gone");
    // The Ref outlives its object and is empty from here on, so returning it is ignored just like
    // nullptr, without a warning.
    engine::DestroyImmediate(*gone);
    pool.ReturnToPool(gone);
    pool.ReturnToPool(nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ObjectsPoolTest, TypedSpawnOfACopyWithoutTheComponentKeepsItQueued) {
    ObjectsPool& pool = MakePool({{kCrumb, *crumb, 2}});
    Ref<GameObject> first(ContainerOf(pool, kCrumb)->GetChild(0).gameObject());

    // A failed typed spawn must cost nothing: the copy stays inactive and keeps its place at the
    // front, so the plain spawn below gets it and no third copy is made.
    EXPECT_FALSE(pool.SpawnObject<Probe>(kCrumb, {}, {}));
    EXPECT_EQ(pool.AvailableCount(kCrumb), 2u);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.SpawnObject(kCrumb, {}, {}), first);
    EXPECT_EQ(ContainerOf(pool, kCrumb)->childCount(), 2);
}

TEST_F(ObjectsPoolTest, GrowingAPoolWhoseEntryIsGoneLogsTheError) {
    ObjectsPool& pool = MakeCoinPool(0);
    // The pool was set up for this id, but growing needs the template from the entry, so the spawn
    // fails with the growing error and not the unknown-id one.
    pool.Pools.clear();
    EXPECT_FALSE(pool.SpawnObject(kCoin, {}, {}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Problem with grow pool. Pool with type 1 not inited"));
}

TEST_F(ObjectsPoolTest, PoolWithoutTemplateLogsInsteadOfCrashing) {
    ObjectsPool& pool = MakePool({{kCoin, nullptr, 2}});
    const std::string error = "Problem with grow pool. Pool with type 1 has no template";
    // Size 2 means two attempts to make a copy, both logging the error; the spawn below finds
    // nothing queued and tries once more, which makes three.
    EXPECT_EQ(log.Count(error), 2);
    EXPECT_FALSE(pool.SpawnObject(kCoin, {}, {}));
    EXPECT_EQ(log.Count(error), 3);
}

TEST_F(ObjectsPoolTest, RepeatedIdLogsAndKeepsTheFirstEntryAndTheRest) {
    ObjectsPool& pool = MakePool({{kCoin, *coin, 1}, {kCoin, *crumb, 2}, {kCrumb, *crumb, 1}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool with type 1 is configured twice"));

    int coinContainers = 0;
    for (int i = 0; i < pool.transform().childCount(); ++i)
        coinContainers += pool.transform().GetChild(i).gameObject().name() == "1 pool";
    EXPECT_EQ(coinContainers, 1);
    EXPECT_EQ(pool.AvailableCount(kCoin), 1u);
    // The copy has a Probe, so it was made from the coin template of the first entry.
    EXPECT_TRUE(pool.SpawnObject<Probe>(kCoin, {}, {}));
    EXPECT_EQ(pool.AvailableCount(kCrumb), 1u);
}

// The two spawn forms differ only in whether activation or placement comes first.
enum class Form { Plain, Typed };

// Gives the two forms one result type by taking the GameObject from the typed form's component.
// The typed form asks for Probe, so the pool's template must have one.
Ref<GameObject> Spawn(ObjectsPool& pool, Form form, int32_t id, Vector3 position,
                      Vector3 rotation) {
    if (form == Form::Plain)
        return pool.SpawnObject(id, position, rotation);
    Ref<Probe> probe = pool.SpawnObject<Probe>(id, position, rotation);
    return probe ? Ref<GameObject>(probe->gameObject()) : nullptr;
}

struct SpawnCase {
    Form form;
    // Where the copy's OnEnable finds itself on the first and the second spawn.
    Vector3 firstSeen;
    Vector3 secondSeen;
};

void PrintTo(const SpawnCase& c, std::ostream* out) {
    *out << (c.form == Form::Plain ? "plain" : "typed") << " spawn";
}

class SpawnFormTest : public ObjectsPoolTest, public ::testing::WithParamInterface<SpawnCase> {
protected:
    Ref<GameObject> Spawn(ObjectsPool& pool, int32_t id, Vector3 position = {},
                          Vector3 rotation = {}) {
        // The qualified name is needed because the member function hides the free one of the same
        // name.
        return ::Spawn(pool, GetParam().form, id, position, rotation);
    }
};

TEST_P(SpawnFormTest, PlacesActivatesAndHandsOut) {
    ObjectsPool& pool = MakeCoinPool(1);
    Ref<GameObject> copy = Spawn(pool, kCoin, kFirstAt, {0, 90, 0});
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform().position(), kFirstAt);
    EXPECT_LT(engine::Quaternion::Angle(copy->transform().rotation(),
                                        engine::Quaternion::Euler({0, 90, 0})),
              0.01f);
    EXPECT_FALSE(MarkOf(copy).inPool);
    EXPECT_EQ(copy->transform().parent(), ContainerOf(pool, kCoin));
    EXPECT_EQ(pool.AvailableCount(kCoin), 0u);
}

TEST_P(SpawnFormTest, OnEnableSeesThePlacementOfItsForm) {
    ObjectsPool& pool = MakeCoinPool(1);
    Ref<GameObject> copy = Spawn(pool, kCoin, kFirstAt);
    EXPECT_EQ(copy->GetComponent<Probe>()->enabledAt, GetParam().firstSeen);
    pool.ReturnToPool(copy);
    ASSERT_EQ(Spawn(pool, kCoin, kSecondAt), copy);
    EXPECT_EQ(copy->GetComponent<Probe>()->enabledAt, GetParam().secondSeen);
}

TEST_P(SpawnFormTest, UnknownIdLogsAndGivesNothing) {
    ObjectsPool& pool = MakeCoinPool(1);
    EXPECT_FALSE(Spawn(pool, kUnknown));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Problem with spawn object. Pool with type 99 not inited"));
}

TEST_P(SpawnFormTest, CopiesDestroyedWhilePooledAreSkipped) {
    ObjectsPool& pool = MakeCoinPool(2);
    engine::Transform& container = *ContainerOf(pool, kCoin);
    Ref<GameObject> first(container.GetChild(0).gameObject());
    Ref<GameObject> second(container.GetChild(1).gameObject());
    // Step carries out this destruction, and nothing here tells the pool about it. The first spawn
    // must pass over the dead copy to the second one, and the next spawn grows the pool, which
    // leaves 2 - 1 + 1 = 2 children.
    engine::Destroy(*first);
    world.Step();

    EXPECT_EQ(Spawn(pool, kCoin), second);
    Ref<GameObject> grown = Spawn(pool, kCoin);
    ASSERT_TRUE(grown);
    EXPECT_NE(grown, second);
    EXPECT_EQ(container.childCount(), 2);
}

// Plain places first, so OnEnable sees (1, 2, 3) and then (-4, 0, 2). Typed activates first and
// sees the place left over: (9, 9, 9) from the template, then (1, 2, 3) from the first spawn,
// which the return did not change.
INSTANTIATE_TEST_SUITE_P(Forms, SpawnFormTest,
                         ::testing::Values(SpawnCase{Form::Plain, kFirstAt, kSecondAt},
                                           SpawnCase{Form::Typed, kTemplateAt, kFirstAt}),
                         [](const auto& info) {
                             return info.param.form == Form::Plain ? "Plain" : "Typed";
                         });

}  // namespace
