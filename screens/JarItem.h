/*
 * Adapts the number-based store item to jars: Type casts the number back, and the overrides supply
 * the jar's own change kind and profile access.
 */
#pragma once

#include "engine/core/Ref.h"
#include "profile/JarType.h"
#include "screens/StoreItem.h"

class JarsContainer;

// One jar of the store's jar page.
class JarItem : public StoreItem {
public:
    JarItem() = default;
    JarItem(const JarItem&) = default;

    void Initialize(JarType jarType);
    JarType Type() const { return static_cast<JarType>(Value()); }
    bool IsLocked() const override;

protected:
    void Awake() override;

    UserData::Type UnlockChange() const override { return UserData::Type::UnlockJar; }
    void WriteSelection() override;
    void NotifyContainer() override;

private:
    // Looked up among the parents in Awake; without it clicks go nowhere.
    engine::Ref<JarsContainer> _jarsContainer;
};
