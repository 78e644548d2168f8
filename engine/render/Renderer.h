#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Base of the components that draw something. A renderer holds one material per slot (slot 0
// is "the" material). Shared materials are assets that several renderers may use; material()
// gives this renderer its own instance, made on first access by copying the shared one, so
// edits to it change this renderer only.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // Slot 0 as it stands: the assigned asset, or this renderer's instance once one exists.
    // Empty when no material is set.
    std::shared_ptr<Material> sharedMaterial() const;
    // Uses `material` as a shared asset: a later material() copies it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own slot 0 material. The first call copies the shared material (or makes
    // a default one when none is set); later calls return that same instance.
    std::shared_ptr<Material> material();
    // Makes `material` this renderer's own: later material() calls return it without copying,
    // so renderers given the same material this way share it.
    void SetMaterial(std::shared_ptr<Material> material);
    // material() for every slot.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The world-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;

protected:
    Renderer() = default;
    // The copy uses the same materials as shared ones; it makes its own instances when asked,
    // so editing the copy's material never changes the original's.
    Renderer(const Renderer& other);

private:
    std::shared_ptr<Material> Instance(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    // Per slot: the material there belongs to this renderer and is not copied again.
    std::vector<bool> owned_;
};

}  // namespace engine
