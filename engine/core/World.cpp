/*
 * Runs a game world one frame at a time and owns the lifetime of what lives in it. Step sets the
 * clock, then drives input, physics, starts, updates, routines and rendering in a fixed order, and
 * after those carries out the destruction queued by Destroy. Destruction has two halves:
 * DestroyImmediate runs the callbacks and empties Refs at once, while FreeDestroyed releases the
 * memory when the outermost CallbackScope ends. Per-frame callbacks go through flat lists in which
 * each behaviour knows its own index, so a removal leaves a null gap that CompactBehaviours closes
 * late in the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Construction makes a world current and destruction puts back the one before it, so nested worlds
// must be destroyed in reverse order of creation.
World* current = nullptr;

// Physics never runs more steps than this in one frame, so a long frame cannot snowball.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// The list is a function-local static, so it exists by the time the first static initialiser
// registers a factory, whichever source file that initialiser is in.
std::vector<StandardSystemFactory>& StandardSystems() {
    static std::vector<StandardSystemFactory> factories;
    return factories;
}
}  // namespace

World::World() : previous_(current) {
    // Set before the factories run, so a system under construction can already call
    // World::Current().
    current = this;
    for (StandardSystemFactory make : StandardSystems()) {
        // standardSystems_ owns these systems; systems_ holds only the bare pointers, in the order
        // they are called.
        standardSystems_.push_back(make(*this));
        AddSystem(*standardSystems_.back());
    }
}

void World::AddStandardSystem(StandardSystemFactory make) {
    StandardSystems().push_back(make);
}

// The loop over roots_ ends because DestroyImmediate, called outside any callback, takes the
// object out of roots_ before it returns. Services go newest first: one whose constructor asked
// for another is stored after it, and so is destroyed before it.
World::~World() {
    // Top-level objects go in reverse order, each with its disable and destroy callbacks.
    while (!roots_.empty())
        DestroyImmediate(*roots_.back());
    scheduler_.Flush();
    // Services last: the objects above may still have used them while going.
    while (!services_.empty())
        services_.pop_back();
    current = previous_;
}

World& World::Current() {
    if (!current)
        throw std::logic_error("no world is running");
    return *current;
}

World* World::TryCurrent() {
    return current;
}

// The caller keeps ownership and must keep the system alive while it is listed. Nothing checks for
// duplicates: a system added twice is called twice in each phase, and one RemoveSystem takes out
// both entries.
void World::AddSystem(IFrameSystem& system) {
    systems_.push_back(&system);
}

// A system removed in the middle of a phase is still in that phase's snapshot and may be called
// once more, so it has to outlive the phase.
void World::RemoveSystem(IFrameSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    if (parent)
        return parent->gameObject().CreateChild(std::move(name));
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    object->world_ = this;
    roots_.push_back(std::move(object));
    return *roots_.back();
}

// Puts the behaviour on the list of every callback; Drop takes it off one it turns out not to
// need. listIndex_[c] is the way back to its entry in list c, or -1 once it has none.
void World::Register(Behaviour& behaviour) {
    for (uint8_t c = 0; c < Behaviour::kCallbackCount; ++c) {
        behaviour.listIndex_[c] = static_cast<int32_t>(behaviours_[c].size());
        behaviours_[c].push_back({&behaviour, behaviour.Due()});
    }
}

// Needed after any change to what Due() returns, because the frame loops read the flag stored in
// the entry and do not ask the behaviour.
void World::Sync(Behaviour& behaviour) {
    for (uint8_t c = 0; c < Behaviour::kCallbackCount; ++c)
        if (int32_t index = behaviour.listIndex_[c]; index >= 0)
            behaviours_[c][static_cast<size_t>(index)].due = behaviour.Due();
}

// Blanks the entry instead of erasing it: erasing would shift the later entries, so their
// listIndex_ would be wrong and a loop in progress would skip one. With due false as well, that
// loop passes over the gap without using the null pointer. A second call finds -1 and does
// nothing.
void World::FreeEntry(uint8_t callback, Behaviour& behaviour) {
    int32_t& index = behaviour.listIndex_[callback];
    if (index < 0)
        return;
    behaviours_[callback][static_cast<size_t>(index)] = {nullptr, false};
    index = -1;
    behavioursHaveGaps_ = true;
}

void World::Drop(Behaviour& behaviour, uint8_t callback) {
    FreeEntry(callback, behaviour);
}

void World::Unregister(Behaviour& behaviour) {
    for (uint8_t c = 0; c < Behaviour::kCallbackCount; ++c)
        FreeEntry(c, behaviour);
}

// Slides the remaining entries over the gaps, keeping their order. From A, gap, B, gap, C, B moves
// from index 2 to 1, C from 4 to 2, and the list shrinks to 3. It must not run while
// ForEachBehaviour walks a list, since that loop holds on to its count and index.
void World::CompactBehaviours() {
    if (!behavioursHaveGaps_)
        return;
    for (uint8_t c = 0; c < Behaviour::kCallbackCount; ++c) {
        auto& list = behaviours_[c];
        size_t out = 0;
        for (const Entry& entry : list) {
            if (!entry.behaviour)
                continue;
            entry.behaviour->listIndex_[c] = static_cast<int32_t>(out);
            list[out++] = entry;
        }
        list.resize(out);
    }
    behavioursHaveGaps_ = false;
}

// The try is around the inner loop, so it is entered once per list, not once per behaviour. After
// a throw the outer loop enters it again behind the behaviour that threw: if entry 4 of 10 throws,
// the error is logged and the walk goes on at 5.
template <class Call>
void World::ForEachBehaviour(uint8_t callback, Call call) {
    // Behaviours added during the loop wait for the next frame.
    const std::vector<Entry>& list = behaviours_[callback];
    const size_t count = list.size();
    size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) {
                // Looked up afresh on each turn, because a callback that creates behaviours can
                // reallocate the list. The entry is not used again after the call.
                const Entry& entry = list[i];
                if (entry.due)
                    call(*entry.behaviour);
            }
        } catch (const std::exception& e) {
            Log::Error(e.what());
            ++i;
        }
    }
}

template <class Call>
void World::ForEachSystem(Call call) {
    // Over the list as it stood: a system may add or remove systems while it runs. The copy
    // goes into a spare list kept between frames (a nested loop makes its own).
    std::vector<IFrameSystem*> snapshot = std::move(spareSystems_);
    snapshot.assign(systems_.begin(), systems_.end());
    for (IFrameSystem* system : snapshot)
        call(*system);
    spareSystems_ = std::move(snapshot);
}

void World::QueueStart(Behaviour& behaviour) {
    pendingStart_.emplace_back(behaviour);
}

// Works in batches: behaviours queued by a Start land in the emptied pendingStart_, and the outer
// loop starts them too, still ahead of this frame's Update.
void World::RunStarts() {
    std::vector<Ref<Behaviour>> starting;
    while (!pendingStart_.empty()) {
        starting.clear();
        std::swap(starting, pendingStart_);
        for (const Ref<Behaviour>& ref : starting) {
            Behaviour* b = ref.Get();
            // Whatever is skipped here has left the queue, so a behaviour that was not live must
            // be queued again to get its Start. The started_ test makes a duplicate entry
            // harmless.
            if (!b || b->started_ || !b->live_)
                continue;
            // Set before the call, so a Start that throws is not tried again.
            b->started_ = true;
            Sync(*b);
            try {
                b->Start();
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        }
    }
}

void World::Step(double seconds) {
    // Behaviours of this world read its clock and its scheduler, even while another world
    // (a test's, say) was made after it.
    struct MakeCurrent {
        World* outer;
        explicit MakeCurrent(World* world) : outer(std::exchange(current, world)) {}
        // Also runs when an exception from a system, which ForEachSystem does not catch, leaves
        // Step early.
        ~MakeCurrent() { current = outer; }
        MakeCurrent(const MakeCurrent&) = delete;
        MakeCurrent& operator=(const MakeCurrent&) = delete;
    } makeCurrent(this);
    // Game time is a count of equal steps, not a running sum, so waits land on exact frames.
    if (seconds != baseStep_) {
        // After four steps of 0.25, a step of 0.5 makes the base 1.0 and restarts the count, so
        // the time becomes 1.0 + 1 * 0.5 = 1.5. baseStep_ begins at 0, so a first step of any
        // other length comes through here with a base of 0.
        timeBase_ = time_;
        baseStep_ = seconds;
        stepsSinceBase_ = 0;
    }
    ++stepsSinceBase_;
    time_ = timeBase_ + static_cast<double>(stepsSinceBase_) * baseStep_;
    deltaTime_ = seconds;
    ++frameCount_;
    scheduler_.SetClock(time_, frameCount_);

    ForEachSystem([](IFrameSystem& system) { system.PollInput(); });

    // Time short of a whole fixed step is carried over: with a fixed step of 0.02, a frame of 0.05
    // runs two steps and leaves 0.01. The 1e-9 lets a remainder that rounding left just under a
    // step count as a full one.
    physicsBehind_ += seconds;
    for (int steps = 0; physicsBehind_ + 1e-9 >= fixedStep_; ++steps) {
        physicsBehind_ -= fixedStep_;
        // Reached when a ninth step is due. A frame of 0.5 at a fixed step of 0.02 owes 25 steps,
        // runs 8 and forgets the other 17, though time_ still advances by the full 0.5.
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsBehind_ = 0;
            break;
        }
        ForEachBehaviour(Behaviour::kFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        ForEachSystem([this](IFrameSystem& system) { system.StepPhysics(fixedStep_); });
    }

    // Placed after input and physics, so behaviours queued during those phases are started before
    // Update.
    RunStarts();
    // Presses on colliders land before Update: the whole frame's Update sees what a tap did.
    ForEachSystem([](IFrameSystem& system) { system.BeforeUpdate(); });
    ForEachBehaviour(Behaviour::kUpdate, [](Behaviour& b) { b.Update(); });
    scheduler_.ResumeTimeAndFrameWaits();
    ForEachBehaviour(Behaviour::kLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    ForEachSystem([](IFrameSystem& system) { system.Render(); });
    scheduler_.ResumeEndOfFrame();

    FlushDestroyed();
    // After the flush, so the gaps left by destroyed behaviours close in the same frame, and at a
    // point where no behaviour loop is running.
    CompactBehaviours();
    scheduler_.Flush();
    // What the backends feed from here on belongs to the next frame.
    ForEachSystem([](IFrameSystem& system) { system.EndFrame(); });
}

void World::StepSeconds(double seconds) {
    // Rounds up to whole frames: at a frame step of 0.25, 1.0 second takes 4 frames and 1.1 takes
    // 5. The 1e-9 keeps a quotient that rounding left just over a whole number from adding a
    // frame. Zero or negative seconds run none.
    int frames = static_cast<int>(std::ceil(seconds / frameStep_ - 1e-9));
    StepFrames(frames);
}

void World::FlushDestroyed() {
    // Destruction callbacks may destroy more; those go in this flush too.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> doomed;
        std::swap(doomed, pendingDestroy_);
        for (const Ref<Object>& ref : doomed) {
            Object* object = ref.Get();
            // Already destroyed by now, directly, along with an ancestor, or through an earlier
            // request for the same object.
            if (!object)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyImmediate(*go);
            else if (auto* component = dynamic_cast<Component*>(object))
                DestroyImmediate(*component);
        }
    }
}

void World::Destroy(GameObject& object) {
    if (!object.IsLive()) {
        Log::Error(Format("Template '{0}' cannot be destroyed through the scene", object.name()));
        return;
    }
    // Only queued: the object carries on until FlushDestroyed runs near the end of Step.
    pendingDestroy_.push_back(Ref<Object>(object));
}

void World::Destroy(Component& component) {
    if (!component.gameObject().IsLive()) {
        Log::Error(Format("A component of template '{0}' cannot be destroyed through the scene",
                          component.gameObject().name()));
        return;
    }
    pendingDestroy_.push_back(Ref<Object>(component));
}

void World::RetireComponent(Component& component) {
    if (component.destroyed_)
        return;
    if (component.awoken_) {
        try {
            component.OnDestroy();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    component.destroyed_ = true;
    ++reshapes_;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        // After OnDestroy, so routines started from that callback are stopped as well, and reached
        // even if it threw.
        scheduler_.StopAll(*behaviour);
        Unregister(*behaviour);
    }
}

// Retires an object's own components before those of its children. The caller's CallbackScope
// keeps destroyed items in their lists, so freeing cannot shift the indexes.
void World::DestroyTree(GameObject& object) {
    // By index: destroy callbacks may add components or children, which go along.
    for (size_t i = 0; i < object.components_.size(); ++i)
        RetireComponent(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i)
        DestroyTree(*object.children_[i]);
}

void World::MarkDestroying(GameObject& object) {
    object.destroying_ = true;
    for (auto& child : object.children_)
        MarkDestroying(*child);
}

// Called after the callbacks, so Refs into the tree still resolve while OnDestroy runs.
void World::ForgetTree(GameObject& object) {
    object.ForgetIdentity();
    for (auto& c : object.components_)
        c->ForgetIdentity();
    for (auto& child : object.children_)
        ForgetTree(*child);
}

void World::DestroyImmediate(GameObject& object) {
    if (object.destroying_)
        return;
    if (!object.world_)
        throw std::logic_error("templates are not destroyed through the scene");
    CallbackScope scope(*this);
    // Marked first, so that the callbacks below cannot start destroying any of it again.
    MarkDestroying(object);
    // The whole tree is disabled before the first OnDestroy, so disable callbacks still find all
    // its parts in place.
    object.Deactivate();
    DestroyTree(object);
    ForgetTree(object);
    // An ancestor destroyed meanwhile takes it along.
    if (!object.parent_ || !object.parent_->destroying_)
        destroyed_.push_back({&object, nullptr});
}

void World::DestroyImmediate(Component& component) {
    if (&component == &component.transform()) {
        Log::Error("A Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    if (component.destroyed_)
        return;
    CallbackScope scope(*this);
    GameObject& owner = component.gameObject();
    if (component.live_)
        owner.DisableComponent(component);
    RetireComponent(component);
    component.ForgetIdentity();
    // An object being destroyed frees its components itself.
    if (!owner.destroying_)
        destroyed_.push_back({nullptr, &component});
}

void World::FreeDestroyed() {
    // In the order they were destroyed. Nothing was recorded after an ancestor of its own, so
    // each one's owner is still allocated when it is taken out.
    std::vector<Destroyed> destroyed;
    // Swapped out first, because freeing runs destructors: anything destroyed from one of them is
    // recorded in the fresh list, not in the one being walked.
    std::swap(destroyed, destroyed_);
    for (const Destroyed& d : destroyed) {
        if (d.component) {
            auto& list = d.component->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const auto& c) { return c.get() == d.component; });
            if (it != list.end())
                list.erase(it);
            continue;
        }
        auto& siblings = d.object->parent_ ? d.object->parent_->children_ : roots_;
        // From the back: the newest objects are the ones most often destroyed.
        auto it = std::find_if(siblings.rbegin(), siblings.rend(),
                               [&](const auto& o) { return o.get() == d.object; });
        // The base() of a reverse iterator lies one past its element, so stepping once more before
        // taking it gives the forward position of the element itself.
        if (it != siblings.rend())
            siblings.erase(std::next(it).base());
    }
}

// Marks the top-level ancestor, the only level LoadScene looks at, so the whole tree around the
// object is kept.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    root->dontDestroyOnLoad_ = true;
}

void World::LoadScene(const std::function<void(World&)>& build) {
    // Collected up front because destroying changes roots_, and as Refs because the callbacks of
    // one object may destroy another on the list.
    std::vector<Ref<GameObject>> leaving;
    for (auto& root : roots_)
        if (!root->dontDestroyOnLoad_)
            leaving.emplace_back(*root);
    for (auto& ref : leaving)
        if (GameObject* object = ref.Get())
            DestroyImmediate(*object);
    build(*this);
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    std::unique_ptr<GameObject> copy;
    {
        CloneScope scope;
        copy = CopyTree(original, scope);
        // Waits until the whole tree is mapped, since a component may refer to an object copied
        // after it.
        scope.Remap();
    }
    GameObject& result = *copy;
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    // Checked before the copy is linked anywhere, so on a throw the unique_ptr frees it and the
    // scene stays as it was.
    if (parentObject && parentObject->world_ != this)
        throw std::invalid_argument("Instantiate needs a parent in the running scene");
    copy->parent_ = parentObject;
    (parentObject ? parentObject->children_ : roots_).push_back(std::move(copy));
    result.EnterWorld(*this);
    if (result.activeInHierarchy()) {
        CallbackScope scope(*this);
        result.Activate();
    }
    return result;
}

// Receivers are collected before any is called, so callbacks cannot change the tree during the
// walk. Each is checked again before its call, because an earlier one may have destroyed or
// disabled it.
void World::SendApplicationFocus(bool hasFocus) {
    std::vector<Ref<Behaviour>> receivers;
    ForEachComponent(false, [&](Component& c) {
        if (auto* b = ComponentCast<Behaviour>(c); b && b->isActiveAndEnabled())
            receivers.emplace_back(*b);
        return true;
    });
    for (const Ref<Behaviour>& ref : receivers) {
        Behaviour* b = ref.Get();
        if (!b || !b->isActiveAndEnabled())
            continue;
        try {
            b->OnApplicationFocus(hasFocus);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

void World::ForEachComponent(bool includeInactive, FunctionRef<bool(Component&)> visit) {
    bool stopped = false;
    for (size_t i = 0; i < roots_.size() && !stopped; ++i) {
        roots_[i]->ForEachComponentInChildren(includeInactive, [&](Component& c) {
            // Carries the refusal out of the walk of one root; without it the outer loop would go
            // on to the next root.
            stopped = !visit(c);
            return !stopped;
        });
    }
}

// Builds the copy depth first, outside any world, and records each original with its copy in
// `scope`. If a component has no cloner_, the throw unwinds through the unique_ptrs and frees what
// was built so far.
std::unique_ptr<GameObject> World::CopyTree(const GameObject& original, CloneScope& scope) {
    auto copy = std::unique_ptr<GameObject>(new GameObject(original.name(), false));
    copy->layer = original.layer;
    copy->tag = original.tag;
    copy->activeSelf_ = original.activeSelf_;
    scope.Map(original, *copy);
    for (const auto& component : original.components_) {
        if (!component->cloner_) {
            // typeid of a plain reference: clang warns of side effects through the pointer
            const Component& uncopyable = *component;
            throw std::logic_error(Format("The component {0} of {1} cannot be copied",
                                          typeid(uncopyable).name(), original.name()));
        }
        std::unique_ptr<Component> duplicate = component->cloner_(*component);
        scope.Map(*component, *duplicate);
        duplicate->gameObject_ = copy.get();
        copy->components_.push_back(std::move(duplicate));
    }
    // Relies on the Transform being the first component of the original. Copies keep the component
    // order, and the static_cast does not check the type.
    copy->transform_ = static_cast<Transform*>(copy->components_.front().get());
    for (const auto& child : original.children_) {
        std::unique_ptr<GameObject> duplicate = CopyTree(*child, scope);
        duplicate->parent_ = copy.get();
        copy->children_.push_back(std::move(duplicate));
    }
    return copy;
}

}  // namespace engine
