#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/LoadResult.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"

namespace content {

// Batter colours by name ("Lemon"), as assets/pancakes/batter.json lists them.
using BatterPalette = std::map<std::string, engine::Color32, std::less<>>;

// One paintable area of a picture: what the part's mesh is made from.
struct PancakePartOutline {
    std::string name;
    std::string batter;
    engine::Color32 color;
    // Simple polygons in the picture's unit circle (x right, y up). Together they are the part
    // as it shows: later parts are already cut out of it, so no two parts overlap.
    std::vector<std::vector<engine::Vector2>> outlines;
};

// One order picture as stored in assets/pancakes/pancake_<type>.json.
struct PancakePicture {
    int type = 0;  // Pancake::Type
    std::string name;
    int index = 0;  // the level that shows it
    // In colour-picker order, the base first.
    std::vector<PancakePartOutline> parts;
};

LoadResult<BatterPalette> LoadBatterPalette(const std::filesystem::path& file);
// Every problem names the file and the field ("parts[1].batter"). An outline keeps at most
// kMaxOutlinePoints, the first ones, with one warning for the file.
constexpr size_t kMaxOutlinePoints = 4096;
LoadResult<PancakePicture> LoadPancakePicture(const std::filesystem::path& file,
                                              const BatterPalette& palette);

}  // namespace content
