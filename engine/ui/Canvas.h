#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;
class World;

// A screen-space overlay canvas: the root of a tree of UI elements drawn over the scene. A root
// canvas (one with no canvas above it) lays its object's rectangle over the whole screen,
// scaled by the CanvasScaler on the same object if any: world space below it is screen pixels
// and its own size is the screen divided by the scale factor. It follows the screen size every
// frame and whenever its scaler changes. A canvas below another canvas draws as part of it.
class Canvas : public Behaviour {
public:
    // Sprite pixels that make one UI unit at native size.
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    Canvas() = default;
    Canvas(const Canvas&) = default;

    // Root canvases draw in ascending order, later ones over earlier ones; on equal values
    // scene order decides.
    int sortingOrder = 0;

    bool isRootCanvas() const;
    // The root canvas this one draws in; itself for a root canvas.
    Canvas& rootCanvas();
    // Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    RectTransform& rectTransform() const;

    // Brings the rectangle up to date with the screen and the scaler; cheap when nothing
    // changed.
    void RefreshLayout();

    // The enabled root canvases of `world`, bottom first.
    static std::vector<Canvas*> RootCanvases(World& world);
    // The same into `out`, which keeps its storage from frame to frame.
    static void RootCanvases(World& world, std::vector<Canvas*>& out);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
