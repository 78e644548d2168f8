#include "content/PancakeTemplates.h"

#include <cmath>

#include "content/PartMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Pancake.h"
#include "game/PancakePart.h"

namespace content {

using Templates = std::vector<std::unique_ptr<engine::GameObject>>;

namespace {

// In the picture's unit circle: about 3 and 12 pixels on the pan.
constexpr float kOutlineWidth = 0.013f;
constexpr float kDash = 0.05f;
constexpr engine::Color kDashColor{0xFF / 255.0f, 0xF3 / 255.0f, 0xD6 / 255.0f, 0.9f};
constexpr engine::Color kInk{0x4A / 255.0f, 0x2C / 255.0f, 0x17 / 255.0f, 1};
// A served copy's cooked side, which sets each copy of the pile off from the one under it:
// about 7 pixels deep on the reference screen.
constexpr engine::Color kSideColor{0xC9 / 255.0f, 0x8B / 255.0f, 0x4E / 255.0f, 1};
constexpr float kSideDepth = 0.06f;

engine::GameObject& MeshChild(engine::GameObject& part, const char* name,
                              std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material, float height) {
    engine::GameObject& child = part.CreateChild(name);
    child.transform().SetLocalPosition({0, height, 0});
    child.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    child.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    return child;
}

// Over the part, under the next one up.
engine::GameObject& OutlineChild(engine::GameObject& part, const char* name,
                                 std::shared_ptr<engine::Mesh> mesh, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    return MeshChild(part, name, std::move(mesh), std::move(material),
                     PancakeTemplates::kLayerStep * 0.5f);
}

}  // namespace

LoadResult<Templates> PancakeTemplates::Load(const std::filesystem::path& assetsDir) {
    const auto folder = assetsDir / "pancakes";
    auto palette = LoadBatterPalette(folder / "batter.json");
    if (!palette)
        return LoadResult<Templates>::Failure(palette.error());
    Templates templates;
    for (int type = 1; type <= kPictureCount; ++type) {
        const auto file = folder / ("pancake_" + std::to_string(type) + ".json");
        auto picture = LoadPancakePicture(file, palette.value());
        if (!picture)
            return LoadResult<Templates>::Failure(picture.error());
        // Templates are stored in file order, so this check also ensures that the one at position
        // n has type n + 1.
        if (picture.value().type != type)
            return LoadResult<Templates>::Failure(file.string() +
                                                  ": type: must match the file name");
        auto built = Build(picture.value());
        // Build knows just the picture, so the file name is put in front here.
        if (!built)
            return LoadResult<Templates>::Failure(file.string() + ": " + built.error());
        templates.push_back(std::move(built.value()));
    }
    return templates;
}

LoadResult<std::unique_ptr<engine::GameObject>> PancakeTemplates::Build(
    const PancakePicture& picture) {
    auto root = engine::CreateTemplate("Pancake " + picture.name);
    auto& pancake = root->AddComponent<Pancake>();
    pancake.index = picture.index;
    pancake.type = static_cast<Pancake::Type>(picture.type);
    std::vector<std::vector<engine::Vector2>> allOutlines;
    for (size_t i = 0; i < picture.parts.size(); ++i) {
        const PancakePartOutline& outline = picture.parts[i];
        auto mesh = PartMesh::Build(outline.outlines);
        if (!mesh)
            return LoadResult<std::unique_ptr<engine::GameObject>>::Failure(
                "parts[" + std::to_string(i) + "].outlines: " + mesh.error());
        mesh.value()->name = picture.name + " " + outline.name;

        engine::GameObject& part = root->CreateChild(outline.name);
        part.transform().SetLocalPosition({0, kLayerStep * static_cast<float>(i), 0});
        part.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh.value());
        auto material = std::make_shared<engine::Material>(kShader);
        material->name = mesh.value()->name;
        part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
        auto& collider = part.AddComponent<engine::MeshCollider>();
        collider.SetSharedMesh(mesh.value());
        // Pouring casts rays at the triangles and serving stacks hulls of the copies.
        collider.PrepareShapes();
        auto& paint = part.AddComponent<Assets::Scripts::PancakePart>();
        paint.correctColor = outline.color;
        paint.initialColor = outline.color;
        paint.initialColor.a = static_cast<uint8_t>(std::lround(kRawTint * 255));
        // What the counters see when the whole part is poured: the covered texels and what
        // the drops at its edge spill onto, so a complete pour is 100 %.
        paint.maxCorrectPixels = PartMesh::ReachableTexels(*mesh.value());
        // The raw part shows where to pour with a dashed line; the baked one has an ink edge.
        paint.rawOutline = OutlineChild(
            part, "dashes", PartMesh::Outline(outline.outlines, kOutlineWidth, kDash, kDash * 0.7f),
            kDashColor);
        paint.bakedOutline = OutlineChild(
            part, "ink", PartMesh::Outline(outline.outlines, kOutlineWidth, 0, 0), kInk);
        paint.bakedOutline->SetActive(false);
        allOutlines.insert(allOutlines.end(), outline.outlines.begin(), outline.outlines.end());
        // A copy's side shows under each part where the part's edge was poured.
        auto sideMaterial = std::make_shared<engine::Material>(kSideShader);
        sideMaterial->color = kSideColor;
        paint.side = MeshChild(part, "side", PartMesh::Side(outline.outlines, kSideDepth),
                               std::move(sideMaterial), 0);
        paint.side->SetActive(false);
    }
    if (picture.parts.empty())
        return root;
    // Under the base part, the parts staying the root's only children: the hull of the whole
    // side gives a copy its thickness, so that each copy of the pile rests on the one below
    // with its side in view.
    engine::GameObject& hullObject = root->child(0).CreateChild("hull");
    auto& hull = hullObject.AddComponent<engine::MeshCollider>();
    hull.SetSharedMesh(PartMesh::Side(allOutlines, kSideDepth));
    hull.SetConvex(true);
    hull.PrepareShapes();
    hullObject.SetActive(false);
    pancake.copySide = hullObject;
    return root;
}

}  // namespace content
