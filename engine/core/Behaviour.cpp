/*
 * Connects a behaviour to its world: the per-frame lists through listIndex_, and the scheduler
 * that runs its routines. Both exist only while the owner has a world, so each method checks for
 * one or for a live owner first.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    // Normally the world has let go already (destruction goes through it); this covers a
    // behaviour that dies with its owner some other way.
    if (World* world = gameObject().world(); world && Registered()) {
        world->scheduler().StopAll(*this);
        world->Unregister(*this);
    }
}

void Behaviour::DropCallback(Callback callback) {
    if (World* world = gameObject().world())
        world->Drop(*this, callback);
}

bool Behaviour::Registered() const {
    // An index of -1 means the behaviour is not in that list; a place in any one list is enough.
    for (int32_t index : listIndex_)
        if (index >= 0)
            return true;
    return false;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    GameObject& owner = gameObject();
    // On an object that is not live and active, or before Awake, only the flag changes and no
    // callback runs.
    if (!owner.IsLive() || !isAwoken() || !owner.activeInHierarchy())
        return;
    World::CallbackScope scope(*owner.world());
    if (enabled)
        owner.EnableComponent(*this);
    else if (isActiveAndEnabled())
        owner.DisableComponent(*this);
}

// Only the object must be active; the behaviour's own enabled flag is not checked. A refused
// routine is logged and dropped, not kept for later.
void Behaviour::StartCoroutine(Routine routine) {
    GameObject& owner = gameObject();
    if (!owner.IsLive() || !owner.activeInHierarchy()) {
        Log::Error(
            Format("Coroutine couldn't be started because the game object '{0}' is "
                   "inactive!",
                   owner.name()));
        return;
    }
    owner.world()->scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopAllCoroutines() {
    if (World* world = gameObject().world())
        world->scheduler().StopAll(*this);
}

}  // namespace engine
