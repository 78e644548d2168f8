/*
 * Fills the jar page with one item per jar type, flagging the profile's current jar, and takes
 * price and unlocking from the store settings and the profile.
 */
#include "screens/JarsContainer.h"

#include "engine/core/Format.h"
#include "engine/core/Objects.h"

void JarsContainer::BuildItems() {
    const JarItem* itemTemplate = jarItemTemplate.Get();
    if (!itemTemplate)
        return;
    for (JarType type : AllJarTypes()) {
        auto& item = engine::Instantiate(*itemTemplate, jarContainer.Get());
        item.Initialize(type);
        AddItem(item, type == _userData.Jar());
    }
}

// Must follow the same pattern as JarItem::Initialize; number 2 gives "Jars-jar 2".
std::string JarsContainer::SelectedSpriteKey() const {
    return engine::Format("Jars-jar {0}", static_cast<int>(_userData.Jar()));
}

int JarsContainer::Price() const {
    // Without a config, the default written in StoreConfig applies.
    return storeConfig ? storeConfig->unlockJarCost : StoreConfig{}.unlockJarCost;
}

void JarsContainer::Unlock(int value) {
    _userData.UnlockJar(static_cast<JarType>(value));
}

void JarsContainer::OnJarsItemClicked(JarItem& jarItem) {
    MoveSelectionTo(jarItem);
}
