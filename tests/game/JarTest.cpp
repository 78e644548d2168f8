/*
 * Drives the pour-phase jar frame by frame with simulated pointer and touch input, and checks its
 * position, its tilt, the particle stream and the drops that land on the pancake parts. Each test
 * builds a jar with MakeJar first, because the accessors and StartPouring go through the shared
 * jar reference. Input is set before a step and the outcome is read after it, so the order of
 * input calls, steps and expectations decides what is tested. The frame counts rest on 60 steps a
 * second: a full tilt takes 60 / speed frames and the way back two fifths of that.
 */
#include "game/Jar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/KitchenFixture.h"

namespace {

using Assets::Scripts::PancakePart;
using engine::Input;
using engine::Vector3;
using kitchen_test::KitchenTest;

constexpr float kJarHeight = 1.0f;
// Local position of the batter surface in the upright jar; kTilted is where it must be once the
// tilt is complete. The two differ in x and y, so a surface that stayed put would fail the
// comparison.
const Vector3 kRest{0, 0.5f, 0};
const Vector3 kTilted{0.3f, 0.4f, 0};

// The kitchen of the pour phase: the pancake template's two parts at y = 0 under the jar, and
// a colour-picker strip across the screen that shows the kitchen at z = -3 (screen y 300..450).
class JarTest : public KitchenTest {
protected:
    JarTest() {
        prefab = kitchen_test::PancakeTemplate(1, Pancake::Type::Orange);
        pancake = engine::Instantiate(*prefab->GetComponent<Pancake>());

        engine::GameObject& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& picker = canvasObject.CreateChild("picker");
        auto& rect = picker.AddComponent<engine::RectTransform>();
        // With anchors and pivot all at the lower left corner, the anchored position reads
        // directly as screen pixels: 300 up plus a height of 150 gives the strip from 300 to 450.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({1080, 150});
        rect.SetAnchoredPosition({0, 300});
        picker.AddComponent<engine::Image>();
    }

    // Builds a jar and makes it the one the accessors use, replacing the reference to any earlier
    // jar without destroying it. Tests that build several therefore destroy each one themselves.
    Jar& MakeJar(float speed, float angle, Vector3 at = {-1, kJarHeight, 0}, bool active = true) {
        engine::GameObject& root = world.CreateObject("Jar");
        // Set before the Jar component is added, so that an inactive jar has had no active moment
        // in which to create its visual.
        root.SetActive(active);
        root.transform().SetPosition(at);
        // The root carries the position and this child the tilt. The visual and the fill hang
        // below it and tilt along, while the stream is a child of the root and keeps its
        // direction.
        engine::GameObject& tilting = root.CreateChild("tilt");
        engine::GameObject& visual = tilting.CreateChild("container");
        engine::GameObject& surface = tilting.CreateChild("fill");
        surface.transform().SetLocalPosition(kRest);
        auto& stream = root.CreateChild("stream").AddComponent<engine::ParticleSystem>();
        stream.emissionRate = 120;
        material = std::make_shared<engine::Material>();
        // The fields are filled in by the callback, not after the call: an active jar already has
        // its visual under the container when MakeJar returns, before any step.
        jar = root.AddComponentWith<Jar>([&](Jar& j) {
            j.fillMaterial = material;
            j.particles = stream;
            j.fill = surface.transform();
            j.container = visual.transform();
            j.jar = tilting.transform();
            j.speed = speed;
            j.rotateAngle = angle;
            j.movePosition = kTilted;
        });
        return *jar;
    }

    engine::Transform& Tilt() const { return *jar->jar; }
    engine::Transform& Fill() const { return *jar->fill; }
    engine::ParticleSystem& Stream() const { return *jar->particles; }
    // Part 0 is the red one over x -2..0 and part 1 the green one over x 0..2, in the order the
    // template creates them.
    PancakePart& Left() const { return *pancake->Parts().at(0); }
    PancakePart& Right() const { return *pancake->Parts().at(1); }
    size_t DropCount() const { return Left().Drops().size() + Right().Drops().size(); }

    // Pointer positions given as the kitchen point they show at the jar's height.
    void Down(float x, float z) {
        // Projected at the jar's height because the jar follows the pointer in that plane: moving
        // x from -1 to -0.6 here moves the jar by the same 0.4.
        const engine::Vector2 p = ScreenOf({x, kJarHeight, z});
        Input::PointerDown(0, p.x, p.y);
    }
    void MoveTo(float x, float z) {
        const engine::Vector2 p = ScreenOf({x, kJarHeight, z});
        Input::PointerMove(p.x, p.y);
    }
    void Up(float x, float z) {
        const engine::Vector2 p = ScreenOf({x, kJarHeight, z});
        Input::PointerUp(0, p.x, p.y);
    }
    // Pressed on the jar and held until it pours.
    void StartPouring() {
        // Pressing exactly on the jar leaves no offset between pointer and jar, so the coordinates
        // of a later MoveTo are also the jar's own x and z.
        const Vector3 at = jar->transform().position();
        Down(at.x, at.z);
        // Ends only when the jar pours, so the jar has to be active and its place on the screen
        // clear of the picker. At speed 2 and angle 60 this is 30 tilt frames and one more.
        while (!jar->CanAddDrops())
            world.Step();
    }

    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    // Compares the direction the forward axis is turned to instead of the quaternions, since a
    // quaternion and its negative describe the same rotation. The yaw of 90 stays fixed while the
    // angle changes.
    void ExpectTiltedBy(float angle) const {
        ExpectNear(Tilt().rotation() * Vector3::forward(),
                   engine::Quaternion::Euler(angle, 90, 0) * Vector3::forward());
    }

    std::unique_ptr<engine::GameObject> prefab;
    engine::Ref<Pancake> pancake;
    std::shared_ptr<engine::Material> material;
    engine::Ref<Jar> jar;
};

TEST_F(JarTest, TiltsInOneOverSpeedSecondsPoursFromTheNextFrameAndReturnsFaster) {
    struct Case {
        float speed, angle;
        int tiltFrames, returnFrames;  // at 60 frames a second
    };
    // For the first case, 60 degrees over 30 frames is 2 degrees a frame, and over 12 frames back
    // 5 degrees. The ratio of 2.5 holds in all three cases, and the negative angle covers tilting
    // the other way.
    const Case cases[] = {
        {2, 60, 30, 12},  // 0.5 s and 0.2 s
        {1, 45, 60, 24},
        {4, -30, 15, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        MakeJar(c.speed, c.angle);
        Down(-1, 0);
        // One frame short of the full tilt: the first case stands at 58 degrees here, so a jar
        // that tilts too fast fails the next check.
        world.StepFrames(c.tiltFrames - 1);
        EXPECT_NE(jar->Angle(), c.angle);
        EXPECT_FALSE(Stream().isEmitting());
        world.Step();
        EXPECT_EQ(jar->Angle(), c.angle);
        ExpectTiltedBy(c.angle);
        ExpectNear(Fill().localPosition(), kTilted);  // the batter surface arrives with it
        EXPECT_FALSE(jar->CanAddDrops());
        world.Step();
        EXPECT_TRUE(jar->CanAddDrops());
        EXPECT_TRUE(Stream().isEmitting());
        world.StepFrames(3);
        EXPECT_GT(Stream().particleCount(), 0);

        Up(-1, 0);
        world.Step();
        EXPECT_FALSE(jar->CanAddDrops());
        EXPECT_FALSE(Stream().isPlaying());  // stopped and cleared in the release frame
        EXPECT_EQ(Stream().particleCount(), 0);
        // The release step above was already the first return frame. With 12 return frames, 1 + 10
        // leaves the jar at 5 degrees, and the step after the check brings it to exactly 0.
        world.StepFrames(c.returnFrames - 2);
        EXPECT_NE(jar->Angle(), 0.0f);
        world.Step();
        EXPECT_EQ(jar->Angle(), 0.0f);
        ExpectTiltedBy(0);
        ExpectNear(Fill().localPosition(), kRest);
        // The next case builds its own jar, so this one must be gone before the pointer goes down
        // again; the step lets the destruction finish.
        engine::Destroy(jar->gameObject());
        world.Step();
    }
}

TEST_F(JarTest, WithAPourAngleOfZeroItPoursFromTheFirstHeldFrame) {
    MakeJar(2, 0);
    Down(-1, 0);
    world.Step();
    EXPECT_TRUE(jar->CanAddDrops());
    EXPECT_TRUE(Stream().isEmitting());
    // The jar stands elsewhere than at the last drop (the origin at first): one drop.
    EXPECT_EQ(DropCount(), 1u);
}

TEST_F(JarTest, PressingAgainWhileReturningTiltsOnFromTheCurrentAngle) {
    MakeJar(2, 60);
    StartPouring();
    Up(-1, 0);
    world.StepFrames(4);  // 4 x 5 degrees back
    EXPECT_FLOAT_EQ(jar->Angle(), 40.0f);
    Down(-1, 0);
    world.Step();
    // One tilt frame adds 2 degrees to the 40 left; nine more reach 60. Starting over from 0 would
    // give 2 here.
    EXPECT_FLOAT_EQ(jar->Angle(), 42.0f);
    world.StepFrames(9);
    EXPECT_EQ(jar->Angle(), 60.0f);
    EXPECT_FALSE(jar->CanAddDrops());
}

TEST_F(JarTest, FollowsThePointerHorizontallyWithoutJumpingAtThePress) {
    MakeJar(2, 60, {0.5f, kJarHeight, 0.3f});
    // The press is 1.5 to the left of the jar and 0.8 below it. The jar keeps that offset, so the
    // pointer's later move of 0.4 and 0.2 takes it from (0.5, 0.3) to (0.9, 0.5).
    Down(-1, -0.5f);  // away from the jar
    world.Step();
    ExpectNear(jar->transform().position(), {0.5f, kJarHeight, 0.3f});
    MoveTo(-0.6f, -0.3f);
    world.Step();
    ExpectNear(jar->transform().position(), {0.9f, kJarHeight, 0.5f});
    Up(-0.6f, -0.3f);
    // Lets the release have a frame of its own before the next press.
    world.Step();
    Down(2, 2);  // a new press takes a new offset
    world.Step();
    MoveTo(2, 1.5f);
    world.Step();
    // The second press at (2, 2) set the offset to (-1.1, -1.5), so the pointer at (2, 1.5) puts
    // the jar at (0.9, 0).
    ExpectNear(jar->transform().position(), {0.9f, kJarHeight, 0.0f});
}

TEST_F(JarTest, UnderASlantedCameraTheJarKeepsItsHeight) {
    camera->transform().SetPosition({0, 8, -6});
    camera->transform().SetEulerAngles({50, 0, 0});
    MakeJar(2, 60, {-1, kJarHeight, 0});
    Down(-0.5f, 0.5f);
    world.Step();
    ExpectNear(jar->transform().position(), {-1, kJarHeight, 0});
    for (float x : {0.0f, 0.5f, 1.0f}) {
        MoveTo(x, 0.8f);
        world.Step();
        // Compared exactly, not within a tolerance, so that no small drift in height from the
        // slanted view rays can build up unnoticed.
        EXPECT_EQ(jar->transform().position().y, kJarHeight);
    }
    // The pointer went from x -0.5 to 1, so the jar should have gone from -1 to about 0.5. This
    // rules out a jar that kept its height by not moving.
    EXPECT_GT(jar->transform().position().x, 0.0f);
}

TEST_F(JarTest, WhilePouringEachFrameWithMovementAddsOneDropUnderTheJar) {
    MakeJar(2, 60);
    StartPouring();
    world.Step();  // the first pouring frame drops at once: the last drop was at the origin
    ASSERT_EQ(DropCount(), 1u);
    world.StepFrames(5);  // held still: nothing new
    EXPECT_EQ(DropCount(), 1u);

    struct Move {
        float x, z;
        const PancakePart* part;
        float u, v;
    };
    // Expected u and v follow from the 2 x 2 parts: on the left one u = (x + 2) / 2, on the right
    // one u = x / 2, and v = (z + 1) / 2 on both. For (-1.5, 0.5) that is 0.25 and 0.75, or pixel
    // (64, 192) at 256 pixels a side.
    const Move moves[] = {
        {-1.5f, 0.5f, &Left(), 0.25f, 0.75f},
        {-0.5f, -0.5f, &Left(), 0.75f, 0.25f},
        {0.5f, 0.0f, &Right(), 0.25f, 0.5f},
        {1.8f, -0.9f, &Right(), 0.9f, 0.05f},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.x);
        const size_t before = m.part->Drops().size();
        MoveTo(m.x, m.z);
        world.Step();
        // An assertion that ends the test, because back() on an empty list is undefined and the
        // right part has no drops before the third move.
        ASSERT_EQ(m.part->Drops().size(), before + 1);
        const auto& drop = m.part->Drops().back();
        EXPECT_NEAR(drop.texCoords.x, m.u * 256, 0.05f);
        EXPECT_NEAR(drop.texCoords.y, m.v * 256, 0.05f);
    }
    EXPECT_EQ(DropCount(), 5u);
    world.Step();  // no movement
    EXPECT_EQ(DropCount(), 5u);
}

TEST_F(JarTest, ReleasingStopsThePourInTheSameFrame) {
    MakeJar(2, 60);
    StartPouring();
    world.Step();
    const size_t drops = DropCount();
    // Movement and release fall in the same frame. The new place alone would earn a drop, so the
    // count stays the same only if the release takes effect first.
    MoveTo(-1.2f, 0.2f);
    Up(-1.2f, 0.2f);
    world.Step();
    EXPECT_EQ(DropCount(), drops);
    EXPECT_FALSE(Stream().isPlaying());
    world.StepFrames(20);
    EXPECT_EQ(jar->Angle(), 0.0f);
    EXPECT_EQ(DropCount(), drops);
}

TEST_F(JarTest, OffThePancakeNoDropIsAdded) {
    engine::GameObject& table = world.CreateObject("table");
    // The box covers x 4..6 with its top at y -0.4, clear of the pancake, which ends at x 2. So 5
    // and 5.5 are over the table, 9 and 9.5 beyond both.
    table.transform().SetPosition({5, -0.5f, 0});
    table.AddComponent<engine::BoxCollider>().SetSize({2, 0.2f, 2});
    MakeJar(2, 60);
    StartPouring();
    world.Step();
    const size_t drops = DropCount();
    for (float x : {5.0f, 5.5f, 9.0f, 9.5f}) {  // over the table, then over nothing
        MoveTo(x, 0);
        world.Step();
        EXPECT_TRUE(jar->CanAddDrops());
    }
    EXPECT_EQ(DropCount(), drops);
}

// A cast that finds no part still counts as the last drop place, so coming back to where the
// previous drop fell pours again.
TEST_F(JarTest, AMissedCastStillMovesTheLastDropPlace) {
    engine::GameObject& table = world.CreateObject("table");
    table.transform().SetPosition({5, -0.5f, 0});
    table.AddComponent<engine::BoxCollider>().SetSize({2, 0.2f, 2});
    struct Case {
        const char* what;
        float x;
    };
    const Case cases[] = {{"over the table", 5.0f}, {"over nothing", 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeJar(2, 60);
        StartPouring();
        world.Step();
        // Drops stay on the shared pancake from one case to the next, so the checks compare with
        // this count instead of fixed numbers.
        const size_t drops = DropCount();
        ASSERT_GT(drops, 0u);
        MoveTo(c.x, 0);
        world.Step();
        EXPECT_EQ(DropCount(), drops);
        MoveTo(-1, 0);  // back over the spot of the last drop
        world.Step();
        EXPECT_EQ(DropCount(), drops + 1);
        Up(-1, 0);
        engine::Destroy(jar->gameObject());
        world.StepFrames(2);
    }
}

TEST_F(JarTest, AColourChangeColoursTheNextDropsAndParticlesOnly) {
    MakeJar(2, 60);
    jar->ChangeColor(engine::Color::red());
    StartPouring();
    world.StepFrames(3);
    const int redParticles = Stream().particleCount();
    ASSERT_GT(redParticles, 0);
    jar->ChangeColor(engine::Color::blue());
    EXPECT_EQ(material->color, engine::Color::blue());
    EXPECT_EQ(Stream().startColor, engine::Color::blue());
    MoveTo(-1.5f, 0);
    // Only the first of these frames moves the jar, so they add a single blue drop, while all
    // three let the stream emit in the new colour.
    world.StepFrames(3);

    ASSERT_EQ(Left().Drops().size(), 2u);
    EXPECT_EQ(Left().Drops()[0].color, kitchen_test::kRed);
    EXPECT_EQ(Left().Drops()[1].color, (engine::Color32{0, 0, 255, 255}));
    int red = 0, blue = 0;
    for (const auto& particle : Stream().particles()) {
        red += particle.color == engine::Color::red();
        blue += particle.color == engine::Color::blue();
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
}

TEST_F(JarTest, OverTheUiTheJarFollowsButNeitherTiltsNorStartsAPour) {
    MakeJar(2, 60);
    Down(-1, -3);  // on the colour picker
    // Four stops of 10 frames make 40, more than the 30 a full tilt would need, so an angle of 0
    // means the tilt never began.
    for (float x : {-1.0f, -0.8f, -0.6f, -0.4f}) {
        MoveTo(x, -3);
        world.StepFrames(10);
    }
    EXPECT_EQ(jar->Angle(), 0.0f);
    EXPECT_FALSE(jar->CanAddDrops());
    EXPECT_FALSE(Stream().isPlaying());
    EXPECT_EQ(DropCount(), 0u);
    ExpectNear(jar->transform().position(), {-0.4f, kJarHeight, 0});  // moved with the finger
}

TEST_F(JarTest, APourCarriesOnOverTheUi) {
    MakeJar(2, 60);
    // StartPouring would press at the jar itself, and moving on to the picker would then carry the
    // jar to z -3, off the pancake. With this offset the pointer at z -3 leaves the jar at z -0.5.
    Down(-1, -2.5f);  // outside the picker; the jar is 2.5 further up
    while (!jar->CanAddDrops())
        world.Step();
    world.Step();
    const size_t drops = DropCount();
    MoveTo(-1.2f, -3);  // onto the picker; the jar is still over the pancake
    world.Step();
    MoveTo(-1.4f, -3);
    world.Step();
    EXPECT_EQ(jar->Angle(), 60.0f);
    EXPECT_TRUE(Stream().isEmitting());
    EXPECT_EQ(DropCount(), drops + 2);
}

TEST_F(JarTest, AJarReturningUprightKeepsReturningWhileHeldOverTheUi) {
    MakeJar(2, 60);
    Down(-1, -2.5f);
    while (!jar->CanAddDrops())
        world.Step();
    Up(-1, -2.5f);
    // Two return frames bring the angle from 60 to 50; the 10 frames after the new press are just
    // enough for the rest at 5 degrees each.
    world.StepFrames(2);
    Down(-1, -3);  // pressed on the picker
    world.StepFrames(10);
    EXPECT_EQ(jar->Angle(), 0.0f);
    EXPECT_FALSE(jar->CanAddDrops());
}

TEST_F(JarTest, ASecondFingerOnTheUiHoldsTheTiltBack) {
    MakeJar(2, 60);
    const engine::Vector2 outside = ScreenOf({-1, kJarHeight, 0});
    const engine::Vector2 onPicker = ScreenOf({-1, kJarHeight, -3});
    Input::TouchDown(0, outside.x, outside.y);  // drives the mouse
    Input::TouchDown(1, onPicker.x, onPicker.y);
    // Longer than a full tilt of 30 frames, although the finger that drives the mouse is outside
    // the picker the whole time.
    world.StepFrames(40);
    EXPECT_EQ(jar->Angle(), 0.0f);
    Input::TouchUp(1, onPicker.x, onPicker.y);
    world.Step();  // the first finger still holds: no release
    world.StepFrames(30);
    EXPECT_EQ(jar->Angle(), 60.0f);
    Input::TouchUp(0, outside.x, outside.y);
    world.Step();
    EXPECT_FALSE(jar->CanAddDrops());
}

TEST_F(JarTest, DeactivatedMidPourTheJarComesBackUprightAndDry) {
    MakeJar(2, 60);
    StartPouring();
    jar->gameObject().SetActive(false);  // baking starts while the finger still holds
    // Checked without a step: deactivating the jar has to stop the stream at once.
    EXPECT_FALSE(Stream().isPlaying());
    Up(-1, 0);  // the release comes while the jar is inactive
    world.StepFrames(3);
    jar->gameObject().SetActive(true);
    world.StepFrames(3);
    EXPECT_FALSE(jar->CanAddDrops());
    EXPECT_FALSE(Stream().isPlaying());
    // Together with the 3 frames before, the jar has had 15 active frames, more than the 12 it
    // needs to return from 60 degrees.
    world.StepFrames(12);
    EXPECT_EQ(jar->Angle(), 0.0f);
}

TEST_F(JarTest, TheVisualFollowsTheSelectedJarAlsoMidPour) {
    MakeJar(2, 60);
    engine::Transform& visual = *jar->container;
    EXPECT_EQ(ChildNames(visual), std::vector<std::string>{"jar 1"});
    StartPouring();
    user.SetJar(JarType::Jar2);
    // The replaced visual stays listed as a child until the end of the frame, so the names are
    // read after a step.
    world.Step();
    EXPECT_EQ(ChildNames(visual), std::vector<std::string>{"jar 2"});
    EXPECT_TRUE(jar->CanAddDrops());
    // Other changes to the profile must leave exactly one visual in the container, neither a
    // second copy nor none.
    user.SetPlate(PlateType::Plate2);
    user.SetCoins(3);
    world.Step();
    EXPECT_EQ(ChildNames(visual), std::vector<std::string>{"jar 2"});
}

TEST_F(JarTest, AnInactiveJarWaitsAndIsCreatedWhenFirstActive) {
    MakeJar(2, 60, {-1, kJarHeight, 0}, false);
    EXPECT_EQ(jar->container->childCount(), 0);
    Down(-1, 0);
    MoveTo(0.5f, 0.5f);
    world.StepFrames(40);
    ExpectNear(jar->transform().position(), {-1, kJarHeight, 0});
    EXPECT_EQ(jar->Angle(), 0.0f);
    // Released before the jar becomes active, so that StartPouring below begins with a fresh
    // press.
    Up(0.5f, 0.5f);
    world.Step();

    user.SetJar(JarType::Jar2);
    jar->gameObject().SetActive(true);
    // Read straight after activation, without a step. The single name also shows that no visual
    // was made for the jar selected earlier.
    EXPECT_EQ(ChildNames(*jar->container), std::vector<std::string>{"jar 2"});
    StartPouring();
    world.Step();
    // Exactly one drop: the press and movement while the jar was inactive left none behind.
    EXPECT_EQ(DropCount(), 1u);
}

}  // namespace
