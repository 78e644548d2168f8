#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace content {

// The game's sprites: every PNG under <assets>/sprites, named by its file name without ".png"
// (the sprite key, e.g. "Pancakes-pancake_3", "Jars-jar 1", "PanProgress-2_1"). The keys the
// game needs are listed in <assets>/sprites/sprites.json; scripts/draw_art.py draws them all,
// and an artist's PNG of the same name replaces a drawn one.
//
// Sprites drawn as 9-slices carry their border from <assets>/sprites/slices.json, an object
// that maps a key to {"border": [left, bottom, right, top], "pixelsPerUnit": P}: its edges in
// pixels and, optionally, how many of its pixels make a canvas unit (100 unless given; the
// drawn 9-slices are at 200, for sharp edges on phones). Without the file no sprite is sliced.
//
// Hand the result to the registry before it is created:
//   AddComponentWith<ResourceManager>([&](auto& r) { r.spites = SpriteLibrary::Load(assets); })
class SpriteLibrary {
public:
    // A listed key without its PNG, and a PNG that cannot be read, are warnings naming the file;
    // the other sprites still load. Extra PNGs load as well. A border that is malformed, does
    // not fit its sprite or names no sprite is a warning and leaves the sprite unsliced. Each file
    // is read and its header checked here; its pixels are decoded when the sprite is first drawn.
    static std::vector<std::shared_ptr<engine::Sprite>> Load(
        const std::filesystem::path& assetsDir);

    // The keys listed in sprites.json, in its order; empty (with a warning) when it is missing.
    static std::vector<std::string> Keys(const std::filesystem::path& assetsDir);
};

}  // namespace content
