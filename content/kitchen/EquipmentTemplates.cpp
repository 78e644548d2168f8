#include "content/kitchen/EquipmentTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/tools/ResourceManager.h"
#include "content/Hex.h"
#include "content/MeshShapes.h"
#include "content/SceneParts.h"
#include "content/kitchen/KitchenClips.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "profile/PlateType.h"

using engine::Vector3;

namespace content {

namespace {

struct Look {
    uint32_t body;
    uint32_t accent;
};

enum class Pattern { None, Dots, Rings, Petals, Stripes, Double, Stars };

struct PlateStyle {
    uint32_t rim;
    uint32_t face;
    Pattern pattern;
};

// In the order of the types, from 1, as the guide draws them.
constexpr PlateStyle kPlates[] = {
    {0xE6E0D6, 0xFFFFFF, Pattern::None},     // plain white
    {0x4A9AF5, 0xFFFFFF, Pattern::None},     // blue rim
    {0xFF9CCB, 0xFFF3D6, Pattern::Dots},     // pink dotted rim
    {0xB9773D, 0xE2AA6B, Pattern::Rings},    // wooden board
    {0x4B4D55, 0x6A6870, Pattern::None},     // slate
    {0xFFD23F, 0xFFFFFF, Pattern::Petals},   // daisy rim
    {0x3FBF7F, 0xFFFFFF, Pattern::Stripes},  // mint stripes
    {0xFFC83D, 0xFFFDF7, Pattern::Double},   // gold rim
    {0xFFC83D, 0x2F3E7A, Pattern::Stars},    // starry navy
};
// A plate the store sells but the kitchen cannot build would be served as nothing.
static_assert(std::size(kPlates) == AllPlateTypes().size());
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
constexpr uint32_t kInk = 0x4A2C17;

// Where the batter leaves each jar's picture, as fractions of the picture from its top left:
// the jugs' spout, the honey pot's lid, which sits lower than the other jars' mouths, else the
// middle of the mouth.
engine::Vector2 SpoutOf(int type) {
    constexpr int kJugs[] = {1, 3, 5, 7, 9};
    constexpr int kHoneyPot = 4;
    if (std::find(std::begin(kJugs), std::end(kJugs), type) != std::end(kJugs))
        return {0.121f, 0.14f};
    return {0.5f, type == kHoneyPot ? 0.2f : 0.15f};
}

engine::GameObject& JarLook(SceneAssets& assets, int type) {
    using T = EquipmentTemplates;
    engine::GameObject& root = assets.NewTemplate("jar " + std::to_string(type));
    // Turned back from the jar's upright (0, 90, 0) in its camera-facing frame, this child
    // lies square with the world, so the flats face the camera while the jar stands upright.
    engine::GameObject& upright =
        SceneParts::Child(root, "upright", {}, {-SceneParts::kFacing.x, -90, 0});
    const engine::Quaternion facing = engine::Quaternion::Euler(SceneParts::kFacing);
    const Vector3 right = facing * Vector3::right();
    const Vector3 up = facing * Vector3::up();
    const Vector3 towardsCamera = facing * Vector3::back();
    // The picture hangs from its spout, which is the jar's origin.
    const engine::Vector2 spout = SpoutOf(type);
    const Vector3 middle = (right * (0.5f - spout.x) + up * (spout.y - 0.5f)) * T::kJarHeight;
    const std::string key = "Jars-jar " + std::to_string(type);
    SceneParts::Flat(upright, "glass", key, T::kJarHeight, middle);
    // Glass jars show their filling through a window drawn in front, tinted with the batter.
    const auto* registry = BaseModule::Tools::ResourceManager::Instance();
    if (registry && registry->HasSprite(key + " batter"))
        SceneParts::Flat(upright, "Batter", key + " batter", T::kJarHeight,
                         middle + towardsCamera * 0.01f);
    return root;
}

engine::Color Shade(uint32_t rgb, float towards, float amount) {
    const engine::Color c = Hex(rgb);
    return {c.r + (towards - c.r) * amount, c.g + (towards - c.g) * amount,
            c.b + (towards - c.b) * amount, 1};
}

// The pattern on a plate's rim or face, each one mesh. `rim` and `face` are the heights of
// the rim and of the face; a rim's pattern lies beside the face, never under it.
void PlatePattern(engine::GameObject& root, const PlateStyle& style, float rim, float face) {
    constexpr float r = EquipmentTemplates::kPlateRadius;
    const engine::Color ink = Hex(kInk);
    switch (style.pattern) {
        case Pattern::None:
            break;
        case Pattern::Dots:
            SceneParts::Visual(root, "dots",
                               MeshShapes::Around(*MeshShapes::Disc(r * 0.06f, 12), r * 0.88f, 8),
                               engine::Color::white(), {0, rim + 0.001f, 0});
            break;
        case Pattern::Rings:
            SceneParts::Visual(root, "grain", MeshShapes::Ring(r * 0.485f, r * 0.515f),
                               Hex(0xCD9052), {0, face + 0.001f, 0});
            // The board's handle up the screen, half under the rim, which draws over it.
            SceneParts::Visual(root, "handle edge",
                               MeshShapes::Plane(r * 0.2f + 0.07f, r * 0.4f + 0.07f), ink,
                               {0, rim - 0.002f, r * 0.95f});
            SceneParts::Visual(root, "handle", MeshShapes::Plane(r * 0.2f, r * 0.4f),
                               Hex(style.face), {0, rim - 0.001f, r * 0.95f});
            break;
        case Pattern::Petals: {
            // Petals stand out past the rim's edge; the face, wider than on other plates, covers
            // their inner ink.
            constexpr float petal = r * 0.14f, along = r * 0.97f;
            SceneParts::Visual(
                root, "petal edges",
                MeshShapes::Around(*MeshShapes::Disc(petal + r * 0.015f, 16), along, 12), ink,
                {0, rim + 0.0005f, 0});
            SceneParts::Visual(root, "petals",
                               MeshShapes::Around(*MeshShapes::Disc(petal, 16), along, 12),
                               Hex(style.rim), {0, rim + 0.001f, 0});
            break;
        }
        case Pattern::Stripes:
            SceneParts::Visual(
                root, "stripes",
                MeshShapes::Around(*MeshShapes::Plane(r * 0.18f, r * 0.06f), r * 0.89f, 16),
                engine::Color::white(), {0, rim + 0.001f, 0});
            break;
        case Pattern::Double:
            SceneParts::Visual(root, "inner rim", MeshShapes::Ring(r * 0.705f, r * 0.735f),
                               Hex(style.rim), {0, face + 0.001f, 0});
            break;
        case Pattern::Stars:
            SceneParts::Visual(root, "stars",
                               MeshShapes::Around(*MeshShapes::Star(r * 0.08f, r * 0.035f),
                                                  r * 0.55f, 6, -17, false),
                               Hex(style.rim), {0, face + 0.001f, 0});
            break;
    }
}

// As the guide draws it: the rim with ink edges outside and at its foot, its side a shade
// darker, the face within it, and a soft shadow to the lower right on the counter.
engine::GameObject& PlateLook(SceneAssets& assets, int type, const PlateStyle& style) {
    constexpr float r = EquipmentTemplates::kPlateRadius;
    constexpr float face = r * 0.76f;
    // The top of the plate's collider and the margins of the hulls on it, so that nothing
    // sinks into the face.
    constexpr float height = 0.06f;
    const engine::Color ink = Hex(kInk);
    engine::GameObject& root = assets.NewTemplate("plate " + std::to_string(type));
    // The shadow: three see-through rings, faintest outside, over the counter and the burner
    // and drawn after them; only what the plate leaves of them shows, and nothing lies inside
    // them to be shaded in vain.
    constexpr float counter = 0.008f - KitchenClips::kPlatePlace.y;
    constexpr struct {
        float inner, outer, alpha;
    } kShadow[] = {{1.5f, 1.7f, 0.22f}, {1.7f, 1.76f, 0.14f}, {1.76f, 1.81f, 0.07f}};
    for (const auto& ring : kShadow)
        SceneParts::Visual(root, "shadow", MeshShapes::Ring(ring.inner, ring.outer),
                           engine::Color{0, 0, 0, ring.alpha}, {0.08f, counter, -0.12f});
    SceneParts::Visual(root, "side", MeshShapes::Tube(r * 0.95f, r, height),
                       Shade(style.rim, 0, 0.15f));
    SceneParts::Visual(root, "foot", MeshShapes::Ring(r * 0.95f, r * 0.98f), ink, {0, 0.002f, 0});
    SceneParts::Visual(root, "rim", MeshShapes::Ring(face, r), Hex(style.rim), {0, height, 0});
    SceneParts::Visual(root, "rim edge", MeshShapes::Ring(r, r + 0.035f), ink, {0, height, 0});
    const float faceRadius = style.pattern == Pattern::Petals ? r * 0.82f : face;
    SceneParts::Visual(root, "face", MeshShapes::Disc(faceRadius), Hex(style.face),
                       {0, height + 0.001f, 0});
    SceneParts::Visual(root, "face edge", MeshShapes::Ring(face - 0.02f, face),
                       Shade(style.face, 0, 0.15f), {0, height + 0.002f, 0});
    PlatePattern(root, style, height, height + 0.002f);
    return root;
}

// As the guide draws it: a slanted dark side, the rim in the pan's colour with ink edges, a
// shine along its near left, the dark inside lit from the upper left, and a long handle out
// to the lower right. Every piece is an opaque colour, and outlines are thin rings beside the
// faces, never layers under them.
engine::GameObject& PanLook(SceneAssets& assets, int type, const Look& look) {
    constexpr float r = EquipmentTemplates::kPanRadius;
    constexpr float inside = r * 0.907f;
    constexpr float height = 0.3f;
    const engine::Color ink = Hex(kInk);
    engine::GameObject& root = assets.NewTemplate("pan " + std::to_string(type));
    SceneParts::Visual(root, "body", MeshShapes::Tube(r * 0.947f, r, height),
                       Shade(look.body, 0, 0.35f));
    SceneParts::Visual(root, "foot", MeshShapes::Ring(r * 0.947f, r * 0.98f), ink, {0, 0.006f, 0});
    SceneParts::Visual(root, "rim", MeshShapes::Ring(inside, r), Hex(look.body), {0, height, 0});
    SceneParts::Visual(root, "rim edge", MeshShapes::Ring(r, r + 0.045f), ink, {0, height, 0});
    SceneParts::Visual(root, "shine", MeshShapes::Arc(inside + 0.04f, r - 0.05f, 200, 275),
                       Shade(look.body, 1, 0.35f), {0, height + 0.001f, 0});
    engine::GameObject& dark =
        SceneParts::Textured(root, "inside", MeshShapes::Disc(inside), "Kitchen-pan inside",
                             Hex(kPanInside), {0, height + 0.001f, 0});
    // Its light changes by a level in several texels, so the nearest texel looks as a blend of
    // four and costs a quarter of the reads.
    if (const auto& texture =
            dark.GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture)
        texture->SetFilterMode(engine::FilterMode::Point);
    SceneParts::Visual(root, "inside edge", MeshShapes::Ring(inside - 0.03f, inside), ink,
                       {0, height + 0.002f, 0});
    // Towards the lower right of the screen, as the pan lies on the counter; its ink edge is a
    // slightly larger bar just under it.
    constexpr float angle = 26;
    constexpr float from = 1.52f, to = 3.6f;
    const float along = engine::Mathf::Deg2Rad * angle;
    const Vector3 middle =
        Vector3{std::cos(along), 0, -std::sin(along)} * ((from + to) / 2) + Vector3{0, 0.3f, 0};
    engine::GameObject& handle =
        SceneParts::Visual(root, "handle", MeshShapes::Box({to - from, 0.08f, 0.4f}),
                           Hex(look.accent), middle, {0, angle, 0});
    SceneParts::Visual(handle, "edge", MeshShapes::Box({to - from + 0.06f, 0.06f, 0.48f}), ink,
                       {0, -0.02f, 0});
    return root;
}

}  // namespace

void EquipmentTemplates::Fill(ObjectFactory& factory, SceneAssets& assets) {
    for (int type = 1; type <= EquipmentTemplates::kJarCount; ++type)
        factory.jars.push_back({static_cast<JarType>(type), JarLook(assets, type)});
    for (int i = 0; i < static_cast<int>(std::size(kPlates)); ++i)
        factory.plates.push_back(
            {static_cast<PlateType>(i + 1), PlateLook(assets, i + 1, kPlates[i])});
    for (int i = 0; i < static_cast<int>(std::size(kPans)); ++i)
        factory.pans.push_back({static_cast<PanType>(i + 1), PanLook(assets, i + 1, kPans[i])});
}

}  // namespace content
