#pragma once

#include "content/SceneAssets.h"
#include "game/ObjectFactory.h"

namespace content {

// The looks of every jar, plate and pan, registered with the object factory. Jars hang from
// their spout, which is the jar's origin; plates and pans lie on the origin.
class EquipmentTemplates {
public:
    EquipmentTemplates() = delete;

    static constexpr float kPanRadius = 1.5f;
    static constexpr float kPlateRadius = 1.72f;
    static constexpr int kJarCount = 9;
    // The height of a jar's picture in the kitchen.
    static constexpr float kJarHeight = 1.0f;

    static void Fill(ObjectFactory& factory, SceneAssets& assets);
};

}  // namespace content
