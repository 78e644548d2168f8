/*
 * Copies the template listed for a type and makes the factory reachable through one static
 * reference. Awake stores the factory there, replacing an earlier one, so callers have to expect
 * null until then. The three Create methods share one search and differ only in the list and the
 * member that holds the template.
 */
#include "game/ObjectFactory.h"

#include "engine/core/Objects.h"

namespace {

engine::Ref<ObjectFactory>& RegisteredFactory() {
    static engine::Ref<ObjectFactory> instance;
    return instance;
}

template <class Entry, class Type, class Member>
engine::GameObject* CreateFirst(const std::vector<Entry>& entries, Type type, Member member,
                                engine::Transform& parent) {
    for (const Entry& entry : entries) {
        if (entry.type != type)
            continue;
        // The first entry of the type decides: if its template is empty the result is nullptr, and
        // later entries of that type are not tried.
        const engine::GameObject* original = (entry.*member).Get();
        return original ? &engine::Instantiate(*original, &parent) : nullptr;
    }
    return nullptr;
}

}  // namespace

ObjectFactory* ObjectFactory::Instance() {
    return RegisteredFactory().Get();
}

void ObjectFactory::Awake() {
    RegisteredFactory() = engine::Ref<ObjectFactory>(*this);
}

engine::GameObject* ObjectFactory::CreateJar(JarType type, engine::Transform& parent) const {
    return CreateFirst(jars, type, &JarObject::jar, parent);
}

engine::GameObject* ObjectFactory::CreatePlate(PlateType type, engine::Transform& parent) const {
    return CreateFirst(plates, type, &PlateObject::plate, parent);
}

engine::GameObject* ObjectFactory::CreatePan(PanType type, engine::Transform& parent) const {
    return CreateFirst(pans, type, &PanObject::pan, parent);
}
