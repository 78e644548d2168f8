#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "profile/UserData.h"

// Shows the selected pan as its object's only child and follows the selection.
class Pan : public engine::Behaviour {
public:
    Pan() = default;
    Pan(const Pan&) = default;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUserDataChanged(UserData::Type type);
    void Build();

    UserData& _userData = UserData::Instance();
    engine::Subscription _subscription;
};
