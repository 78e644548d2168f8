#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <type_traits>
#include <vector>

#include "base/pool/PoolObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace BaseModule::Pool {

// Keeps inactive copies of templates ready so objects that come and go often are reused
// instead of rebuilt. One pool lives for the whole run; a later one destroys itself.
class ObjectsPool : public engine::Behaviour {
public:
    struct Pool {
        int32_t id = 0;
        // The template the pool copies (a template root, or any object to copy).
        engine::Ref<engine::GameObject> template_;
        // How many copies are made up front.
        int32_t size = 0;
    };

    ObjectsPool() = default;
    // A copy starts from the editor-set list only; its own creation builds its pools.
    ObjectsPool(const ObjectsPool& other);

    static ObjectsPool* Instance() { return _instance.Get(); }

    // Editor-set; ids are unique.
    std::vector<Pool> Pools;

    // Takes a copy out of the pool, places it (world position, Euler angles in degrees) and
    // activates it. Empty for an unknown id.
    engine::Ref<engine::GameObject> SpawnObject(int32_t objectId, engine::Vector3 position,
                                                engine::Vector3 rotation);
    // As above, but activates before placing, so the copy's OnEnable still sees where it was
    // last. Empty when the copy has no T; that copy stays in the pool.
    template <class T>
    engine::Ref<T> SpawnObject(int32_t objectId, engine::Vector3 position,
                               engine::Vector3 rotation);
    // Gives a handed-out copy back; anything else is refused with a warning.
    void ReturnToPool(const engine::Ref<engine::GameObject>& go);

    // How many copies of the pool wait to be handed out (0 for an unknown id).
    size_t AvailableCount(int32_t objectId) const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> GrowPool(int32_t objectId);
    // The next live copy of the pool, out of its queue; grows the pool when it has none.
    engine::Ref<engine::GameObject> Take(int32_t objectId);
    // Puts a copy that was taken but not handed out back at the head of its queue.
    void Restore(int32_t objectId, const engine::Ref<engine::GameObject>& copy);
    engine::Transform* Container(int32_t objectId) const;
    static void Place(engine::GameObject& copy, engine::Vector3 position, engine::Vector3 rotation);
    static void MarkHandedOut(engine::GameObject& copy);

    std::map<int32_t, std::deque<engine::Ref<engine::GameObject>>> _poolsDictionary;
    std::map<int32_t, engine::Ref<engine::Transform>> _objectContainers;
    static inline engine::Ref<ObjectsPool> _instance;
};

template <class T>
engine::Ref<T> ObjectsPool::SpawnObject(int32_t objectId, engine::Vector3 position,
                                        engine::Vector3 rotation) {
    static_assert(std::is_base_of_v<engine::Component, T>, "spawned copies answer components");
    engine::Ref<engine::GameObject> copy = Take(objectId);
    if (!copy)
        return {};
    engine::Ref<T> component(copy->GetComponent<T>());
    if (!component) {
        Restore(objectId, copy);
        return {};
    }
    copy->SetActive(true);
    // Its OnEnable may have destroyed it.
    if (!copy)
        return {};
    Place(*copy, position, rotation);
    MarkHandedOut(*copy);
    return component;
}

}  // namespace BaseModule::Pool
