#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SmallObjectPool.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a game object. A component is copied with its copy constructor when its
// object is instantiated, so the copy starts with the editor-set values of the original;
// identity, subscriptions and routines are never copied.
class Component : public Object {
public:
    ~Component() override;

    static void* operator new(std::size_t size) { return SmallObjectPool::Allocate(size); }
    static void operator delete(void* pointer, std::size_t size) noexcept {
        SmallObjectPool::Free(pointer, size);
    }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Whether this component's own switch is on (behaviours can be disabled; others cannot).
    virtual bool IsEnabledSelf() const { return true; }
    // Awake has run and OnEnable is in effect.
    bool isActiveAndEnabled() const { return live_; }
    bool isAwoken() const { return awoken_; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}

    // Creation: once, when the object is first active in a scene.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Only for components whose Awake has run.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend std::unique_ptr<Component> CloneComponent(const Component&);
    template <class T>
    friend T* ComponentCast(Component& c);

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;  // the owner; set on attach, never dangles
    Cloner cloner_ = nullptr;
    bool awoken_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    uint16_t kind_ = 0;  // ComponentKinds: which concrete class this is, when known
};

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& original) {
    auto copy = std::make_unique<T>(static_cast<const T&>(original));
    copy->cloner_ = original.cloner_;
    copy->kind_ = original.kind_;
    return copy;
}

}  // namespace engine
