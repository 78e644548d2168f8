/*
 * Looks up the hit collider through its Ref on each call, giving nullptr when the Ref yields no
 * collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* hit = collider.Get();
    return hit ? &hit->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* hit = collider.Get();
    return hit ? hit->attachedRigidbody() : nullptr;
}

}  // namespace engine
