/*
 * Shows the player's pan by replacing this object's children with a copy of its template, in Awake
 * and whenever the user data reports another pan.
 */
#include "game/Pan.h"

#include "base/extensions/Extensions.h"
#include "game/ObjectFactory.h"

void Pan::Awake() {
    _subscription =
        _userData.onChanged.Subscribe([this](UserData::Type type) { OnUserDataChanged(type); });
    Build();
}

void Pan::OnDestroy() {
    _subscription.Reset();
}

void Pan::OnUserDataChanged(UserData::Type type) {
    if (type == UserData::Type::Pan)
        Build();
}

void Pan::Build() {
    // The old pan goes even when no factory is registered.
    BaseModule::Extensions::Extensions::Clear(transform());
    if (ObjectFactory* factory = ObjectFactory::Instance())
        factory->CreatePan(_userData.Pan(), transform());
}
