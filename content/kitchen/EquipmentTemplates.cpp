#include "content/kitchen/EquipmentTemplates.h"

#include <cstdint>
#include <string>

#include "content/Hex.h"
#include "content/MeshShapes.h"
#include "content/SceneParts.h"

using engine::Vector3;

namespace content {

namespace {

struct Look {
    uint32_t body;
    uint32_t accent;
};

// In the order of the types, from 1.
constexpr Look kJars[] = {
    {0xCFE8F0, 0xFFFFFF},  // glass jug
    {0xFFFFFF, 0x4A9AF5},  // milk bottle
    {0xFF9CCB, 0xFFFFFF},  // striped pitcher
    {0xF7B733, 0x8B5A2B},  // honey pot
    {0xC8743A, 0x8B4A1E},  // copper jug
    {0xBFE3D0, 0xC0C0C0},  // mason jar
    {0xFF4B55, 0x3FBF7F},  // strawberry jug
    {0xDDEFFF, 0x6A35A8},  // lab flask
    {0xFFC83D, 0xD9770B},  // golden jug
};
constexpr Look kPlates[] = {
    {0xFFFFFF, 0xF3EDE4},  // plain white
    {0x4A9AF5, 0xFFFFFF},  // blue rim
    {0xFF9CCB, 0xFFF6F9},  // pink dotted rim
    {0xCD9052, 0xE2AA6B},  // wooden board
    {0x4B4E55, 0x5D6169},  // slate
    {0xFFD23F, 0xFFFFFF},  // daisy rim
    {0x3FBF7F, 0xEFFAF4},  // mint stripes
    {0xE0B23A, 0xFFFDF5},  // gold rim
    {0x1F2A55, 0x2C3A6E},  // starry navy
};
// Body and handle; every pan keeps the same dark inside.
constexpr Look kPans[] = {
    {0x3A3940, 0x2B2A30},  // classic charcoal
    {0xD8393E, 0x2B2A30},  // red enamel
    {0xC8743A, 0x8B4A1E},  // copper
    {0x3FBF9F, 0xA86A3A},  // mint with a wooden handle
    {0x2B2B2E, 0x1E1E21},  // cast iron
    {0xE0B23A, 0xB8892A},  // golden
};
constexpr uint32_t kPanInside = 0x26272C;

engine::GameObject& JarLook(SceneAssets& assets, int type, const Look& look) {
    using T = EquipmentTemplates;
    engine::GameObject& root = assets.NewTemplate("jar " + std::to_string(type));
    // Upright, the body stands below the spout on the handle side (+z before the jar turns).
    const Vector3 base{0, -T::kJarHeight - 0.05f, T::kJarRadius};
    SceneParts::Visual(root, "body", MeshShapes::Cylinder(T::kJarRadius, T::kJarHeight),
                       Hex(look.body, 0.9f), base);
    SceneParts::Visual(root, "band", MeshShapes::Cylinder(T::kJarRadius + 0.01f, 0.12f),
                       Hex(look.accent), base + Vector3{0, T::kJarHeight - 0.2f, 0});
    SceneParts::Visual(root, "handle", MeshShapes::Box({0.1f, 0.5f, 0.14f}), Hex(look.accent),
                       base + Vector3{0, T::kJarHeight / 2, 2 * T::kJarRadius + 0.06f});
    return root;
}

engine::GameObject& PlateLook(SceneAssets& assets, int type, const Look& look) {
    engine::GameObject& root = assets.NewTemplate("plate " + std::to_string(type));
    SceneParts::Visual(root, "rim", MeshShapes::Cylinder(EquipmentTemplates::kPlateRadius, 0.08f),
                       Hex(look.body));
    SceneParts::Visual(root, "face", MeshShapes::Disc(EquipmentTemplates::kPlateRadius * 0.76f),
                       Hex(look.accent), {0, 0.081f, 0});
    return root;
}

engine::GameObject& PanLook(SceneAssets& assets, int type, const Look& look) {
    constexpr float r = EquipmentTemplates::kPanRadius;
    engine::GameObject& root = assets.NewTemplate("pan " + std::to_string(type));
    SceneParts::Visual(root, "body", MeshShapes::Cylinder(r, 0.3f), Hex(look.body));
    SceneParts::Visual(root, "inside", MeshShapes::Disc(r * 0.92f), Hex(kPanInside),
                       {0, 0.301f, 0});
    // Towards the lower right of the screen, as the pan lies on the counter.
    SceneParts::Visual(root, "handle", MeshShapes::Box({1.6f, 0.12f, 0.32f}), Hex(look.accent),
                       {r + 0.7f, 0.24f, -0.45f}, {0, 20, 0});
    return root;
}

}  // namespace

void EquipmentTemplates::Fill(ObjectFactory& factory, SceneAssets& assets) {
    for (int i = 0; i < static_cast<int>(std::size(kJars)); ++i)
        factory.jars.push_back({static_cast<JarType>(i + 1), JarLook(assets, i + 1, kJars[i])});
    for (int i = 0; i < static_cast<int>(std::size(kPlates)); ++i)
        factory.plates.push_back(
            {static_cast<PlateType>(i + 1), PlateLook(assets, i + 1, kPlates[i])});
    for (int i = 0; i < static_cast<int>(std::size(kPans)); ++i)
        factory.pans.push_back({static_cast<PanType>(i + 1), PanLook(assets, i + 1, kPans[i])});
}

}  // namespace content
