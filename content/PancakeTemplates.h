#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "content/LoadResult.h"
#include "content/PancakePicture.h"
#include "engine/core/GameObject.h"

namespace content {

// The order pictures as `Pancake` templates, built from assets/pancakes/. Each template's root
// carries `Pancake` (type and level index from the file); each part is a child object, in
// picker order, with a MeshFilter, a MeshRenderer (own material, "Pancake" shader), a
// MeshCollider and a PancakePart whose maxCorrectPixels is what a complete pour of the part
// paints (PartMesh::ReachableTexels). The picture spans the unit circle: the pancake container
// scales it to the pan.
class PancakeTemplates {
public:
    // Raw (colour alpha below 1, the tint): painted texels show the texture, a little lighter,
    // the rest the tinted colour. Baked (opaque correctColor): painted texels take the colour,
    // toasted towards the rim, the rest stay clear.
    static constexpr const char* kShader = "Pancake";
    // A served copy's side under each part: its colour where the part's edge was poured.
    static constexpr const char* kSideShader = "PancakeSide";
    // Unpainted parts show their batter at this opacity.
    static constexpr float kRawTint = 0.34f;
    // Each later part sits this much higher, so the top part is the one a pour ray meets.
    static constexpr float kLayerStep = 0.002f;
    static constexpr int kPictureCount = 16;

    // Reads batter.json and pancake_1.json to pancake_16.json under `assetsDir`/pancakes.
    static LoadResult<std::vector<std::unique_ptr<engine::GameObject>>> Load(
        const std::filesystem::path& assetsDir);
    // Fails when a part's outline cannot be meshed.
    static LoadResult<std::unique_ptr<engine::GameObject>> Build(const PancakePicture& picture);
};

}  // namespace content
