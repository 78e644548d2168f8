#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "profile/UserData.h"

// A coins counter for any screen: shows the profile's coins and follows their changes.
class CoinsPlate : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Text> coins;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCoins();

    UserData& _userData = UserData::Instance();
    engine::Subscription _subscription;
};
