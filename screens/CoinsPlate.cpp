/*
 * Writes the profile's coin count into a label once on waking and again after each coins change,
 * until the object is destroyed.
 */
#include "screens/CoinsPlate.h"

#include "engine/core/Format.h"

void CoinsPlate::Awake() {
    _subscription = _userData.onChanged.Subscribe([this](UserData::Type type) {
        if (type == UserData::Type::Coins)
            ShowCoins();
    });
    ShowCoins();
}

void CoinsPlate::OnDestroy() {
    _subscription.Reset();
}

void CoinsPlate::ShowCoins() {
    if (engine::Text* label = coins.Get())
        label->text = engine::Format("{0}", _userData.Coins());
}
