#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace BaseModule::Tools::Camera {

// Keeps its object at a fixed offset from a target, taken when the target is set, optionally
// holding single axes at the follower's own coordinate. The placement runs after every frame's
// updates, so it sees where the target ended up in that frame.
class CameraFollower : public engine::Behaviour {
public:
    CameraFollower() = default;
    CameraFollower(const CameraFollower& other);

    // Editor-set.
    engine::Ref<engine::Transform> followTarget;
    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;
    bool follow = true;

    const engine::Ref<engine::Transform>& FollowTarget() const { return followTarget; }
    // A present target fixes the offset from the follower's current place: target position
    // minus follower position. An empty target stops the following and keeps the offset.
    void SetFollowTarget(engine::Ref<engine::Transform> target);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector3 _offset;
};

}  // namespace BaseModule::Tools::Camera
