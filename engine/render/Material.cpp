/*
 * Stores a shader name and throws when it is empty, testing the member because the parameter has
 * been moved from.
 */
#include "engine/render/Material.h"

#include <stdexcept>

namespace engine {

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {
    if (shader.empty())
        throw std::invalid_argument("A material needs a shader name");
}

}  // namespace engine
