#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FunctionRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;
class CloneScope;
class World;

// A subsystem that takes part in every frame (input backends, physics, rendering, the network).
class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    virtual void PollInput() {}
    virtual void StepPhysics(double /*fixedSeconds*/) {}
    // After the frame's starts, before its Update: input that acts on the scene lands here.
    virtual void BeforeUpdate() {}
    virtual void Render() {}
    // Last of all, after deferred destruction: the frame's input is over.
    virtual void EndFrame() {}
};

// Makes a system every world runs without being asked (the input frame boundary, presses).
using StandardSystemFactory = std::unique_ptr<IFrameSystem> (*)(World&);

// Per-world state of a subsystem (physics and the like): made on first use, destroyed with the
// world after its scene objects.
class WorldService {
public:
    virtual ~WorldService() = default;
};

// One running game: the scene, its behaviours and routines, the clock and the frame loop.
// Exactly one world is current at a time; tests make their own.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // Runs one frame of `seconds` of game time, in the engine's frame order.
    void Step(double seconds);
    void Step() { Step(frameStep_); }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    void StepSeconds(double seconds);

    double frameStep() const { return frameStep_; }
    void SetFrameStep(double seconds) { frameStep_ = seconds; }
    double fixedStep() const { return fixedStep_; }
    void SetFixedStep(double seconds) { fixedStep_ = seconds; }

    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    int64_t frameCount() const { return frameCount_; }

    // Scene objects.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    size_t rootCount() const { return roots_.size(); }
    GameObject& root(size_t index) const { return *roots_.at(index); }
    // Destroys every top-level object not kept with DontDestroyOnLoad, then builds the new
    // scene.
    void LoadScene(const std::function<void(World&)>& build);
    void DontDestroyOnLoad(GameObject& object);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // A deep copy of `original` (a template or a live object) under `parent`, live in this
    // world; its creation callbacks have run when this returns.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

    void SendApplicationFocus(bool hasFocus);

    // The world's service of type T, made from this world on first use.
    template <class T>
    T& Service() {
        static_assert(std::is_base_of_v<WorldService, T>);
        if (T* found = FindService<T>())
            return *found;
        services_.push_back(std::unique_ptr<WorldService>(new T(*this)));
        return static_cast<T&>(*services_.back());
    }

    // The world's service of type T if it was made.
    template <class T>
    T* FindService() const {
        for (const auto& service : services_)
            if (auto* found = dynamic_cast<T*>(service.get()))
                return found;
        return nullptr;
    }

    void AddSystem(IFrameSystem& system);
    void RemoveSystem(IFrameSystem& system);
    // Layers above core register here at static initialisation, so core needs no names of
    // theirs; every world made afterwards owns one of each, ahead of the systems added to it.
    static void AddStandardSystem(StandardSystemFactory make);

    Scheduler& scheduler() { return scheduler_; }

    // Frame pacing settings written by the game; kept for the backend to honour.
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool quitRequested = false;

    // Visits every component of every live object, depth first; stops when `visit` says false.
    void ForEachComponent(bool includeInactive, FunctionRef<bool(Component&)> visit);

    // For caches of the scene's shape kept elsewhere (the UI's walk): grows with every move,
    // reparenting and sibling reorder, every activation, and every component going live,
    // leaving or destroyed. Plain fields of components are not counted.
    uint64_t shapeStamp() const { return moves_ + reshapes_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    // Creation, activation and destruction callbacks may destroy objects at once, even the one
    // whose callback runs. While any of them runs, what is destroyed is finished (callbacks run,
    // Refs empty) but stays allocated and in its owner's list; the outermost scope frees it, so
    // no loop or caller up the stack is left with freed memory.
    class CallbackScope {
    public:
        explicit CallbackScope(World& world) : world_(world) { ++world_.callbackDepth_; }
        ~CallbackScope() {
            if (--world_.callbackDepth_ == 0)
                world_.FreeDestroyed();
        }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        World& world_;
    };

    void Register(Behaviour& behaviour);
    // Refreshes the behaviour's entries after its state changed.
    void Sync(Behaviour& behaviour);
    // Takes the behaviour off one callback's list for good.
    void Drop(Behaviour& behaviour, uint8_t callback);
    void Unregister(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void RunStarts();
    template <class Call>
    void ForEachBehaviour(uint8_t callback, Call call);
    template <class Call>
    void ForEachSystem(Call call);
    void FreeEntry(uint8_t callback, Behaviour& behaviour);
    void CompactBehaviours();
    void FlushDestroyed();
    void DestroyTree(GameObject& object);
    static void MarkDestroying(GameObject& object);
    static void ForgetTree(GameObject& object);
    void FreeDestroyed();
    // Destroy callback, routines stopped, off the per-frame lists; the object stays allocated.
    void RetireComponent(Component& component);
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, CloneScope& scope);

    World* previous_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    uint64_t moves_ = 1;     // changes to any transform's local values or parent
    uint64_t reshapes_ = 0;  // the rest of shapeStamp's changes
    // One list per per-frame callback, in creation order; a behaviour leaves a list the first
    // time the base version of that callback runs, so it costs nothing in frames after. The
    // loops read only the entries, touching a behaviour only to call it. Removed entries are
    // null until the end-of-frame compaction.
    struct Entry {
        Behaviour* behaviour;
        bool due;  // Behaviour::Due()
    };
    std::vector<Entry> behaviours_[3];
    bool behavioursHaveGaps_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    // Destroyed at once, waiting for the outermost callback scope to free them; exactly one of
    // the two pointers is set.
    struct Destroyed {
        GameObject* object;
        Component* component;
    };
    std::vector<Destroyed> destroyed_;
    int callbackDepth_ = 0;
    std::vector<IFrameSystem*> systems_;
    std::vector<IFrameSystem*> spareSystems_;
    std::vector<std::unique_ptr<IFrameSystem>> standardSystems_;
    std::vector<std::unique_ptr<WorldService>> services_;
    Scheduler scheduler_;

    double frameStep_ = 1.0 / 60.0;
    double fixedStep_ = 1.0 / 60.0;
    double physicsBehind_ = 0;
    double time_ = 0;
    double timeBase_ = 0;
    double baseStep_ = 0;
    int64_t stepsSinceBase_ = 0;
    double deltaTime_ = 0;
    int64_t frameCount_ = 0;
};

}  // namespace engine
