#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "profile/UserData.h"

// Shows the selected plate inside plateContainer and follows the selection.
class Plate : public engine::Behaviour {
public:
    Plate() = default;
    Plate(const Plate&) = default;

    // Editor-set: the parent of the plate's visual object.
    engine::Ref<engine::Transform> plateContainer;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUserDataChanged(UserData::Type type);
    void Build();

    UserData& _userData = UserData::Instance();
    engine::Subscription _subscription;
};
