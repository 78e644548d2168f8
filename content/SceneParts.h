#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

// Small helpers for the objects the kitchen is assembled from.
class SceneParts {
public:
    SceneParts() = delete;

    static std::shared_ptr<engine::Material> Colored(engine::Color color);
    // An empty child placed in its parent.
    static engine::GameObject& Child(engine::GameObject& parent, std::string name,
                                     engine::Vector3 localPosition = {},
                                     engine::Vector3 localEulerAngles = {});
    // Flats face the camera, which looks 55 degrees down.
    static constexpr engine::Vector3 kFacing{55, 0, 0};

    // A child that draws `mesh` in `color`.
    static engine::GameObject& Visual(engine::GameObject& parent, std::string name,
                                      std::shared_ptr<engine::Mesh> mesh, engine::Color color,
                                      engine::Vector3 localPosition = {},
                                      engine::Vector3 localEulerAngles = {});
    // A child that draws `mesh` with the registry's sprite `spriteKey` repeating over it, or in
    // `fallback` without that sprite.
    static engine::GameObject& Textured(engine::GameObject& parent, std::string name,
                                        std::shared_ptr<engine::Mesh> mesh,
                                        std::string_view spriteKey, engine::Color fallback,
                                        engine::Vector3 localPosition = {},
                                        engine::Vector3 localEulerAngles = {});
    // A stage flat facing the camera: the registry's sprite `spriteKey` on an upright
    // rectangle `height` tall, as wide as the sprite's shape, centred on `localPosition`.
    static engine::GameObject& Flat(engine::GameObject& parent, std::string name,
                                    std::string_view spriteKey, float height,
                                    engine::Vector3 localPosition = {});
};

}  // namespace content
