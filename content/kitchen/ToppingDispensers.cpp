/*
 * Builds the topping phase's objects under one switched-off root: for each row of a table, a pad,
 * a dispenser with its tap area and spawn point, and a template for the pieces it drops. The
 * controller is made first because the pads and dispensers are handed a reference to it; each
 * finished Topping is then added to the controller's list. Pad, spawn point, badge and template
 * must exist before the Topping that refers to them.
 */
#include "content/kitchen/ToppingDispensers.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "ads/AdPlacements.h"
#include "content/SceneParts.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/DeselectButton.h"
#include "game/Topping.h"
#include "statistics/StatHandler.h"

using engine::GameObject;
using engine::Vector3;

namespace content {

namespace {

struct Dispenser {
    const char* name;
    bool stick;  // sprinkles are little sticks, the rest round
    bool rewarded;
    int32_t placement;
    std::string_view statGroup;
};

// The row's place sets more than the order: it picks the x from kXs and, plus one, the numbered
// dispenser and piece pictures. Moving a row means renumbering those pictures too.
constexpr Dispenser kDispensers[] = {
    {"chocolate syrup", false, false, 0, ""},
    {"sprinkles", true, false, 0, ""},
    {"cream", false, true, AdsModule::AdPlacements::UnlockTopping1RewardPlacement,
     StatHandler::Topping3},
    {"berries", false, true, AdsModule::AdPlacements::UnlockTopping2RewardPlacement,
     StatHandler::Topping4},
};

constexpr float kPieceSize = 0.14f;

GameObject& Piece(SceneAssets& assets, const Dispenser& kind, int number) {
    GameObject& piece = assets.NewTemplate(std::string("topping ") + kind.name);
    SceneParts::Flat(piece, "look", "Toppings-piece " + std::to_string(number), kPieceSize);
    // Either collider is as long as the picture is large: the box 0.14 along x, the sphere 0.07 in
    // radius.
    if (kind.stick)
        piece.AddComponent<engine::BoxCollider>().SetSize({kPieceSize, 0.04f, 0.04f});
    else
        piece.AddComponent<engine::SphereCollider>().SetRadius(kPieceSize / 2);
    // A drop or a sprinkle stays about where it lands instead of rolling on like a marble
    // over the plate's edge.
    auto& body = piece.AddComponent<engine::Rigidbody>();
    body.SetMass(0.02f);
    body.SetAngularDrag(10.0f);
    return piece;
}

}  // namespace

ToppingsController& ToppingDispensers::Build(GameObject& kitchen, GameController& controller,
                                             SceneAssets& assets) {
    GameObject& root = SceneParts::Child(kitchen, "Toppings");
    // Off before anything wakes: its dispensers wake when the topping phase begins.
    root.SetActive(false);
    auto& toppings = root.AddComponentWith<ToppingsController>(
        [&](ToppingsController& c) { c.gameController = controller; });

    // The way up within the tilted pictures. Pad and dispenser pictures are shifted along it by
    // half their size, 0.25 for 0.5 and 0.33 for 0.66.
    const Vector3 up = engine::Quaternion::Euler(SceneParts::kFacing) * Vector3::up();
    // The count must match the rows of kDispensers and the entries of kXs.
    for (int i = 0; i < 4; ++i) {
        const Dispenser& kind = kDispensers[i];
        const Vector3 home{kXs[i], 0, kFeetZ};
        // 120 x 96 pixels on the counter at the reference size.
        GameObject& pad = SceneParts::Child(root, std::string("Deselect ") + kind.name, home);
        SceneParts::Flat(pad, "look", "Toppings-deselect", 0.5f, up * 0.25f);
        pad.AddComponent<engine::BoxCollider>().SetSize({0.62f, 0.1f, 0.5f});
        pad.AddComponentWith<DeselectButton>(
            [&](DeselectButton& button) { button.toppingsController = toppings; });
        // The dispenser starts at home, so its pad starts off; the Topping below is given the pad
        // as its deselectButton.
        pad.SetActive(false);

        GameObject& dispenser = SceneParts::Child(root, std::string("Topping ") + kind.name, home);
        SceneParts::Flat(dispenser, "look", "Toppings-dispenser " + std::to_string(i + 1), 0.66f,
                         up * 0.33f);
        // 140 x 170 pixels over the dispenser at the reference size, for taps only: the pieces
        // it drops start inside it, and a solid one would push them out sideways.
        auto& collider = dispenser.AddComponent<engine::BoxCollider>();
        collider.SetSize({0.72f, 0.88f, 0.6f});
        // Half of the height 0.88, so the box stands on the dispenser's origin and reaches from 0
        // to 0.88.
        collider.SetCenter({0, 0.44f, 0});
        collider.SetIsTrigger(true);
        // A child of the dispenser, so it moves and tips with it: turned by kWorkRotation's 150
        // degrees, the point 0.8 up ends about 0.69 below the dispenser's origin.
        GameObject& spawn = SceneParts::Child(dispenser, "Spawn", {0, 0.8f, 0});
        // Stays null for a dispenser without a video, and adIcon is then set to null.
        GameObject* badge = nullptr;
        if (kind.rewarded)
            badge = &SceneParts::Flat(dispenser, "Video", "Icons-video", 0.3f,
                                      up * 0.7f + Vector3{0.25f, 0, -0.05f});

        GameObject& pieceTemplate = Piece(assets, kind, i + 1);
        auto& topping = dispenser.AddComponentWith<Topping>([&](Topping& t) {
            t.toppingsController = toppings;
            t.toppings = pieceTemplate;
            t.maxCount = kMaxPieces;
            t.spawnPoint = spawn.transform();
            t.deselectButton = pad;
            t.isRewarded = kind.rewarded;
            t.adIcon = badge;
            t.placementId = kind.placement;
            t.statGroup = std::string(kind.statGroup);
            t.transactionTime = kFlight;
            t.enabledPosition = kWorkPosition;
            t.enabledRotation = kWorkRotation;
        });
        // Added in table order, so an index in this list is also the row in kDispensers.
        toppings.toppings.emplace_back(topping);
    }
    return toppings;
}

}  // namespace content
