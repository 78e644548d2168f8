#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/PaintSurface.h"

namespace engine {
class MeshCollider;
}

namespace Assets::Scripts {

// One separately meshed area of the pancake picture with one correct colour. Batter drops grow
// into discs on its own 256 x 256 texture; it counts painted and correct pixels as it goes.
class PancakePart : public engine::Behaviour {
public:
    static constexpr float MaxScale = PaintSurface::MaxScale;
    static constexpr int DropRadius = PaintSurface::DropRadius;
    static constexpr int TextureSize = PaintSurface::TextureSize;
    using Drop = PaintDrop;

    PancakePart() = default;
    // A copy takes the editor-set values only; it paints on a texture of its own.
    PancakePart(const PancakePart& other);

    // Editor-set.
    engine::Color32 initialColor{255, 255, 255, 255};
    engine::Color32 correctColor{255, 255, 255, 255};
    int maxCorrectPixels = 0;
    // Shown while raw and once baked (either may be empty).
    engine::Ref<engine::GameObject> rawOutline;
    engine::Ref<engine::GameObject> bakedOutline;
    // The side a served copy shows under the part (may be empty).
    engine::Ref<engine::GameObject> side;

    engine::Ref<engine::MeshCollider> MeshCollider() const { return _meshCollider; }
    int CorrectPixels() const { return _surface.CorrectPixels(); }
    int TotalPixels() const { return _surface.TotalPixels(); }
    std::shared_ptr<engine::Material> Material() const;
    void SetMaterial(std::shared_ptr<engine::Material> material);
    const std::vector<Drop>& Drops() const { return _surface.Drops(); }
    std::span<const engine::Color32> Pixels() const { return _surface.Pixels(); }

    // `texCoords` in 0..1, as a ray hit on the part's collider gives them.
    void AddDrop(engine::Vector2 texCoords, engine::Color color);
    // Stops the growing drops and shows the correct colour and the baked outline.
    void Bake();
    // As a served copy of `original`: its paint and colour, over its side.
    void ShowAsCopyOf(const PancakePart& original);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetSidePaint(std::shared_ptr<engine::Texture2D> paint);

    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::MeshCollider> _meshCollider;
    std::shared_ptr<engine::Texture2D> _texture;
    PaintSurface _surface;
};

}  // namespace Assets::Scripts
