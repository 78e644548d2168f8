#include "content/kitchen/BuyerTemplates.h"

#include <string>

#include "content/SceneParts.h"
#include "content/kitchen/KitchenClips.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"

using engine::Vector3;

namespace content {

namespace {

// The head sits 130 of the sprite's 400 pixels from its top, so the middle of the flat is
// this far below the head along the flat.
constexpr float kHeadAboveMiddle = BuyerTemplates::kHeight * 70.0f / 400.0f;

Buyer& MakeBuyer(SceneAssets& assets, int number) {
    const std::string key = "Buyers-buyer " + std::to_string(number);
    engine::GameObject& root = assets.NewTemplate("buyer " + std::to_string(number));
    engine::GameObject& figure = root.CreateChild("figure");
    figure.AddComponent<engine::Animator>().controller = KitchenClips::BuyerMachine();
    const Vector3 up = engine::Quaternion::Euler(SceneParts::kFacing) * Vector3::up();
    const Vector3 middle = BuyerTemplates::kHead - up * kHeadAboveMiddle;
    SceneParts::Flat(figure, "look", key, BuyerTemplates::kHeight, middle);
    // The reactions wait folded away until their clip shows them.
    for (const char* face : {"win", "sad"})
        SceneParts::Flat(figure, face, key + " " + face, BuyerTemplates::kHeight, middle)
            .transform()
            .SetLocalScale(Vector3::zero());
    return root.AddComponent<Buyer>();
}

}  // namespace

std::vector<engine::Ref<Buyer>> BuyerTemplates::Make(SceneAssets& assets) {
    std::vector<engine::Ref<Buyer>> buyers;
    for (int number = 1; number <= kCount; ++number)
        buyers.emplace_back(MakeBuyer(assets, number));
    return buyers;
}

}  // namespace content
