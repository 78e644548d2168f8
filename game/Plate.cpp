/*
 * Rebuilds the plate's visual object at start and whenever the selected plate changes, ignoring
 * other kinds of user data.
 */
#include "game/Plate.h"

#include "base/extensions/Extensions.h"
#include "game/ObjectFactory.h"

void Plate::Awake() {
    _subscription =
        _userData.onChanged.Subscribe([this](UserData::Type type) { OnUserDataChanged(type); });
    Build();
}

void Plate::OnDestroy() {
    _subscription.Reset();
}

void Plate::OnUserDataChanged(UserData::Type type) {
    if (type == UserData::Type::Plate)
        Build();
}

void Plate::Build() {
    engine::Transform* container = plateContainer.Get();
    if (!container)
        return;
    // Emptied first so the new plate replaces the old one; without a factory the container stays
    // empty.
    BaseModule::Extensions::Extensions::Clear(*container);
    if (ObjectFactory* factory = ObjectFactory::Instance())
        factory->CreatePlate(_userData.Plate(), *container);
}
