#include "content/kitchen/KitchenScene.h"

#include "content/Hex.h"
#include "content/MeshShapes.h"
#include "content/SceneParts.h"
#include "content/kitchen/BuyerTemplates.h"
#include "content/kitchen/EquipmentTemplates.h"
#include "content/kitchen/KitchenClips.h"
#include "content/kitchen/KitchenDecorations.h"
#include "content/kitchen/RoomPatterns.h"
#include "content/kitchen/ToppingDispensers.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/CameraResizer.h"
#include "game/FinishFlipAnimationHandler.h"
#include "game/Jar.h"
#include "game/ObjectFactory.h"
#include "game/Pan.h"
#include "game/Plate.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace content {

namespace {

constexpr uint32_t kWallColour = 0xF9E7C9;

void MakeCamera(engine::World& world) {
    GameObject& object = world.CreateObject("Main Camera");
    object.tag = engine::Camera::kMainCameraTag;
    object.transform().SetPosition(KitchenScene::kCameraPosition);
    object.transform().SetEulerAngles({KitchenScene::kCameraPitch, 0, 0});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetFieldOfView(KitchenScene::kFieldOfView);
    // The wall's own colour: the wall is the farthest thing wherever it shows, and a clear costs
    // next to nothing where a layer over the screen would be shaded.
    camera.SetBackgroundColor(Hex(kWallColour));
    object.AddComponentWith<CameraResizer>([](CameraResizer& resizer) {
        resizer.defaultResolution = {720, 1280};
        resizer.defaultSize = KitchenScene::kFieldOfView;
    });
}

// The room's sizes, in units.
constexpr float kRoomWidth = 13.3f;  // 14 planks, a seam under the pan's middle
constexpr float kPlank = 0.95f;
// The wall's block of two rows of two tiles, 90 x 46 pixels each on the reference screen,
// where the wall shows 157 pixels a unit; the grout is 3 of those pixels wide.
constexpr engine::Vector2 kTileBlock{1.15f, 0.588f};
constexpr float kGrout = 0.0192f;
// A plank's seam and its grain, in shares of its width: three lines that sway and come back
// every 1.9 units along the plank.
constexpr float kSeam = 8.0f / 256;
constexpr float kGrainRepeat = 1.9f;
constexpr float kGrainSway = 3.0f / 256;
constexpr RoomPatterns::Grain kGrain[] = {{70.0f / 256, 0.0f, 3.0f / 256},
                                          {150.0f / 256, 1.7f, 2.0f / 256},
                                          {205.0f / 256, 3.1f, 3.0f / 256}};
constexpr float kCounterBack = KitchenScene::kCounterBack;
constexpr float kCounterFront = -6.74f;
constexpr float kLip = 0.11f;
constexpr float kEdge = 0.03f;
// Where the wall stands on the counter; behind it is the background, the wall's colour.
constexpr float kWallFoot = 2.75f;
// Lines lie this far in front of what they are drawn on, so that they hide it.
constexpr float kOver = 0.001f;
// What any screen shape from 9:21 to 3:4 shows of the room, the guide's margins around the
// screen included, and a little more: of the wall up to 5.6 units above its foot, of the
// counter from 5.4 in front of the pan back, both 4.2 either side of the middle. The lines
// keep to it, as every triangle costs something to draw even off the screen.
constexpr float kShownHalfWidth = 4.2f;
constexpr float kWallShown = 5.6f;
constexpr float kCounterShownFront = -5.4f;

// Wall and counter, wider and deeper than any screen shape shows, and the burner under the
// pan. The wall is the camera's background with its tile lines over it; every other piece is an
// opaque plain colour, and only the burner and the lines lie over another, so the room covers
// the screen about once.
void MakeRoom(engine::World& world) {
    GameObject& room = world.CreateObject("Room");
    // Facing the camera, its lower edge on the splash's far edge: tilted back as it is, a
    // wall reaching lower would come forward through the counter and hide the pan.
    constexpr float wall = 16;
    const engine::Rect wallShown = engine::Rect::MinMaxRect(-kShownHalfWidth, -wall / 2,
                                                            kShownHalfWidth, kWallShown - wall / 2);
    SceneParts::Visual(room, "wall",
                       RoomPatterns::TileLines({kRoomWidth, wall}, wallShown, kTileBlock, kGrout),
                       Hex(0xEFD2A6), {0, 4.59f, 9.3f}, SceneParts::kFacing);
    // The counter top up to its lip with its planks, the lip, and the ink line of its back edge.
    const float top = kCounterBack - kEdge - kLip - kCounterFront;
    const Vector3 middle{0, 0, kCounterFront + top / 2};
    GameObject& counter = SceneParts::Visual(room, "counter", MeshShapes::Plane(kRoomWidth, top),
                                             Hex(0xE2AA6B), middle);
    const engine::Rect counterShown = engine::Rect::MinMaxRect(
        -kShownHalfWidth, kCounterShownFront - middle.z, kShownHalfWidth, top / 2);
    SceneParts::Visual(
        counter, "seams",
        RoomPatterns::PlankSeams({kRoomWidth, top}, counterShown, kPlank, kSeam * kPlank),
        Hex(0xCD9052), {0, kOver, 0});
    SceneParts::Visual(counter, "grain",
                       RoomPatterns::PlankGrain({kRoomWidth, top}, counterShown, kPlank,
                                                kGrainRepeat, kGrainSway, kGrain),
                       Hex(0xDDA466), {0, kOver, 0});
    SceneParts::Visual(room, "lip", MeshShapes::Plane(kRoomWidth, kLip), Hex(0xF3C892),
                       {0, 0, kCounterBack - kEdge - kLip / 2});
    SceneParts::Visual(room, "edge", MeshShapes::Plane(kRoomWidth, kEdge), Hex(0x4A2C17),
                       {0, 0, kCounterBack - kEdge / 2});
    // The splash between the counter's back edge and the foot of the wall.
    SceneParts::Visual(room, "splash", MeshShapes::Plane(kRoomWidth, kWallFoot - kCounterBack),
                       Hex(0xE9BE86), {0, 0, (kCounterBack + kWallFoot) / 2});
    GameObject& burner =
        SceneParts::Visual(room, "burner", MeshShapes::Disc(1.72f), Hex(0x3A3940), {0, 0.005f, 0});
    SceneParts::Visual(burner, "outline", MeshShapes::Ring(1.72f, 1.77f), Hex(0x4A2C17));
}

// The cone angle and the limit are common starting values; callers that need another spread set it
// on the returned system. Rate times lifetime gives the particles alive at once: 60 for the smoke
// (40 x 1.5) and 64 for the sparkles (80 x 0.8), well under the limit of 200.
ParticleSystem& Particles(GameObject& parent, const char* name, Vector3 at, engine::Color color,
                          float rate, float lifetime, float speed) {
    GameObject& object = SceneParts::Child(parent, name, at);
    return object.AddComponentWith<ParticleSystem>([&](ParticleSystem& p) {
        p.startColor = color;
        p.emissionRate = rate;
        p.startLifetime = lifetime;
        p.startSpeed = speed;
        p.coneAngle = 25;
        p.maxParticles = 200;
    });
}

// Soft puffs that rise from all over the pancake, swell, and thin out as they go, which reads
// as steam (or smoke) where small dots from one point read as sparks. Few and short-lived, so
// they cover little of the screen.
void Puffs(ParticleSystem& puffs, float size, float grow) {
    puffs.startSize = size;
    puffs.endSizeScale = grow;
    puffs.fadeIn = 0.15f;
    puffs.fadeOut = 0.5f;
    puffs.startRadius = 0.9f;
    puffs.coneAngle = 12;
    // A little lift, as warm air has.
    puffs.gravityModifier = -0.02f;
}

struct PanRig {
    engine::Ref<engine::Animator> animator;
    engine::Ref<FinishFlipAnimationHandler> flipHandler;
    engine::Ref<engine::Transform> pancakeContainer;
    engine::Ref<ParticleSystem> steam;
    engine::Ref<ParticleSystem> smoke;
};

PanRig MakePanRig(GameObject& kitchen) {
    GameObject& rig = SceneParts::Child(kitchen, "PanRig");
    PanRig made;
    made.animator = rig.AddComponentWith<engine::Animator>(
        [](engine::Animator& a) { a.controller = KitchenClips::PanMachine(); });
    made.flipHandler = rig.AddComponent<FinishFlipAnimationHandler>();
    // The pan's object holds nothing but the pan's look, which it rebuilds.
    SceneParts::Child(rig, "Pan").AddComponent<Pan>();
    GameObject& container = SceneParts::Child(rig, "PancakeContainer", KitchenClips::kPancakePlace);
    container.transform().SetLocalScale(Vector3::one() * KitchenScene::kPancakeScale);
    made.pancakeContainer = container.transform();
    made.steam = Particles(rig, "Steam", {0, 0.45f, 0}, Hex(0xEFEBE6, 0.8f), 12, 1.9f, 1.1f);
    made.smoke = Particles(rig, "Smoke", {0, 0.45f, 0}, Hex(0x6A6870, 0.75f), 18, 1.6f, 1.1f);
    Puffs(*made.steam, 0.3f, 2.4f);
    Puffs(*made.smoke, 0.4f, 2.6f);
    return made;
}

struct PlateRig {
    engine::Ref<Plate> plate;
    engine::Ref<engine::Transform> serveContainer;
};

PlateRig MakePlate(GameObject& kitchen) {
    GameObject& object = SceneParts::Child(kitchen, "Plate", KitchenClips::kPlateOffstage);
    // The served copies land on it and pile up, and toppings lie on it out to the rim it is
    // drawn with: one flat disc of 48 sides, within 0.3 % of the rim all round. Boxes with
    // their corners on the rim fall short between the corners (a dozen by 7 % on the
    // diagonals), where pieces dropped on the plate fell through it.
    GameObject& disc = SceneParts::Child(object, "Disc", {0, -0.05f, 0});
    auto& collider = disc.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(MeshShapes::Cylinder(EquipmentTemplates::kPlateRadius, 0.1f, 48));
    collider.SetConvex(true);
    GameObject& look = SceneParts::Child(object, "PlateLook");
    PlateRig made;
    made.plate =
        object.AddComponentWith<Plate>([&](Plate& p) { p.plateContainer = look.transform(); });
    // The copies as large as the pancake was in the pan.
    made.serveContainer = SceneParts::Child(object, "ServeContainer", {0, 0.4f, 0}).transform();
    made.serveContainer->SetLocalScale(Vector3::one() * KitchenScene::kPancakeScale);
    // Hidden until serving; it built its look as it was made.
    object.SetActive(false);
    return made;
}

// The batter's stream, as the guide draws it at the pour: 14 px of batter in a 3 px ink edge
// on the reference screen, landing in a puddle twice as wide as it is deep on the screen.
constexpr float kStreamWidth = 0.08f;
constexpr float kStreamInk = 0.017f;
constexpr engine::Vector2 kPuddle{0.125f, 0.075f};

Jar& MakeJar(GameObject& kitchen) {
    GameObject& root = SceneParts::Child(kitchen, "Jar", KitchenClips::kJarPlace);
    // Off until the pour; the jar wakes the first time it is switched on.
    root.SetActive(false);
    // The jar turns its look by (tilt, 90, 0) in this frame, whose axis then points at the
    // camera: the jar tips in the picture's plane. Upright as it rests between pours.
    GameObject& aim = SceneParts::Child(root, "Aim", {}, SceneParts::kFacing);
    GameObject& tilt = SceneParts::Child(aim, "Tilt", {}, {0, 90, 0});
    GameObject& container = SceneParts::Child(tilt, "Container");
    // One unit long hanging from the spout, stretched to the surface below: upright strips
    // square to the camera's sideways axis, the batter's just in front of its wider ink, so
    // the stream reads over the dark pan and over batter of its own colour alike.
    const engine::Color ink = Hex(0x4A2C17);
    GameObject& stream = SceneParts::Child(root, "Stream");
    SceneParts::Visual(stream, "ink", MeshShapes::Panel(kStreamWidth + 2 * kStreamInk, 1), ink,
                       {0, -0.5f, 0});
    GameObject& column = SceneParts::Visual(stream, "column", MeshShapes::Panel(kStreamWidth, 1),
                                            Hex(0xFFF3D6), {0, -0.5f, -0.01f});
    auto batter = column.GetComponent<engine::MeshRenderer>()->sharedMaterial();
    // The puddle and its ink edge, a little above what the stream lands on so that they draw
    // over a raw pancake's part, and sharing the column's material, which the jar colours.
    GameObject& splash = SceneParts::Child(root, "Splash");
    SceneParts::Visual(splash, "ink", MeshShapes::Disc(1), ink, {0, 0.006f, 0})
        .transform()
        .SetLocalScale({kPuddle.x + kStreamInk, 1, kPuddle.y + kStreamInk});
    GameObject& puddle =
        SceneParts::Visual(splash, "batter", MeshShapes::Disc(1), Hex(0xFFF3D6), {0, 0.01f, 0});
    puddle.transform().SetLocalScale({kPuddle.x, 1, kPuddle.y});
    puddle.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(batter);
    stream.SetActive(false);
    splash.SetActive(false);
    return root.AddComponentWith<Jar>([&](Jar& jar) {
        jar.fillMaterial = batter;
        jar.container = container.transform();
        jar.jar = tilt.transform();
        jar.stream = stream.transform();
        jar.splash = splash.transform();
        // Down to the pan's inside.
        jar.fallLength = KitchenClips::kJarPlace.y - KitchenClips::kPancakePlace.y;
        jar.speed = 2.5f;
        jar.rotateAngle = KitchenScene::kJarPourAngle;
    });
}

}  // namespace

GameController& KitchenScene::Build(engine::World& world, SceneAssets& assets) {
    MakeCamera(world);
    // Before anything that asks it for a look.
    world.CreateObject("ObjectFactory").AddComponentWith<ObjectFactory>([&](ObjectFactory& f) {
        EquipmentTemplates::Fill(f, assets);
    });
    MakeRoom(world);

    GameObject& kitchen = world.CreateObject("Kitchen");
    PanRig pan = MakePanRig(kitchen);
    PlateRig plate = MakePlate(kitchen);
    Jar& jar = MakeJar(kitchen);
    GameObject& buyers = SceneParts::Child(kitchen, "Buyers", BuyerTemplates::kStand);
    auto decorations = KitchenDecorations::Build(kitchen);
    ParticleSystem& sparkles =
        Particles(kitchen, "Sparkles", Vector3::zero(), Hex(0xFFC83D), 80, 0.8f, 2.0f);
    sparkles.coneAngle = 60;

    // This animator has to sit on the kitchen itself, since its clip paths start at "Jar",
    // "PanRig" and "Plate", the kitchen's direct children.
    auto& phases = kitchen.AddComponentWith<engine::Animator>(
        [](engine::Animator& a) { a.controller = KitchenClips::Phases(); });
    auto& controller = kitchen.AddComponentWith<GameController>([&](GameController& c) {
        c.config = assets.gameConfig;
        c.animator = phases;
        c.pancakes = assets.pancakes;
        c.pancakeContainer = pan.pancakeContainer;
        c.panAnimator = pan.animator;
        c.steamParticles = pan.steam;
        c.overBakeParticles = pan.smoke;
        c.jar = jar;
        c.plate = plate.plate;
        c.serveContainer = plate.serveContainer;
        c.buyers = BuyerTemplates::Make(assets);
        c.buyerContainer = buyers.transform();
        c.decorations = decorations;
        c.newDecorParticles = sparkles;
    });
    // The pan rig was built before the controller, so this link can be made only now.
    pan.flipHandler->gameController = controller;
    // The dispensers take the controller and the controller holds their toppings controller, so
    // one side of the pair has to be filled in afterwards.
    controller.toppingsController = ToppingDispensers::Build(kitchen, controller, assets);
    return controller;
}

}  // namespace content
