#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A node of a scene or of a template. It owns its components (the Transform first) and its
// children. An object that belongs to a world's scene is live: its components get callbacks. A
// template is a hierarchy made with CreateTemplate; it never runs and is only copied.
class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Transform& transform() const { return *transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its ancestors.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    bool IsLive() const { return world_ != nullptr; }
    World* world() const { return world_; }

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject& child(size_t index) const { return *children_.at(index); }
    // Creates an empty child; it is live when this object is.
    GameObject& CreateChild(std::string name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds a component and lets `configure` set its fields before its creation callbacks run,
    // as a scene file would.
    template <class T, class Configure>
    T& AddComponentWith(Configure&& configure);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    // Searches this object and its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Calls `visit` with each component not destroyed, in attachment order, without building a
    // list as GetComponents does.
    template <class Visit>
    void ForEachComponent(Visit&& visit) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                visit(*c);
    }

    size_t componentCount() const { return components_.size(); }
    Component& component(size_t index) const { return *components_.at(index); }

    int layer = 0;
    std::string tag = "Untagged";

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    friend std::unique_ptr<GameObject> CreateTemplate(std::string name);

    explicit GameObject(std::string name, bool withTransform = true);

    Component& Attach(std::unique_ptr<Component> component);
    void Reparent(GameObject* newParent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void ForEachComponentInChildren(bool includeInactive,
                                    FunctionRef<bool(Component&)> visit) const;

    // Lifecycle, driven by the world.
    void EnterWorld(World& world);
    void Activate();    // runs Awake and OnEnable down the tree where the tree is active
    void Deactivate();  // runs OnDisable down the tree
    // Runs whichever of the two the change from `wasActive` calls for.
    void FollowActivation(bool wasActive);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);

    std::string name_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    Transform* transform_ = nullptr;  // components_[0]
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
};

// Makes an empty template root: a hierarchy outside any scene that only Instantiate reads.
std::unique_ptr<GameObject> CreateTemplate(std::string name);

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components attach to game objects");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (std::is_copy_constructible_v<T>)
        static_cast<Component&>(ref).cloner_ = &CloneComponent<T>;
    static_cast<Component&>(ref).kind_ = ComponentKinds::Of<T>();
    Attach(std::move(component));
    return ref;
}

template <class T, class Configure>
T& GameObject::AddComponentWith(Configure&& configure) {
    static_assert(std::is_base_of_v<Component, T>, "only components attach to game objects");
    auto component = std::make_unique<T>();
    T& ref = *component;
    if constexpr (std::is_copy_constructible_v<T>)
        static_cast<Component&>(ref).cloner_ = &CloneComponent<T>;
    static_cast<Component&>(ref).kind_ = ComponentKinds::Of<T>();
    configure(ref);
    Attach(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    // Components destroyed inside a callback stay listed until it returns; they are gone.
    for (const auto& c : components_)
        if (T* found = ComponentCast<T>(*c); found && !c->destroyed_)
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* found = ComponentCast<T>(*c); found && !c->destroyed_)
            out.push_back(found);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* found = o->GetComponent<T>())
            return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    ForEachComponentInChildren(includeInactive, [&](Component& c) {
        result = ComponentCast<T>(c);
        return result == nullptr;
    });
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren(includeInactive, [&](Component& c) {
        if (T* found = ComponentCast<T>(c))
            out.push_back(found);
        return true;
    });
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
