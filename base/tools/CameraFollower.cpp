/*
 * Stores target minus follower as an offset and subtracts it from the target's position in each
 * LateUpdate.
 */
#include "base/tools/CameraFollower.h"

namespace BaseModule::Tools::Camera {

using engine::Vector3;

// `_offset` is left out: Awake works it out from the copy's own place.
CameraFollower::CameraFollower(const CameraFollower& other)
    : engine::Behaviour(other),
      followTarget(other.followTarget),
      freezeX(other.freezeX),
      freezeY(other.freezeY),
      freezeZ(other.freezeZ),
      follow(other.follow) {}

void CameraFollower::SetFollowTarget(engine::Ref<engine::Transform> target) {
    // With the target at x 5 and the follower at x 2 this is 3; a target at 9 then puts the
    // follower at 6.
    if (engine::Transform* t = target.Get())
        _offset = t->position() - transform().position();
    followTarget = std::move(target);
}

void CameraFollower::Awake() {
    SetFollowTarget(followTarget);
}

void CameraFollower::LateUpdate() {
    engine::Transform* target = followTarget.Get();
    if (!target || !follow)
        return;
    const Vector3 current = transform().position();
    Vector3 wanted = target->position() - _offset;
    if (freezeX)
        wanted.x = current.x;
    if (freezeY)
        wanted.y = current.y;
    if (freezeZ)
        wanted.z = current.z;
    transform().SetPosition(wanted);
}

}  // namespace BaseModule::Tools::Camera
