#pragma once

#include <memory>
#include <span>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace content {

// The wall's tile lines and the counter's plank seams and grain as geometry, to lie over plain
// fills: a plain colour costs far less to shade than a repeating picture, and each line keeps
// the width in the room that the picture gave it. Sizes are in units, centred on the origin;
// the lines are laid from the pattern's corner but kept to `shown`, the part of it any screen
// shows, as every triangle costs the renderer something even off the screen.
class RoomPatterns {
public:
    RoomPatterns() = delete;

    // Upright in the xy plane, as MeshShapes::Panel: the grout of bricks of two rows of two
    // tiles, `block` in size, laid from the lower left corner; the lower row's joints are a
    // quarter of a block in, the upper row's on the block's edges and middle.
    static std::shared_ptr<engine::Mesh> TileLines(engine::Vector2 size, engine::Rect shown,
                                                   engine::Vector2 block, float line);

    // Lying in the xz plane, as MeshShapes::Plane: the seams between planks `plank` wide that
    // run along z, from the -x edge.
    static std::shared_ptr<engine::Mesh> PlankSeams(engine::Vector2 size, engine::Rect shown,
                                                    float plank, float seam);

    // A line along each plank, `across` its width (0..1), swaying by `sway` of a plank's width
    // and back every `repeat` along z from the near edge, starting `phase` radians in.
    struct Grain {
        float across;
        float phase;
        float width;
    };
    static std::shared_ptr<engine::Mesh> PlankGrain(engine::Vector2 size, engine::Rect shown,
                                                    float plank, float repeat, float sway,
                                                    std::span<const Grain> lines);
};

}  // namespace content
