/*
 * Plays the topping phase through simulated pointer input and checks where dispensers fly, when
 * pieces drop and how a locked dispenser is opened by a video. World points are turned into screen
 * points by a camera looking straight down, so the tests press on what is visible at a place. Tap
 * and Down act at once, while Play schedules presses and releases for coming frames. Timing
 * follows 60 frames a second: a 0.5 s flight is 30 frames and a 0.2 s drop interval is 12. Video
 * outcomes are produced by calling the fake ad network directly, and sent statistics are read back
 * from the metrics capture.
 */
#include "game/Topping.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "ads/AdsManagerFixture.h"
#include "engine/core/Objects.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/DeselectButton.h"
#include "game/GameController.h"
#include "game/ToppingsController.h"
#include "tests/game/MetricsCapture.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using Strings = std::vector<std::string>;

constexpr int kTopping1 = AdsModule::AdPlacements::UnlockTopping1RewardPlacement;
constexpr int kTopping2 = AdsModule::AdPlacements::UnlockTopping2RewardPlacement;
// The place a selected dispenser flies to, at the same height as the points used for dragging.
const Vector3 kWork{0, 2, 0};

// Compares by distance, not per axis. Callers widen the tolerance where a position comes from
// interpolation, a drag or physics.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    return Vector3::Distance(a, b) <= tolerance;
}

// The topping phase of a kitchen seen from 10 units above (screen right is +x, screen up is
// +z): a plate at the origin, the toppings controller with dispensers A (home (-3, 1, 3)) and
// B (home (3, 1, 3)) and a video-locked R (home (0, 1, 4)), all working at (0, 2, 0) after a
// flight of 0.5 s, with maxCount 5, and a deselect button at (0, 0.5, -4). Each dispenser
// drops its own piece template ("piece A"), a small box with a rigid body.
class ToppingsTest : public ads_testing::AdsManagerTest {
protected:
    ToppingsTest() {
        // Screen state is shared between tests, so it is reset before the camera is made and again
        // in the destructor; ScreenOf depends on it.
        engine::Screen::Reset();
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = engine::Camera::kMainCameraTag;
        cameraObject.transform().SetPosition({0, 10, 0});
        cameraObject.transform().SetEulerAngles({90, 0, 0});
        camera = cameraObject.AddComponent<engine::Camera>();

        GameObject& plate = world.CreateObject("Plate");
        // Centred at the origin and 0.2 thick, so its top lies at y = 0.1 and its edges at 2 on x
        // and z.
        plate.AddComponent<engine::BoxCollider>().SetSize({4, 0.2f, 4});

        game = world.CreateObject("Kitchen").AddComponent<GameController>();
        GameObject& toppings = world.CreateObject("Toppings");
        controller = toppings.AddComponentWith<ToppingsController>(
            [this](ToppingsController& c) { c.gameController = game; });
        // The two refer to each other, so the game can be given its controller only once both
        // exist.
        game->toppingsController = controller;

        GameObject& deselectObject = world.CreateObject("Deselect");
        deselectObject.transform().SetPosition({0, 0.5f, -4});
        deselectObject.AddComponent<engine::BoxCollider>();
        deselect = deselectObject.AddComponentWith<DeselectButton>(
            [this](DeselectButton& d) { d.toppingsController = controller; });
        // Starts hidden; the tests expect it to show only while a dispenser is selected.
        deselectObject.SetActive(false);

        // Dispensers come last because MakeDispenser uses both the controller and the deselect
        // button.
        a = MakeDispenser("A", {-3, 1, 3});
        b = MakeDispenser("B", {3, 1, 3});
        r = MakeDispenser("R", {0, 1, 4}, true);
    }
    ~ToppingsTest() override {
        // The world must let go of the input system before the member that owns it is destroyed.
        if (input)
            world.RemoveSystem(*input);
        engine::Screen::Reset();
    }

    engine::Ref<Topping> MakeDispenser(const std::string& name, Vector3 home,
                                       bool rewarded = false) {
        // The templates stay owned here for the whole test, since the dispenser is given a
        // reference to one. Holding them by pointer keeps their addresses fixed while the vector
        // grows.
        pieces.push_back(engine::CreateTemplate("piece " + name));
        pieces.back()->AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        pieces.back()->AddComponent<engine::Rigidbody>();

        GameObject& object = controller->gameObject().CreateChild(name);
        object.transform().SetPosition(home);
        object.AddComponent<engine::BoxCollider>();
        GameObject& spawn = object.CreateChild("spawn");
        // One unit below the dispenser, so at the working place (0, 2, 0) pieces appear at (0, 1,
        // 0). The 90 degree turn about y does not move this point.
        spawn.transform().SetLocalPosition({0, -1, 0});
        GameObject* icon = rewarded ? &object.CreateChild("ad icon") : nullptr;
        Topping& topping = object.AddComponentWith<Topping>([&](Topping& t) {
            t.toppingsController = controller;
            t.toppings = *pieces.back();
            t.maxCount = 5;
            t.spawnPoint = spawn.transform();
            t.deselectButton = deselect->gameObject();
            t.isRewarded = rewarded;
            t.adIcon = icon;
            t.placementId = kTopping1;
            t.statGroup = "ads_topping_3";
            t.transactionTime = 0.5f;
            t.enabledPosition = kWork;
            t.enabledRotation = {0, 90, 0};
        });
        // Registered with the controller as well as being its child object.
        controller->toppings.emplace_back(topping);
        return topping;
    }

    Vector2 ScreenOf(Vector3 point) const { return camera->WorldToScreenPoint(point); }
    // A press in this frame on what shows at the point.
    void Down(Vector3 point) {
        const Vector2 p = ScreenOf(point);
        Input::PointerDown(0, p.x, p.y);
    }
    void MoveTo(Vector3 point) {
        const Vector2 p = ScreenOf(point);
        Input::PointerMove(p.x, p.y);
    }
    void Up() {
        // Releases wherever the pointer was last, so letting go adds no movement to a drag.
        const Vector3 p = Input::mousePosition();
        Input::PointerUp(0, p.x, p.y);
    }
    // The press is held for one step. No step follows the release, so callers advance the world
    // themselves, and checks made right after a tap see the result of the press.
    void Tap(Vector3 point) {
        Down(point);
        world.Step();
        Up();
    }
    // Tapped, then flown to the working place.
    void SelectAndArrive(const engine::Ref<Topping>& dispenser) {
        Tap(dispenser->transform().position());
        // Together with the step inside Tap this is 31 frames, one more than the flight needs.
        world.StepFrames(30);
        ASSERT_TRUE(dispenser->Selected());
        ASSERT_TRUE(Near(dispenser->transform().position(), kWork));
    }

    // Script lines "<frames from now> press|release", all at a point away from the dispensers.
    void Play(const std::vector<std::pair<int, const char*>>& lines) {
        // An earlier script is taken out of the world before its object is replaced, so a test may
        // call this repeatedly.
        if (input)
            world.RemoveSystem(*input);
        // At the dispenser's working height but 1.5 units aside on x and z, so the press starts a
        // drag and does not land on the dispenser.
        const Vector2 p = ScreenOf({1.5f, 2, -1.5f});
        std::string text;
        for (const auto& [frames, action] : lines)
            text += std::to_string(world.frameCount() + frames) + " " + action + " " +
                    std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
        // Scripts count frames from the start of the world, which is why the current count was
        // added: at frame 31, a line for 1 becomes frame 32, the next one stepped.
        const engine::InputScript script = engine::InputScript::Parse(text);
        ASSERT_TRUE(script.ok()) << script.error()->ToString();
        input = std::make_unique<engine::ScriptedInput>(world,
                                                        engine::InputScriptPlayer(script.events()));
        world.AddSystem(*input);
    }

    // The pieces under the controller, by name.
    Strings Pieces() const {
        // The dispensers are children of the controller too, so the name prefix picks out the
        // dropped pieces.
        Strings names;
        const engine::Transform& node = controller->transform();
        for (int i = 0; i < node.childCount(); ++i)
            if (node.GetChild(i).gameObject().name().starts_with("piece"))
                names.push_back(node.GetChild(i).gameObject().name());
        return names;
    }
    // Steps `frames` frames and returns the frames (1 = the first one stepped) in which pieces
    // appeared.
    std::vector<int> DropFrames(int frames) {
        // A frame is listed once per new piece, so two pieces in one frame would put its number in
        // twice.
        std::vector<int> drops;
        size_t count = Pieces().size();
        for (int i = 1; i <= frames; ++i) {
            world.Step();
            for (; count < Pieces().size(); ++count)
                drops.push_back(i);
        }
        return drops;
    }
    // A new level: the controller's object off for a frame and on again.
    void NextLevel() {
        // No step follows the switch back on, so callers see the state that re-enabling leaves
        // behind.
        controller->gameObject().SetActive(false);
        world.Step();
        controller->gameObject().SetActive(true);
    }

    engine::PlayerPrefs::Scope prefs;
    kitchen_test::MetricsCapture metrics;
    engine::Ref<engine::Camera> camera;
    engine::Ref<GameController> game;
    engine::Ref<ToppingsController> controller;
    engine::Ref<DeselectButton> deselect;
    std::vector<std::unique_ptr<GameObject>> pieces;
    engine::Ref<Topping> a, b, r;
    std::unique_ptr<engine::ScriptedInput> input;
};

TEST_F(ToppingsTest, PiecesDropAtThePressThenEveryFifthOfASecondUpToTheLevelsMaximum) {
    SelectAndArrive(a);
    EXPECT_TRUE(deselect->gameObject().activeSelf());
    // Held 2 s, then pressed again.
    Play({{1, "press"}, {121, "release"}, {140, "press"}, {141, "release"}});
    // Drops are 12 frames apart. The hold lasts until 121, but the fifth piece at 49 reaches the
    // maximum, so neither frame 61 nor the press at 140 adds one.
    EXPECT_EQ(DropFrames(150), (std::vector<int>{1, 13, 25, 37, 49}));
    EXPECT_EQ(game->ToppingPhaseQuality(), GameController::PhaseQuality::Ok);
    EXPECT_EQ(metrics.Events(), (Strings{"main topping_start"}));

    // The next level starts again from nothing, with the dispenser at home.
    NextLevel();
    EXPECT_TRUE(Pieces().empty());
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(Near(a->transform().position(), {-3, 1, 3}));
    EXPECT_FALSE(deselect->gameObject().activeSelf());
    SelectAndArrive(a);
    // Released after 0.3 s: two pieces; a new press drops the next at once and goes on.
    Play({{1, "press"}, {19, "release"}, {40, "press"}, {60, "release"}});
    // The first hold ends at 19, before the drop due at 25. The second restarts the interval at
    // its own press: 40, then 52, and its release at 60 comes before 64. That is four pieces,
    // still under the maximum of 5.
    EXPECT_EQ(DropFrames(70), (std::vector<int>{1, 13, 40, 52}));
    // The start event is not sent again for the second level.
    EXPECT_EQ(metrics.Events().size(), 1u);
}

TEST_F(ToppingsTest, AFlightTakesItsTimeFromWhereverItIsAndThenTheDispenserFollowsThePointer) {
    Tap(a->transform().position());
    // With the step inside Tap, 15 of the 30 frames have passed: from (-3, 1, 3) to (0, 2, 0) the
    // middle is (-1.5, 1.5, 1.5).
    world.StepFrames(14);  // half way
    const Vector3 halfWay = a->transform().position();
    EXPECT_TRUE(Near(halfWay, {-1.5f, 1.5f, 1.5f}, 1e-3f));
    Tap(halfWay);  // re-aimed: another 0.5 s from here
    // Tap's step and these 28 make 29 frames, one short of a full flight. Had the second tap kept
    // the first flight's clock, the dispenser would have arrived long before.
    world.StepFrames(28);
    EXPECT_FALSE(Near(a->transform().position(), kWork));
    world.Step();
    EXPECT_TRUE(Near(a->transform().position(), kWork));
    EXPECT_TRUE(Near(a->transform().eulerAngles(), {0, 90, 0}, 1e-2f));
    EXPECT_TRUE(Pieces().empty());  // taps on the dispenser are not drags

    Down({1.5f, 2, -1.5f});
    world.Step();
    EXPECT_TRUE(Near(a->transform().position(), kWork));  // no jump at the press
    MoveTo({2.5f, 2, -0.5f});
    world.Step();
    // The dispenser moves by as much as the pointer, not to it: a shift of (1, 0, 1) from (0, 2,
    // 0) gives (1, 2, 1).
    EXPECT_TRUE(Near(a->transform().position(), {1, 2, 1}, 1e-3f));
    Up();
    world.Step();
}

TEST_F(ToppingsTest, SelectingAnotherSendsTheFirstHomeAndOnlyTheSelectedOneDrops) {
    SelectAndArrive(a);
    Tap(b->transform().position());
    // One step is enough for both changes, so there is no frame left in which the two are selected
    // together.
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(b->Selected());
    EXPECT_TRUE(Pieces().empty());  // the tap on B is no drag of A
    world.StepFrames(30);
    EXPECT_TRUE(Near(a->transform().position(), {-3, 1, 3}));
    EXPECT_TRUE(Near(a->transform().eulerAngles(), Vector3::zero(), 1e-2f));
    // Stays visible because B is now selected in place of A.
    EXPECT_TRUE(deselect->gameObject().activeSelf());
    Play({{1, "press"}, {2, "release"}});
    world.StepFrames(3);
    // The short press gives a single piece, and its name shows that it came from B's template and
    // not from A's.
    EXPECT_EQ(Pieces(), (Strings{"piece B"}));
}

TEST_F(ToppingsTest, DeselectingSendsTheDispenserHomeStopsItsPiecesAndKeepsTheDropped) {
    SelectAndArrive(a);
    Play({{1, "press"}, {60, "release"}});
    // The first piece comes at frame 1 and the next would be due at 13, so exactly one exists
    // here.
    world.StepFrames(5);
    ASSERT_EQ(Pieces().size(), 1u);
    // A second finger on the deselect button while the first still holds.
    deselect->OnColliderPress({});
    // The script still holds its press until frame 60, so drops at 13, 25 and 37 would show if
    // deselecting did not stop them. The same 40 frames also cover the 30 frame flight home.
    world.StepFrames(40);
    EXPECT_EQ(Pieces().size(), 1u);
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(Near(a->transform().position(), {-3, 1, 3}));
    EXPECT_FALSE(deselect->gameObject().activeSelf());

    // Takes the script past its release at frame 60, so the next tap starts with the pointer up.
    world.StepFrames(20);
    SelectAndArrive(a);
    Tap({0, 0.5f, -4});  // the button itself
    world.Step();
    EXPECT_FALSE(a->Selected());
    EXPECT_FALSE(deselect->gameObject().activeSelf());
    EXPECT_EQ(Pieces().size(), 1u);
}

TEST_F(ToppingsTest, PiecesFallOntoThePlateAndComeToRest) {
    SelectAndArrive(a);
    Play({{1, "press"}, {2, "release"}});
    world.Step();
    ASSERT_EQ(Pieces().size(), 1u);
    // Dropped upright at the spawn point under the turned dispenser.
    const engine::Transform& dropped =
        controller->transform().GetChild(controller->transform().childCount() - 1);
    // The tolerance leaves room for the piece to have begun falling in the step that dropped it.
    EXPECT_TRUE(Near(dropped.position(), {0, 1, 0}, 0.05f));
    // The dispenser is turned 90 degrees at this point, so an inherited rotation would be far
    // outside the limit.
    EXPECT_LT(engine::Quaternion::Angle(dropped.rotation(), engine::Quaternion::Identity()), 0.1f);
    world.StepSeconds(3);
    ASSERT_EQ(Pieces().size(), 1u);
    const GameObject& piece =
        controller->transform().GetChild(controller->transform().childCount() - 1).gameObject();
    const auto* body = piece.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(body->velocity().Magnitude(), 0.05f);
    const Vector3 at = piece.transform().position();
    // The plate's top at 0.1 plus half the piece's height of 0.2 puts its centre at 0.2.
    EXPECT_NEAR(at.y, 0.2f, 0.05f);  // on the plate's top at 0.1
    EXPECT_LT(std::abs(at.x), 2.0f);
    EXPECT_LT(std::abs(at.z), 2.0f);
}

TEST_F(ToppingsTest, ALockedDispenserAsksForAVideoAndOnlyAnEarnedOneUnlocksAndSelectsIt) {
    enum class Step { Shown, Reward, Closed, FailedToPlay };
    struct Case {
        const char* name;
        int placement;  // the second one has no video at all
        std::vector<Step> steps;
        bool unlocked;
    };
    // Being shown or closed is not enough; only the case with a reward step unlocks.
    const Case cases[] = {
        {"earned", kTopping1, {Step::Shown, Step::Reward, Step::Closed}, true},
        {"closed early", kTopping1, {Step::Shown, Step::Closed}, false},
        {"failed to play", kTopping1, {Step::FailedToPlay}, false},
        {"no loaded blocks", kTopping2, {}, false},
    };
    // The reply covers the first placement only, which leaves the second ready but without a video
    // to play.
    Reply(kTopping1, {{24, "rewarded", "topping-video"}});
    Ready({kTopping1, kTopping2});
    GameObject& icon = *r->adIcon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextLevel();  // locked again, badge shown again
        EXPECT_TRUE(icon.activeSelf());
        // Events pile up across the cases, so this mark separates the ones sent by the current
        // case.
        const size_t sent = metrics.Events().size();
        r->placementId = c.placement;
        // Loaded again for each case, including the last, where the dispenser asks through a
        // placement that has no such video.
        network->SetRewardedLoaded("topping-video", true);
        // Another dispenser is selected first, to show that asking for a video already deselects
        // it.
        a->SetSelected(true);
        Tap(r->transform().position());
        EXPECT_FALSE(a->Selected());  // sent home before the video
        EXPECT_FALSE(r->Selected());
        for (Step step : c.steps) {
            switch (step) {
                case Step::Shown:
                    network->RewardedShown("topping-video");
                    break;
                case Step::Reward:
                    network->RewardEarned("topping-video");
                    break;
                case Step::Closed:
                    network->RewardedClosed("topping-video");
                    break;
                case Step::FailedToPlay:
                    network->RewardedPlayFailed("topping-video");
                    break;
            }
        }
        EXPECT_EQ(r->Selected(), c.unlocked);
        EXPECT_EQ(icon.activeSelf(), !c.unlocked);
        const Strings events = metrics.Events();
        // The request is sent in all four cases. The shown event follows the reward and not the
        // display: the case closed early was displayed and does not send it.
        Strings expected{"ads_topping_3 ads_requested"};
        if (c.unlocked)
            expected.push_back("ads_topping_3 ads_shown");
        EXPECT_EQ(Strings(events.begin() + static_cast<long>(sent), events.end()), expected);
        // Leaves the call list empty after the last case, so the count at the end of the test
        // covers only what follows the loop.
        network->ClearCalls();
    }

    // Once unlocked, a tap selects at once without another video.
    NextLevel();
    network->SetRewardedLoaded("topping-video", true);
    // The last case left the dispenser on the placement without a video.
    r->placementId = kTopping1;
    Tap(r->transform().position());
    network->RewardedShown("topping-video");
    network->RewardEarned("topping-video");
    network->RewardedClosed("topping-video");
    world.StepFrames(30);
    // Tapped where it has arrived, after the flight; a count of one ShowRewarded call proves that
    // this tap asked for nothing.
    Tap(r->transform().position());
    EXPECT_TRUE(r->Selected());
    EXPECT_EQ(network->CountCalls("ShowRewarded topping-video"), 1);
}

TEST_F(ToppingsTest, WithoutAnAdsManagerALockedDispenserStaysLocked) {
    // Ready was not called in this test, so the request finds no manager. The request event is
    // sent all the same, before or despite that failure.
    Tap(r->transform().position());
    world.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No instance for AdsManager"));
    EXPECT_FALSE(r->Selected());
    EXPECT_TRUE(r->adIcon->activeSelf());
    EXPECT_EQ(metrics.Events(), (Strings{"ads_topping_3 ads_requested"}));
}

TEST_F(ToppingsTest, TheLevelsEndDropsAPendingVideo) {
    Reply(kTopping1, {{24, "rewarded", "topping-video"}});
    Ready({kTopping1});
    Tap(r->transform().position());  // nothing loaded: it plays when it loads
    // The level ends between the tap and the load, so the load below finds no request waiting and
    // nothing is shown.
    NextLevel();
    network->RewardedLoaded("topping-video");
    EXPECT_EQ(network->CountCalls("ShowRewarded topping-video"), 0);
    EXPECT_FALSE(r->Selected());
}

}  // namespace
