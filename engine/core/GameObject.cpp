/*
 * Keeps the tree of game objects and runs component callbacks as objects are filled, switched on
 * or off, or moved. A parent owns its children, the world owns the roots, and each object owns its
 * components. SetActive and Reparent note whether the object was active in the hierarchy, make the
 * change, and let FollowActivation wake or put to sleep the subtree if that answer changed.
 * Without a world, attaching and switching run no callbacks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A callback that throws is reported and the engine carries on, as the game expects.
template <class Call>
void Guarded(Call call) {
    // Catches only what derives from std::exception; anything else thrown passes on to the caller.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}
}  // namespace

GameObject::GameObject(std::string name, bool withTransform) : name_(std::move(name)) {
    if (!withTransform)
        return;  // a copy brings its own
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    static_cast<Component&>(*transform).cloner_ = &CloneComponent<Transform>;
    static_cast<Component&>(*transform).kind_ = ComponentKinds::Of<Transform>();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of attachment, the Transform last.
    children_.clear();
    // Popped one by one because the standard does not fix the order in which clear destroys a
    // vector's elements.
    while (!components_.empty())
        components_.pop_back();
}

std::unique_ptr<GameObject> CreateTemplate(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_)
            return false;
    return true;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    child->parent_ = this;
    // A child made under a template gets a null world too, and so stays part of the template.
    child->world_ = world_;
    children_.push_back(std::move(child));
    return *children_.back();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // Stays valid if Awake attaches more components: the vector may move its pointers, but not the
    // component itself.
    Component& c = *component;
    components_.push_back(std::move(component));
    if (world_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&c))
            world_->Register(*behaviour);
        if (activeInHierarchy() && !destroying_) {
            World::CallbackScope scope(*world_);
            // Set before the call, so an Activate triggered from inside Awake does not run it
            // again.
            c.awoken_ = true;
            Guarded([&] { c.Awake(); });
            // Awake may have destroyed or disabled the component, or already had it enabled by
            // switching its object off and on.
            if (!c.destroyed_ && c.IsEnabledSelf() && !c.live_)
                EnableComponent(c);
        }
    }
    return c;
}

// Runs no callbacks itself. It has to come before Activate, since EnableComponent queues no Start
// while world_ is null.
void GameObject::EnterWorld(World& world) {
    world_ = &world;
    for (auto& c : components_)
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get()))
            world.Register(*behaviour);
    for (auto& child : children_)
        child->EnterWorld(world);
}

void GameObject::Activate() {
    // Callbacks may add components or children; those activate themselves, and the flags make
    // a second visit harmless.
    for (size_t i = 0; i < components_.size() && activeInHierarchy() && !destroying_; ++i) {
        Component& c = *components_[i];
        if (c.destroyed_)
            continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            Guarded([&] { c.Awake(); });
        }
        // Asked again because Awake may have switched this object or a parent off.
        if (!c.destroyed_ && c.IsEnabledSelf() && !c.live_ && activeInHierarchy())
            EnableComponent(c);
    }
    for (size_t i = 0; i < children_.size() && activeInHierarchy() && !destroying_; ++i)
        if (children_[i]->activeSelf_)
            children_[i]->Activate();
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_)
            continue;
        if (c.live_)
            DisableComponent(c);
        // Outside the live_ check, so the routines of a disabled behaviour stop as well.
        if (auto* behaviour = dynamic_cast<Behaviour*>(&c); behaviour && world_)
            world_->scheduler().StopAll(*behaviour);
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_)
            children_[i]->Deactivate();
}

void GameObject::EnableComponent(Component& c) {
    // Set before OnEnable, so isActiveAndEnabled is already true inside the callback.
    c.live_ = true;
    if (world_)
        ++world_->reshapes_;
    auto* behaviour = dynamic_cast<Behaviour*>(&c);
    if (behaviour && world_)
        world_->Sync(*behaviour);
    Guarded([&] { c.OnEnable(); });
    // Start is queued, not called here, and a behaviour that has already started is not queued
    // again when re-enabled.
    if (behaviour && !behaviour->started_ && world_ && !c.destroyed_)
        world_->QueueStart(*behaviour);
}

void GameObject::DisableComponent(Component& c) {
    c.live_ = false;
    if (world_)
        ++world_->reshapes_;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&c); behaviour && world_)
        world_->Sync(*behaviour);
    Guarded([&] { c.OnDisable(); });
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_)
        return;
    // Must be read before the flag changes. Under an inactive parent it is false before and after,
    // so no callback runs.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (world_)
        ++world_->reshapes_;
    FollowActivation(wasActive);
}

void GameObject::FollowActivation(bool wasActive) {
    if (!world_ || destroying_)
        return;
    World::CallbackScope scope(*world_);
    bool isActive = activeInHierarchy();
    if (isActive && !wasActive)
        Activate();
    else if (wasActive && !isActive)
        Deactivate();
}

void GameObject::Reparent(GameObject* newParent) {
    if (newParent == parent_)
        return;
    // Starts at newParent itself, so making an object its own parent is refused too.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this)
            throw std::invalid_argument("an object cannot become its own descendant");
    if (newParent && newParent->world_ != world_)
        throw std::invalid_argument("objects cannot move between a template and a scene");
    if (!parent_ && !world_)
        throw std::invalid_argument("a template's root cannot be given a parent");
    if (!newParent && !world_)
        throw std::invalid_argument("a template's object cannot leave its template");

    // Every refusal above throws before anything is changed, so a failed move leaves the tree as
    // it was.
    bool wasActive = activeInHierarchy();
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& o) { return o.get() == this; });
    // Ownership is taken out first; erasing the entry while it still held the object would destroy
    // it in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    auto& to = newParent ? newParent->children_ : world_->roots_;
    to.push_back(std::move(self));
    FollowActivation(wasActive);
}

int GameObject::SiblingIndex() const {
    if (!parent_ && !world_)
        return 0;
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !world_)
        return;
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    int from = SiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    // An index outside the list, negative included, means the last place.
    int to = index < 0 || index > last ? last : index;
    if (from == to)
        return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the final place, counted after removal: moving A in A B C D to 2 leaves B C D,
    // then gives B C A D.
    list.insert(list.begin() + to, std::move(self));
    if (world_)
        ++world_->reshapes_;
}

namespace {

// The walks' stacks, one per nesting level (a visit may walk again), kept from walk to walk so
// that a walk over a scene walked before allocates nothing. A deque: a new level leaves the
// outer ones where they are.
struct WalkStacks {
    std::deque<std::vector<const GameObject*>> levels;
    size_t depth = 0;
};
// One set per thread, so walks on different threads do not share a stack.
thread_local WalkStacks walkStacks;

}  // namespace

void GameObject::ForEachComponentInChildren(bool includeInactive,
                                            FunctionRef<bool(Component&)> visit) const {
    // A guard object, so the level is given back also when visit throws or ends the walk early.
    struct Level {
        WalkStacks& stacks = walkStacks;
        Level() { ++stacks.depth; }
        ~Level() { --stacks.depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
    } level;
    if (walkStacks.levels.size() < walkStacks.depth)
        walkStacks.levels.emplace_back();
    std::vector<const GameObject*>& stack = walkStacks.levels[walkStacks.depth - 1];
    // Also clears what a walk that ended early left behind, while keeping the capacity.
    stack.assign(1, this);
    // Depth first; children are listed only once their parent's components were visited.
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // Drops the whole subtree, as its children are never pushed; a walk that starts at an
        // inactive object visits nothing.
        if (!includeInactive && !o->activeInHierarchy())
            continue;
        // Iterates components_ directly, so visit must not attach to or remove from the object
        // being visited. Returning false ends the entire walk, not just this object.
        for (const auto& c : o->components_)
            if (!c->destroyed_ && !visit(*c))
                return;
        // Pushed in reverse, so the first child is popped first and its subtree is finished before
        // the second child's.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
}

}  // namespace engine
