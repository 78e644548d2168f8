#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

// How a renderer draws its mesh: a shader by name with its main colour and main texture.
// Materials are shared assets held by std::shared_ptr; a copy shares the texture.
class Material {
public:
    static constexpr const char* kDefaultShader = "Default";

    Material() = default;
    // The shader name must not be empty.
    explicit Material(std::string shader);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    // The shader decides how colour and texture combine; opaque white leaves the texture as is.
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;
    std::string shader = kDefaultShader;
};

}  // namespace engine
