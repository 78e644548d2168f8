/*
 * Ties a store item to one jar type: Bind receives the type's number and sprite key pattern, while
 * lock state and selection go through the profile.
 */
#include "screens/JarItem.h"

#include <algorithm>

#include "screens/JarsContainer.h"

void JarItem::Awake() {
    StoreItem::Awake();
    _jarsContainer = GetComponentInParent<JarsContainer>();
}

void JarItem::Initialize(JarType jarType) {
    Bind(static_cast<int>(jarType), "Jars-jar {0}");
}

// Asks the profile on each call, so an unlock shows at once.
bool JarItem::IsLocked() const {
    const std::vector<JarType> unlocked = _userData.UnlockedJars();
    return std::find(unlocked.begin(), unlocked.end(), Type()) == unlocked.end();
}

void JarItem::WriteSelection() {
    _userData.SetJar(Type());
}

void JarItem::NotifyContainer() {
    if (JarsContainer* container = _jarsContainer.Get())
        container->OnJarsItemClicked(*this);
}
