#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace content {

// The root of a window template. Templates are laid out on a root of the reference size; when
// the window opens under the canvas, this stretches the root over it through its rect
// transform, so every element keeps its offset from its anchor whatever the screen's shape.
// On phones taller than the reference the top band moves below the camera cut-out.
// It also writes "Screen <name> opened" to the log, so a run's log shows the screens in the
// order the player met them.
class ScreenRoot : public engine::Behaviour {
public:
    static constexpr engine::Vector2 kReferenceSize{720.0f, 1280.0f};
    // Canvas units kept clear at the top of a tall phone.
    static constexpr float kTallPhoneInset = 60.0f;

    ScreenRoot() = default;
    ScreenRoot(const ScreenRoot&) = default;

    std::string screen;
    // Where the top band's elements hang; optional.
    engine::Ref<engine::RectTransform> safeArea;

protected:
    void Awake() override;
};

}  // namespace content
