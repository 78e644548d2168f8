#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// The engine's free functions for scene objects, acting on the current world.
namespace engine {

// At the end of the current frame.
inline void Destroy(GameObject& object) {
    World::Current().Destroy(object);
}
inline void Destroy(Component& component) {
    World::Current().Destroy(component);
}
// At once.
inline void DestroyImmediate(GameObject& object) {
    World::Current().DestroyImmediate(object);
}
inline void DestroyImmediate(Component& component) {
    World::Current().DestroyImmediate(component);
}
inline void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}

inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}

// Copies the component's object (with its children) and returns the copy's counterpart.
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr) {
    const GameObject& original = component.gameObject();
    size_t index = 0;
    while (&original.component(index) != &component)
        ++index;
    GameObject& copy = Instantiate(original, parent);
    return static_cast<T&>(copy.component(index));
}

// The first component of type T on an active object, depth first over the top-level objects.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* result = nullptr;
    World::Current().ForEachComponent(includeInactive, [&](Component& c) {
        result = ComponentCast<T>(c);
        return result == nullptr;
    });
    return result;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Current().ForEachComponent(includeInactive, [&](Component& c) {
        if (T* found = ComponentCast<T>(c))
            out.push_back(found);
        return true;
    });
    return out;
}

}  // namespace engine
