// Engine core costs, each against a baseline in the same run:
//   BM_FrameUpdate vs BM_BareVirtualCalls, BM_Instantiate vs BM_BuildInCode, BM_RoutineResume,
//   BM_UiHitQuery vs BM_UiHitQueryAfterAMove (the walk that every query made before).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"

// The baseline: one real virtual call per object. In the anonymous namespace, or with the body
// inlinable, g++ sees the only class there is and times a loop without any calls.
namespace baseline {
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainEmpty : Plain {
    [[gnu::noinline]] void Update() override { benchmark::ClobberMemory(); }
};
}  // namespace baseline

namespace {

using baseline::Plain;
using baseline::PlainEmpty;

std::atomic<long> heapAllocations{0};

constexpr int kBehaviours = 10'000;
constexpr int kTemplateObjects = 100;

class Empty : public engine::Behaviour {
protected:
    void Update() override { benchmark::ClobberMemory(); }
};

class Other : public engine::Behaviour {
public:
    int value = 1;
};

class Third : public engine::Behaviour {
public:
    engine::Ref<Other> link;
};

void BM_BareVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < kBehaviours; ++i)
        objects.push_back(std::make_unique<PlainEmpty>());
    for (auto _ : state)
        for (auto& o : objects)
            o->Update();
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_BareVirtualCalls);

void BM_FrameUpdate(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kBehaviours; ++i)
        world.CreateObject("b").AddComponent<Empty>();
    world.StepFrames(2);  // starts done, lists settled
    long before = heapAllocations.load();
    for (auto _ : state)
        world.Step();
    long allocations = heapAllocations.load() - before;
    state.counters["heap_allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameUpdate);

// One root with 99 descendants in a few levels, three components on each.
void Populate(engine::GameObject& root) {
    std::vector<engine::GameObject*> objects{&root};
    for (int i = 1; i < kTemplateObjects; ++i)
        objects.push_back(&objects[static_cast<size_t>(i - 1) / 4]->CreateChild("child"));
    for (engine::GameObject* o : objects) {
        auto& other = o->AddComponent<Other>();
        o->AddComponent<Third>().link = other;
        o->AddComponent<Empty>();
    }
}

void BM_Instantiate(benchmark::State& state) {
    engine::World world;
    auto prefab = engine::CreateTemplate("prefab");
    Populate(*prefab);
    for (auto _ : state) {
        engine::GameObject& copy = world.Instantiate(*prefab);
        world.DestroyImmediate(copy);
    }
    state.SetItemsProcessed(state.iterations() * kTemplateObjects);
}
BENCHMARK(BM_Instantiate);

void BM_BuildInCode(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) {
        engine::GameObject& root = world.CreateObject("prefab");
        Populate(root);
        world.DestroyImmediate(root);
    }
    state.SetItemsProcessed(state.iterations() * kTemplateObjects);
}
BENCHMARK(BM_BuildInCode);

class Waiter : public engine::Behaviour {
public:
    static inline long resumes = 0;
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitForSeconds{0};
            ++resumes;
        }
    }
};

// Every routine resumes once a frame, so the frame time over 10,000 is the cost of a resume.
void BM_RoutineResume(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kBehaviours; ++i) {
        auto& waiter = world.CreateObject("w").AddComponent<Waiter>();
        waiter.StartCoroutine(waiter.Loop());
    }
    world.Step();
    Waiter::resumes = 0;
    for (auto _ : state)
        world.Step();
    // Seconds per resume (shown with an SI prefix, e.g. 16n is 16 ns).
    state.counters["time_per_resume"] =
        benchmark::Counter(static_cast<double>(Waiter::resumes),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume);

constexpr int kPanels = 10;
constexpr int kPanelItems = 20;

engine::RectTransform& Panel(engine::GameObject& object, float x, float y, float size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({size, size});
    rect.SetAnchoredPosition({x, y});
    object.AddComponent<engine::Image>();
    return rect;
}

// A screen's worth of UI: ten masked panels of twenty images each, over a backdrop.
engine::RectTransform& BuildScreen(engine::World& world) {
    engine::GameObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::RectTransform& back = Panel(canvas.CreateChild("back"), 0, 0, 1080);
    for (int p = 0; p < kPanels; ++p) {
        engine::GameObject& panel = canvas.CreateChild("panel");
        Panel(panel, 100.0f * static_cast<float>(p % 5), 400.0f * static_cast<float>(p / 5), 300);
        panel.AddComponent<engine::RectMask2D>();
        for (int i = 0; i < kPanelItems; ++i)
            Panel(panel.CreateChild("item"), 15.0f * static_cast<float>(i), 10, 40);
    }
    return back;
}

// Points spread over the screen, so hits land on items, panels, the backdrop and nothing.
engine::Vector2 QueryPoint(int64_t i) {
    return {static_cast<float>((i * 37) % 1080), static_cast<float>((i * 91) % 1920)};
}

void BM_UiHitQuery(benchmark::State& state) {
    engine::World world;
    BuildScreen(world);
    world.Step();
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::UIRaycaster::Raycast(world, QueryPoint(i++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiHitQuery);

void BM_UiHitQueryAfterAMove(benchmark::State& state) {
    engine::World world;
    engine::RectTransform& back = BuildScreen(world);
    world.Step();
    int64_t i = 0;
    for (auto _ : state) {
        back.SetAnchoredPosition({0, static_cast<float>(i % 2)});
        benchmark::DoNotOptimize(engine::UIRaycaster::Raycast(world, QueryPoint(i++)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiHitQueryAfterAMove);

}  // namespace

// Counts every heap allocation so the frame benchmark can report allocations per frame. The
// pair goes straight to malloc and free, which g++ cannot see are matched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
