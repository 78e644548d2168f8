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
    // The jar body's offset from the spout towards its handle side.
    static constexpr float kJarRadius = 0.32f;
    static constexpr float kJarHeight = 0.9f;

    static void Fill(ObjectFactory& factory, SceneAssets& assets);
};

}  // namespace content
