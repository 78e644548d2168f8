#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips the UI elements below it to its object's rectangle: outside it they neither draw nor
// take pointer hits. A scroll area's viewport carries one so that scrolled-away content
// cannot be pressed.
class RectMask2D : public Behaviour {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;

protected:
    void Awake() override;
};

}  // namespace engine
