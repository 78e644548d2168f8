/*
 * Keeps a renderer's material slots and tracks for each whether it holds a shared asset or this
 * renderer's own instance. materials_ and owned_ run in parallel, so a method that changes the
 * number of slots must change both. The shared setters clear the flags and the plain setters raise
 * them for materials that are not null. material() and materials() go through Instance, which
 * copies a slot once and then returns that copy until the slot is set again.
 */
#include "engine/render/Renderer.h"

namespace engine {

Renderer::~Renderer() = default;

Renderer::Renderer(const Renderer& other)
    : Behaviour(other), materials_(other.materials_), owned_(other.materials_.size(), false) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    owned_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    // Instance needs an existing slot, so an empty one is added for it to fill with a default
    // material.
    if (materials_.empty()) {
        materials_.emplace_back();
        owned_.push_back(false);
    }
    return Instance(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial has made sure that slot 0 exists, which front() needs. A null stays
    // unowned, so material() will create a default for it.
    owned_.front() = materials_.front() != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(materials_.size());
    for (size_t slot = 0; slot < materials_.size(); ++slot)
        out.push_back(Instance(slot));
    return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.resize(materials_.size());
    for (size_t slot = 0; slot < materials_.size(); ++slot)
        owned_[slot] = materials_[slot] != nullptr;
}

std::shared_ptr<Material> Renderer::Instance(size_t slot) {
    if (owned_[slot])
        return materials_[slot];
    std::shared_ptr<Material> instance;
    if (const std::shared_ptr<Material>& shared = materials_[slot]) {
        instance = std::make_shared<Material>(*shared);
        instance->name = shared->name + " (Instance)";
    } else {
        instance = std::make_shared<Material>();
    }
    materials_[slot] = instance;
    owned_[slot] = true;
    return instance;
}

}  // namespace engine
