/*
 * Holds the members that need GameObject's full definition, which the header only declares.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

}  // namespace engine
