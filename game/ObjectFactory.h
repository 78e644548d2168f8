#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "profile/JarType.h"
#include "profile/PanType.h"
#include "profile/PlateType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The scene-wide registry that makes the visual object of a jar, plate or pan from its type.
class ObjectFactory : public engine::Behaviour {
public:
    struct JarObject {
        JarType type = JarType::Jar1;
        engine::Ref<engine::GameObject> jar;
    };
    struct PlateObject {
        PlateType type = PlateType::Plate1;
        engine::Ref<engine::GameObject> plate;
    };
    struct PanObject {
        PanType type = PanType::Pan1;
        engine::Ref<engine::GameObject> pan;
    };

    ObjectFactory() = default;
    ObjectFactory(const ObjectFactory&) = default;

    // Editor-set; unordered, the first entry of a type wins.
    std::vector<JarObject> jars;
    std::vector<PlateObject> plates;
    std::vector<PanObject> pans;

    // The factory created last while it lives; nullptr otherwise.
    static ObjectFactory* Instance();

    // A copy of the type's template under `parent`; nullptr when the type has no template.
    engine::GameObject* CreateJar(JarType type, engine::Transform& parent) const;
    engine::GameObject* CreatePlate(PlateType type, engine::Transform& parent) const;
    engine::GameObject* CreatePan(PanType type, engine::Transform& parent) const;

protected:
    void Awake() override;
};
