/*
 * Shows the batter painted on one part. Drops go into _surface, which grows them in memory, and
 * Update copies the changed rows to _texture, which the part's face and its side wall both use.
 * Baking stops the growth and recolours the material, and a served copy borrows the original's
 * material and texture.
 */
#include "game/PancakePart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"

namespace Assets::Scripts {

// Takes the editor-set fields only; the renderer, texture and painting are left to the copy's own
// Awake.
PancakePart::PancakePart(const PancakePart& other)
    : Behaviour(other),
      initialColor(other.initialColor),
      correctColor(other.correctColor),
      maxCorrectPixels(other.maxCorrectPixels),
      rawOutline(other.rawOutline),
      bakedOutline(other.bakedOutline),
      side(other.side) {}

std::shared_ptr<engine::Material> PancakePart::Material() const {
    auto* renderer = _renderer.Get();
    return renderer ? renderer->material() : nullptr;
}

void PancakePart::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (auto* renderer = _renderer.Get())
        renderer->SetMaterial(std::move(material));
}

void PancakePart::Awake() {
    _renderer = GetComponent<engine::Renderer>();
    _texture = std::make_shared<engine::Texture2D>(
        TextureSize, TextureSize, engine::FilterMode::Point, engine::TextureWrapMode::Clamp, false);
    _texture->name = gameObject().name() + " paint";
    _texture->Apply();
    _surface = PaintSurface();
    if (auto material = Material()) {
        material->mainTexture = _texture;
        material->color = engine::ToColor(initialColor);
    }
    _meshCollider = GetComponent<engine::MeshCollider>();
    SetSidePaint(_texture);
}

void PancakePart::SetSidePaint(std::shared_ptr<engine::Texture2D> paint) {
    engine::GameObject* wall = side.Get();
    auto* renderer = wall ? wall->GetComponent<engine::Renderer>() : nullptr;
    if (auto material = renderer ? renderer->material() : nullptr)
        material->mainTexture = std::move(paint);
}

// Nothing is painted yet; the drop first shows when Update grows it.
void PancakePart::AddDrop(engine::Vector2 texCoords, engine::Color color) {
    _surface.AddDrop(texCoords.x, texCoords.y, engine::ToColor32(color));
}

void PancakePart::Update() {
    // Counted against the field as it is now: it may be set after the part was created.
    _surface.correctColor = correctColor;
    if (!_surface.Grow(engine::Time::deltaTime()))
        return;
    // Only the rows painted this frame go to the texture, one upload per frame at most.
    const auto pixels = _surface.Pixels();
    // With 256 pixels a row, a run of 3 rows from row 10 is the 768 pixels from index 2560.
    for (const RowRun& run : _surface.TakeDirtyRows().Runs())
        _texture->SetRows(run.first, pixels.subspan(static_cast<size_t>(run.first) * TextureSize,
                                                    static_cast<size_t>(run.count) * TextureSize));
    _texture->Apply();
}

void PancakePart::Bake() {
    // Without drops Grow returns false, so the painting stays as it is until a new drop is added.
    _surface.ClearDrops();
    if (auto material = Material())
        material->color = engine::ToColor(correctColor);
    if (engine::GameObject* raw = rawOutline.Get())
        raw->SetActive(false);
    if (engine::GameObject* baked = bakedOutline.Get())
        baked->SetActive(true);
}

// Shares the original's material and texture instead of taking a snapshot, so later changes to
// them show here too. It has to follow this part's own Awake, which finds the renderer and would
// otherwise put a blank texture in their place.
void PancakePart::ShowAsCopyOf(const PancakePart& original) {
    SetMaterial(original.Material());
    SetSidePaint(original._texture);
    if (engine::GameObject* wall = side.Get())
        wall->SetActive(true);
}

}  // namespace Assets::Scripts
