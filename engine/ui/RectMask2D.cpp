/*
 * Sees to it in Awake that the mask's object has a RectTransform.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Awake() {
    RectTransform::Require(gameObject());
}

}  // namespace engine
