#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;

// One walk over a world's root canvases that the drawing and the raycasts share: every active,
// enabled graphic in drawing order (root canvases lowest sorting order first, each in scene
// order, parents under their children, earlier siblings under later ones) with its matrix,
// rectangle, the clip and masks above it and whether canvas groups let raycasts reach it.
//
// The list is kept until the scene's shape changes (World::shapeStamp), the screen moves a
// root canvas, or a canvas's sortingOrder or a canvas group's raycast flags change, so a frame
// walks its canvases once however often it is drawn and queried. What a graphic draws, its
// raycastTarget and IsRaycastLocationValid are read when asked.
class CanvasWalk final : public WorldService {
public:
    explicit CanvasWalk(World& world) : world_(world) {}

    struct Entry {
        Ref<Graphic> graphic;
        Matrix4x4 matrix;  // the element's space to screen pixels
        Rect area;         // the element's rectangle in its own space
        bool hasRect = false;
        // The screen box the RectMask2Ds above leave (none without masks); nothing is drawn
        // when it is empty, though raycasts still test the masks themselves.
        std::optional<Rect> clip;
        bool visible = true;
        bool raycastsAllowed = true;  // by the canvas groups above
        int mask = -1;                // the innermost RectMask2D at or above, or -1
        int sortingOrder = 0;         // of its root canvas
        int depth = 0;                // its place in its root canvas's drawing order
        float canvasScale = 0.0f;     // screen pixels per unit of its root canvas
    };

    // The world's walk, brought up to date.
    static CanvasWalk& Of(World& world);
    // Walks the canvases again unless the list is still what a walk would give.
    void Update();

    const std::vector<Entry>& entries() const { return entries_; }
    // How many times the canvases were walked.
    uint64_t walks() const { return walks_; }

    // The screen box around a rectangle of an element's own space.
    static Rect ScreenBox(const Matrix4x4& matrix, const Rect& local);
    // How many screen pixels a unit upwards of an element's space is.
    static float UpScale(const Matrix4x4& matrix);

    // The raycast targets under a screen point, topmost first, into `out`.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // The topmost one; invalid when there is none.
    RaycastResult Raycast(Vector2 screenPoint);

private:
    struct Mask {
        Matrix4x4 matrix;
        Rect area;
        bool hasRect = false;
        int parent = -1;  // the mask around this one
    };
    struct Root {
        Ref<Canvas> canvas;
        int sortingOrder = 0;
        bool raycastsAllowed = true;  // by the canvas groups above the canvas
        size_t begin = 0, end = 0;    // its entries
    };
    struct Group {
        Ref<CanvasGroup> group;
        bool blocksRaycasts = true;
        bool ignoreParentGroups = false;
    };
    struct Above {
        std::optional<Rect> clip;
        int mask = -1;
        bool raycastsAllowed = true;
        bool visible = true;
        int sortingOrder = 0;
        float canvasScale = 0.0f;
    };

    bool UpToDate();
    void Rebuild();
    void Visit(GameObject& object, const Matrix4x4& parentMatrix, const Vector2* parentSize,
               Above above, bool isRoot, int& depth);
    // Calls `take` with each hit, topmost first, until it returns false.
    template <class Take>
    void Hits(Vector2 screenPoint, Take take);

    World& world_;
    uint64_t walks_ = 0;
    uint64_t stamp_ = 0;
    std::vector<Entry> entries_;
    std::vector<Mask> masks_;
    std::vector<Root> roots_;
    std::vector<Group> groups_;
    std::vector<Canvas*> canvases_;
    std::vector<uint8_t> insideMasks_;  // per query: whether the point is inside each mask
};

}  // namespace engine
