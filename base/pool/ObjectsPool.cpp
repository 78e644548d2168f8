#include "base/pool/ObjectsPool.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace BaseModule::Pool {

ObjectsPool::ObjectsPool(const ObjectsPool& other) : Behaviour(other), Pools(other.Pools) {}

void ObjectsPool::Awake() {
    if (_instance && _instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = *this;
    engine::DontDestroyOnLoad(gameObject());

    // By index and by value: a copy's Awake may touch the list while we grow.
    for (size_t i = 0; i < Pools.size(); ++i) {
        const int32_t id = Pools[i].id;
        const int32_t size = Pools[i].size;
        if (!_poolsDictionary.try_emplace(id).second) {
            // Only the first entry with an id is ever grown from; skip the repeat, keep the rest.
            engine::Log::Error(engine::Format("Pool with type {0} is configured twice", id));
            continue;
        }
        engine::GameObject& container = gameObject().CreateChild(engine::Format("{0} pool", id));
        _objectContainers[id] = container.transform();
        for (int32_t n = 0; n < size; ++n)
            GrowPool(id);
    }
}

engine::Ref<engine::GameObject> ObjectsPool::GrowPool(int32_t objectId) {
    auto queue = _poolsDictionary.find(objectId);
    auto entry = std::find_if(Pools.begin(), Pools.end(),
                              [&](const Pool& pool) { return pool.id == objectId; });
    if (queue == _poolsDictionary.end() || entry == Pools.end()) {
        engine::Log::Error(
            engine::Format("Problem with grow pool. Pool with type {0} not inited", objectId));
        return {};
    }
    engine::Ref<engine::GameObject> original = entry->template_;
    if (!original) {
        engine::Log::Error(
            engine::Format("Problem with grow pool. Pool with type {0} has no template", objectId));
        return {};
    }

    engine::Ref<engine::GameObject> copy(engine::Instantiate(*original, &transform()));
    if (copy)
        copy->SetActive(false);
    // Its own Awake or OnDisable may have destroyed it.
    if (!copy)
        return {};
    // A template cut from a handed-out copy already carries a mark; a second one would hide
    // behind the stale first.
    PoolObject* mark = copy->GetComponent<PoolObject>();
    if (!mark)
        mark = &copy->AddComponent<PoolObject>();
    mark->poolId = objectId;
    mark->inPool = true;
    copy->transform().SetParent(Container(objectId), true);
    queue->second.push_back(copy);
    return copy;
}

engine::Ref<engine::GameObject> ObjectsPool::Take(int32_t objectId) {
    auto found = _poolsDictionary.find(objectId);
    if (found == _poolsDictionary.end()) {
        engine::Log::Error(
            engine::Format("Problem with spawn object. Pool with type {0} not inited", objectId));
        return {};
    }
    auto& queue = found->second;
    // Copies destroyed while pooled are dropped; the caller still gets a live one.
    while (!queue.empty()) {
        engine::Ref<engine::GameObject> copy = queue.front();
        queue.pop_front();
        if (copy)
            return copy;
    }
    if (!GrowPool(objectId) || queue.empty())
        return {};
    engine::Ref<engine::GameObject> copy = queue.front();
    queue.pop_front();
    return copy;
}

void ObjectsPool::Restore(int32_t objectId, const engine::Ref<engine::GameObject>& copy) {
    auto found = _poolsDictionary.find(objectId);
    if (found != _poolsDictionary.end())
        found->second.push_front(copy);
}

engine::Ref<engine::GameObject> ObjectsPool::SpawnObject(int32_t objectId, engine::Vector3 position,
                                                         engine::Vector3 rotation) {
    engine::Ref<engine::GameObject> copy = Take(objectId);
    if (!copy)
        return {};
    Place(*copy, position, rotation);
    copy->SetActive(true);
    // Its OnEnable may have destroyed it.
    if (!copy)
        return {};
    MarkHandedOut(*copy);
    return copy;
}

void ObjectsPool::ReturnToPool(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* object = go.Get();
    if (!object)
        return;
    PoolObject* mark = object->GetComponent<PoolObject>();
    auto queue = mark ? _poolsDictionary.find(mark->poolId) : _poolsDictionary.end();
    if (!mark || mark->inPool || queue == _poolsDictionary.end()) {
        engine::Log::Warning("Can`t return non PoolObject to pool");
        return;
    }
    // Marked before it is switched off: its OnDisable may hand it back again, and that must
    // not queue it twice.
    mark->inPool = true;
    queue->second.push_back(go);
    object->transform().SetParent(Container(mark->poolId), true);
    object->SetActive(false);
}

size_t ObjectsPool::AvailableCount(int32_t objectId) const {
    auto found = _poolsDictionary.find(objectId);
    if (found == _poolsDictionary.end())
        return 0;
    return static_cast<size_t>(
        std::count_if(found->second.begin(), found->second.end(),
                      [](const engine::Ref<engine::GameObject>& copy) { return !copy.IsEmpty(); }));
}

engine::Transform* ObjectsPool::Container(int32_t objectId) const {
    auto found = _objectContainers.find(objectId);
    if (found != _objectContainers.end() && found->second)
        return found->second.Get();
    // Someone destroyed the container; keep the copies under the pool rather than loose.
    return &transform();
}

void ObjectsPool::Place(engine::GameObject& copy, engine::Vector3 position,
                        engine::Vector3 rotation) {
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(engine::Quaternion::Euler(rotation));
}

void ObjectsPool::MarkHandedOut(engine::GameObject& copy) {
    if (PoolObject* mark = copy.GetComponent<PoolObject>())
        mark->inPool = false;
}

}  // namespace BaseModule::Pool
