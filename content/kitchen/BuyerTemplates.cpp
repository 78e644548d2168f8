#include "content/kitchen/BuyerTemplates.h"

#include <string>

#include "content/SceneParts.h"
#include "content/kitchen/KitchenClips.h"
#include "content/kitchen/KitchenScene.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"

using engine::Vector3;

namespace content {

namespace {

// The head sits 130 of the sprite's 400 pixels from its top, so the middle of the flat is
// this far below the head along the flat.
constexpr float kHeadAboveMiddle = BuyerTemplates::kHeight * 70.0f / 400.0f;

// A buyer stands behind the counter, so the counter's back edge hides the lower body. The
// figure is pushed back from the camera and grown by as much, which keeps it where it shows,
// until its flat meets the counter top at that edge: below the edge it is under the counter.
void StandBehindTheCounter(engine::Transform& stage) {
    const Vector3 camera = KitchenScene::kCameraPosition;
    const Vector3 forward =
        engine::Quaternion::Euler({KitchenScene::kCameraPitch, 0, 0}) * Vector3::forward();
    const Vector3 head = BuyerTemplates::kStand + BuyerTemplates::kHead;
    const Vector3 edge{0, 0, KitchenScene::kCounterBack};
    const float grow = Vector3::Dot(edge - camera, forward) / Vector3::Dot(head - camera, forward);
    stage.SetLocalPosition((BuyerTemplates::kStand - camera) * (grow - 1));
    stage.SetLocalScale(Vector3::one() * grow);
}

Buyer& MakeBuyer(SceneAssets& assets, int number) {
    const std::string key = "Buyers-buyer " + std::to_string(number);
    engine::GameObject& root = assets.NewTemplate("buyer " + std::to_string(number));
    engine::GameObject& stage = root.CreateChild("behind counter");
    StandBehindTheCounter(stage.transform());
    engine::GameObject& figure = stage.CreateChild("figure");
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
