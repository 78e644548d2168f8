/*
 * Supplies the jar-specific parts of an unlockable store page: items, price, sprite key and
 * profile access. A clicked JarItem reports to OnJarsItemClicked, which moves the selection.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "screens/JarItem.h"
#include "screens/UnlockableContainer.h"

// The store's jar page: jars are selected here and unlocked for coins.
class JarsContainer : public UnlockableContainer {
public:
    JarsContainer() = default;
    JarsContainer(const JarsContainer&) = default;

    // Editor-set.
    engine::Ref<engine::Transform> jarContainer;
    engine::Ref<JarItem> jarItemTemplate;

    void OnJarsItemClicked(JarItem& jarItem);

protected:
    void BuildItems() override;
    UserData::Type SelectionChange() const override { return UserData::Type::Jar; }
    std::string SelectedSpriteKey() const override;
    int Price() const override;
    bool HasLockedItem() const override { return _userData.HasLockedJars(); }
    // Takes the jar type as a number; the profile also selects the jar it unlocks.
    void Unlock(int value) override;
};
