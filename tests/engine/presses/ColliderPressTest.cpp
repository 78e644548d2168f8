#include "engine/presses/ColliderPress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presses/IColliderPressHandler.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Entries = std::vector<std::string>;

Entries& Seen() {
    static Entries entries;
    return entries;
}

// Notes "label pressed <frame>" for each press and, when told, "label update <frame>" for each
// Update in a frame in which the button went down.
class PressRecorder : public engine::Behaviour, public engine::IColliderPressHandler {
public:
    std::string label = "r";
    bool noteUpdates = false;
    engine::Vector3 point;

    void OnColliderPress(const engine::RaycastHit& hit) override {
        point = hit.point;
        Seen().push_back(label + " pressed " + std::to_string(engine::Time::frameCount()));
    }

protected:
    void Update() override {
        if (noteUpdates && engine::Input::GetMouseButtonDown(0))
            Seen().push_back(label + " update " + std::to_string(engine::Time::frameCount()));
    }
};

// A camera 10 units above the origin looking down: the screen's middle (540, 960) shows the
// origin, and 100 pixels are about 0.6 units there. A box "dispenser" with a recorder at the
// origin; a box "lid" 3 units right, a child without a recorder of "holder" with one.
class ColliderPressTest : public ui_test::UiTest {
protected:
    ColliderPressTest() {
        Seen().clear();
        GameObject& cameraObject = world.CreateObject("camera");
        cameraObject.tag = engine::Camera::kMainCameraTag;
        cameraObject.transform().SetPosition({0, 10, 0});
        cameraObject.transform().SetEulerAngles({90, 0, 0});
        camera = cameraObject.AddComponent<engine::Camera>();

        GameObject& dispenserObject = world.CreateObject("dispenser");
        dispenserObject.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
        dispenser = dispenserObject.AddComponentWith<PressRecorder>(
            [](PressRecorder& r) { r.label = "dispenser"; });

        GameObject& holderObject = world.CreateObject("holder");
        holder = holderObject.AddComponentWith<PressRecorder>(
            [](PressRecorder& r) { r.label = "holder"; });
        GameObject& lid = holderObject.CreateChild("lid");
        lid.transform().SetPosition({3, 0, 0});
        lid.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    }

    Vector2 ScreenOf(engine::Vector3 world) const { return camera->WorldToScreenPoint(world); }

    engine::Ref<engine::Camera> camera;
    engine::Ref<PressRecorder> dispenser;
    engine::Ref<PressRecorder> holder;
};

TEST_F(ColliderPressTest, APressReachesTheNearestHandlerAtOrAboveTheHitColliderOnce) {
    MouseDown(ScreenOf({0, 0, 0}));
    world.StepFrames(3);  // held: no more presses
    EXPECT_EQ(Seen(), (Entries{"dispenser pressed 1"}));
    EXPECT_NEAR(dispenser->point.y, 1.0f, 1e-4f);  // the top face
    MouseUp(ScreenOf({0, 0, 0}));
    world.Step();

    Seen().clear();
    Tap(ScreenOf({3, 0, 0}));   // the lid has no handler: its holder takes the press
    Tap(ScreenOf({-3, 0, 3}));  // the floor: nothing there
    EXPECT_EQ(Seen(), (Entries{"holder pressed 5"}));
}

TEST_F(ColliderPressTest, ThePressLandsBeforeTheFramesUpdate) {
    dispenser->noteUpdates = true;
    MouseDown(ScreenOf({0, 0, 0}));
    world.Step();
    EXPECT_EQ(Seen(), (Entries{"dispenser pressed 1", "dispenser update 1"}));
}

TEST_F(ColliderPressTest, UiOverThePointerAndDisabledHandlersTakeNothing) {
    const Vector2 middle = ScreenOf({0, 0, 0});
    Element("panel", {middle.x - 50, middle.y - 50, 100, 100});
    Tap(middle);
    EXPECT_TRUE(Seen().empty());

    engine::DestroyImmediate(canvasObject->transform().Find("panel")->gameObject());
    dispenser->SetEnabled(false);
    auto& second = dispenser->gameObject().AddComponentWith<PressRecorder>(
        [](PressRecorder& r) { r.label = "second"; });
    Tap(middle);
    EXPECT_EQ(Seen(), (Entries{"second pressed 3"}));
    EXPECT_NEAR(second.point.y, 1.0f, 1e-4f);
}

TEST(ColliderPressWithoutPhysicsTest, APressInAWorldWithoutCollidersMakesNoPhysicsWorld) {
    engine::Input::Reset();
    engine::World world;
    world.CreateObject("camera").AddComponent<engine::Camera>();
    engine::Input::PointerDown(0, 10, 10);
    world.Step();
    EXPECT_EQ(world.FindService<engine::PhysicsWorld>(), nullptr);
    engine::Input::Reset();
}

}  // namespace
