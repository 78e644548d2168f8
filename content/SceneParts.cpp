/*
 * Builds scene objects in layers: Child places an empty object, Visual gives one a mesh and a
 * colour, and Textured and Flat go through Visual and then put a registry sprite's texture on the
 * material it made. The two sprite helpers look the registry up at the moment of the call, so it
 * has to exist and hold the sprite by then. Otherwise the object is still built, in plain colour.
 */
#include "content/SceneParts.h"

#include "base/tools/ResourceManager.h"
#include "content/MeshShapes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// Makes a new material on each call, so a texture written into it later changes that one object
// alone.
std::shared_ptr<engine::Material> SceneParts::Colored(engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    return material;
}

engine::GameObject& SceneParts::Child(engine::GameObject& parent, std::string name,
                                      engine::Vector3 localPosition,
                                      engine::Vector3 localEulerAngles) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    child.transform().SetLocalPosition(localPosition);
    child.transform().SetLocalEulerAngles(localEulerAngles);
    return child;
}

engine::GameObject& SceneParts::Visual(engine::GameObject& parent, std::string name,
                                       std::shared_ptr<engine::Mesh> mesh, engine::Color color,
                                       engine::Vector3 localPosition,
                                       engine::Vector3 localEulerAngles) {
    engine::GameObject& child = Child(parent, std::move(name), localPosition, localEulerAngles);
    child.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    child.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Colored(color));
    return child;
}

engine::GameObject& SceneParts::Textured(engine::GameObject& parent, std::string name,
                                         std::shared_ptr<engine::Mesh> mesh,
                                         std::string_view spriteKey, engine::Color fallback,
                                         engine::Vector3 localPosition,
                                         engine::Vector3 localEulerAngles) {
    // Instance() may be null, which is handled like an unknown key: `sprite` stays null and the
    // fallback colour is used.
    const auto* registry = BaseModule::Tools::ResourceManager::Instance();
    const auto sprite = registry ? registry->GetSprite(spriteKey) : nullptr;
    // White leaves the picture's own colours untinted, so `fallback` is used only when there is no
    // picture.
    engine::GameObject& child =
        Visual(parent, std::move(name), std::move(mesh), sprite ? engine::Color::white() : fallback,
               localPosition, localEulerAngles);
    if (sprite) {
        // The wrap mode belongs to the texture, not to this material, so whatever else draws the
        // same texture repeats too.
        sprite->texture()->SetWrapMode(engine::TextureWrapMode::Repeat);
        child.GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture =
            sprite->texture();
    }
    return child;
}

engine::GameObject& SceneParts::Flat(engine::GameObject& parent, std::string name,
                                     std::string_view spriteKey, float height,
                                     engine::Vector3 localPosition) {
    const auto* registry = BaseModule::Tools::ResourceManager::Instance();
    const auto sprite = registry ? registry->GetSprite(spriteKey) : nullptr;
    // Width follows the sprite's shape: a 200 x 400 pixel sprite at height 2 gives a panel 1 wide.
    // Without a sprite the ratio is 1, which leaves a white square.
    const float aspect = sprite ? sprite->rect().width / sprite->rect().height : 1.0f;
    engine::GameObject& flat =
        Visual(parent, std::move(name), MeshShapes::Panel(height * aspect, height),
               engine::Color::white(), localPosition, kFacing);
    if (sprite)
        flat.GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture =
            sprite->texture();
    return flat;
}

}  // namespace content
