#pragma once

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// What the canvas walk (CanvasWalk, for drawing and raycasts) needs of one element, found in
// one look at its components: the walk meets every element of every canvas.
struct UIElement {
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
    bool masks = false;         // an enabled RectMask2D clips the children to this rect
    bool groupsAllow = true;    // the enabled canvas groups here let raycasts through...
    bool ignoresAbove = false;  // ...whatever the groups above decided
    bool hasGroup = false;      // an enabled canvas group is here
    bool hasGraphic = false;

    static UIElement Read(const GameObject& object);
    // A nested canvas switched off hides the element and everything under it.
    bool Hidden(bool isRoot) const;
};

}  // namespace engine
