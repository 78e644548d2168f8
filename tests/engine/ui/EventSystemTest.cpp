/*
 * Plays mouse and touch input into a small UI and checks which handlers get press, release, click
 * and drag events, and in what order. A test feeds input through the mouse helpers or Input, and
 * world.Step() then runs the frame in which the event system reacts to it. Recorder components
 * write entries such as b:Down to the shared Journal, with #id added for a finger, and the tests
 * compare it with the full expected list, so a missing, extra or misplaced event fails. Button
 * tests count onClick calls instead. A Journal that serves several scenarios in one test is
 * cleared between them.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using ui_test::ClickRecorder;
using ui_test::DragRecorder;
using ui_test::Journal;
using ui_test::PointerRecorder;
using ui_test::UiTest;
using Entries = std::vector<std::string>;

class EventSystemTest : public UiTest {
protected:
    // The element's name doubles as the recorder's label, so a Journal entry tells which element
    // got the event. With a parent, the area is measured from the parent's corner: {10, 10, 50,
    // 50} inside an element at (100, 100) covers 110 to 160 on both axes.
    PointerRecorder& Recorded(const char* name, engine::Rect area, GameObject* parent = nullptr) {
        auto& r = Element(name, area, parent).AddComponent<PointerRecorder>();
        r.label = name;
        return r;
    }
};

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameElement) {
    struct Case {
        const char* label;
        Vector2 down;
        Vector2 up;
        Entries expected;
    };
    // Button b covers x 100 to 300 and o covers 400 to 600, both at y 100 to 300, so (600, 600)
    // misses both. The release goes to the element that was pressed, wherever the pointer is by
    // then; a press that hit nothing leaves nobody to tell, even when the release lands on b.
    const std::vector<Case> cases = {
        {"on the button", {150, 150}, {160, 170}, {"b:Down", "b:Up", "b:Click"}},
        {"released elsewhere", {150, 150}, {600, 600}, {"b:Down", "b:Up"}},
        {"released on another element", {150, 150}, {450, 150}, {"b:Down", "b:Up"}},
        {"pressed elsewhere", {450, 150}, {150, 150}, {"o:Down", "o:Up"}},
        {"pressed on nothing", {600, 600}, {150, 150}, {}},
    };
    Recorded("b", {100, 100, 200, 200});
    Recorded("o", {400, 100, 200, 200});
    for (const Case& c : cases) {
        Journal().clear();
        MouseDown(c.down);
        // Press, move and release each get a frame of their own here; the next test covers a press
        // and release that share one.
        world.Step();
        MouseMove(c.up);
        world.Step();
        MouseUp(c.up);
        world.Step();
        EXPECT_EQ(Journal(), c.expected) << c.label;
    }
}

TEST_F(EventSystemTest, APressAndReleaseInOneFrameClicks) {
    Recorded("b", {100, 100, 200, 200});
    MouseDown({150, 150});
    MouseUp({150, 150});
    world.Step();
    EXPECT_EQ(Journal(), (Entries{"b:Down", "b:Up", "b:Click"}));
    // A further frame without new input must not replay the release, so the count stays at three.
    world.Step();
    EXPECT_EQ(Journal().size(), 3u);
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAbove) {
    // The label is hit; the button above it takes everything.
    GameObject& button = Recorded("b", {100, 100, 200, 200}).gameObject();
    // The label covers 110 to 160, so the tap at (120, 120) lands on it and not on the bare
    // button.
    Element("label", {10, 10, 50, 50}, &button, false).AddComponent<engine::Text>();
    Tap({120, 120});
    EXPECT_EQ(Journal(), (Entries{"b:Down", "b:Up", "b:Click"}));

    // A click relay under a press handler: the press goes up, the click stays on the relay.
    Journal().clear();
    // In button space the relay starts at (100, 100), which puts it at 200 to 250 on screen, clear
    // of the label. Press and click look for their handlers separately, so one tap can end on two
    // objects.
    GameObject& relay = Element("relay", {100, 100, 50, 50}, &button);
    relay.AddComponent<ClickRecorder>().label = "relay";
    Tap({210, 210});
    EXPECT_EQ(Journal(), (Entries{"b:Down", "b:Up", "relay:Click"}));

    // Every handler of the receiving object gets the event, in component order.
    Journal().clear();
    button.AddComponent<ClickRecorder>().label = "second";
    Tap({120, 120});
    EXPECT_EQ(Journal(), (Entries{"b:Down", "b:Up", "b:Click", "second:Click"}));

    // Disabled handlers are skipped.
    Journal().clear();
    // With the recorder off, no handler is left for the press, yet the click still reaches the
    // other component. A click therefore doesn't depend on anyone having handled the press.
    button.GetComponent<PointerRecorder>()->SetEnabled(false);
    Tap({120, 120});
    EXPECT_EQ(Journal(), (Entries{"second:Click"}));
}

// Each block blocks the click for one reason and undoes it before the next block, so a count that
// stays at 1 can be blamed on that reason alone.
TEST_F(EventSystemTest, ButtonsClickOnlyWhileTheyCan) {
    GameObject& object = Element("button", {100, 100, 200, 200});
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.onClick.Subscribe([&] { ++clicks; });

    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    button.interactable = true;

    // The group sits on the canvas object, above the button, and switches off clicks for what lies
    // below it while the button's own flag stays true.
    auto& group = canvasObject->AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    group.interactable = true;

    // Deactivated between press and release.
    MouseDown({150, 150});
    world.Step();
    object.SetActive(false);
    MouseUp({150, 150});
    world.Step();
    object.SetActive(true);
    EXPECT_EQ(clicks, 1);

    // Covered by a later element that takes no clicks: the cover takes the hit.
    Element("cover", {0, 0, 1080, 1920});
    // The button is active and interactable again by now, so only the cover can keep the count at
    // 1.
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EachFingerIsItsOwnPointer) {
    Recorded("left", {100, 100, 200, 200});
    Recorded("right", {500, 100, 200, 200});
    // The first argument is the finger id. It comes back as the # suffix in the Journal and is the
    // key for pointerData.
    Input::TouchDown(3, 150, 150);
    Input::TouchDown(8, 550, 150);
    world.Step();
    EXPECT_EQ(Journal(), (Entries{"left:Down#3", "right:Down#8"}));
    EXPECT_TRUE(events->pointerData(3).has_value());
    // The mouse gets no pointer data while only fingers have been used.
    EXPECT_FALSE(events->pointerData(engine::PointerEventData::kMousePointerId).has_value());

    Input::TouchUp(8, 560, 160);
    world.Step();
    // A cancelled finger gives its element an Up but no Click, though it never left the element.
    // Finger 8 was lifted over the element it had pressed and does click.
    Input::TouchCancel(3);
    world.Step();
    EXPECT_EQ(Journal(),
              (Entries{"left:Down#3", "right:Down#8", "right:Up#8", "right:Click#8", "left:Up#3"}));
    // Pointer data lasts only as long as the touch does.
    EXPECT_FALSE(events->pointerData(3).has_value());
}

TEST_F(EventSystemTest, ATapIsNotCountedAgainThroughTheMouseItDrives) {
    GameObject& object = Element("button", {100, 100, 200, 200});
    int clicks = 0;
    auto subscription = object.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    Input::TouchDown(0, 150, 150);
    world.Step();
    Input::TouchUp(0, 150, 150);
    world.Step();
    // One frame more than the tap needs, so that a click arriving late through the mouse would
    // still be counted.
    world.Step();
    EXPECT_EQ(clicks, 1);

    // Down and up within one frame.
    Input::TouchDown(1, 150, 150);
    Input::TouchUp(1, 150, 150);
    world.Step();
    world.Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AFingerThatVanishesIsReleasedWithoutAClick) {
    Recorded("b", {100, 100, 200, 200});
    Input::TouchDown(4, 150, 150);
    world.Step();
    // Reset drops the touch without any TouchUp, so the event system has to notice by itself that
    // finger 4 is gone. It sends the Up, which keeps the element from staying pressed, and no
    // Click.
    Input::Reset();
    world.Step();
    EXPECT_EQ(Journal(), (Entries{"b:Down#4", "b:Up#4"}));
}

// The distance to the threshold is measured from the press, while each delta is measured from the
// previous position. That is why the first delta is (4, -6), from (206, 206) to (210, 200), and
// not the (10, 0) travelled since the press.
TEST_F(EventSystemTest, DragsStartPastTheThresholdAndEndAtTheRelease) {
    GameObject& object = Element("list", {100, 100, 400, 400});
    auto& drag = object.AddComponent<DragRecorder>();
    events->pixelDragThreshold = 10;

    MouseDown({200, 200});
    world.Step();
    MouseMove({206, 206});  // 8.5 pixels away
    world.Step();
    EXPECT_TRUE(Journal().empty());
    MouseMove({210, 200});  // exactly the threshold
    world.Step();
    MouseMove({230, 180});
    world.Step();
    world.Step();  // no movement, no drag event
    // The release also moves the pointer by (10, 0), and this last stretch is delivered as a Drag
    // before EndDrag.
    MouseUp({240, 180});
    world.Step();
    EXPECT_EQ(Journal(), (Entries{"d:BeginDrag", "d:Drag", "d:Drag", "d:Drag", "d:EndDrag"}));
    // The drag still reports where the press began, not the point where the threshold was reached.
    EXPECT_EQ(drag.pressPosition, Vector2(200, 200));
    EXPECT_EQ(drag.deltas, (std::vector<Vector2>{{4, -6}, {20, -20}, {10, 0}}));
}

TEST_F(EventSystemTest, ADragTakesTheClickAwayFromTheButtonPressed) {
    GameObject& list = Element("list", {100, 100, 400, 400});
    list.AddComponent<DragRecorder>();
    // The item covers 150 to 250 on screen and handles presses but no drags, so the press stops at
    // the item while the drag goes up to the list.
    auto& inner = Recorded("item", {50, 50, 100, 100}, &list);
    Button& button = inner.gameObject().AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.onClick.Subscribe([&] { ++clicks; });

    MouseDown({160, 160});
    world.Step();
    EXPECT_TRUE(button.IsPressed());
    MouseMove({190, 160});
    world.Step();
    // The start of the drag releases the button at once, although the pointer is still over it at
    // (190, 160).
    EXPECT_FALSE(button.IsPressed());
    MouseMove({160, 160});  // back over the button
    world.Step();
    MouseUp({160, 160});
    world.Step();
    EXPECT_EQ(clicks, 0);
    // The item's Up falls between BeginDrag and the first Drag, and there is no second Up at the
    // real release. The move back yields the second Drag; the release doesn't move and yields
    // none.
    EXPECT_EQ(Journal(),
              (Entries{"item:Down", "d:BeginDrag", "item:Up", "d:Drag", "d:Drag", "d:EndDrag"}));
}

TEST_F(EventSystemTest, TwoFingersDragTwoElements) {
    auto& left = Element("left", {0, 0, 500, 500}).AddComponent<DragRecorder>();
    left.label = "L";
    auto& right = Element("right", {500, 0, 500, 500}).AddComponent<DragRecorder>();
    right.label = "R";
    // Even with a zero threshold a press alone starts no drag: in the Journal L finishes BeginDrag
    // and Drag before R begins, so both start in the frame of the moves.
    events->pixelDragThreshold = 0;
    Input::TouchDown(1, 100, 100);
    Input::TouchDown(2, 600, 100);
    world.Step();
    Input::TouchMove(1, 120, 100);
    Input::TouchMove(2, 600, 130);
    world.Step();
    Input::TouchUp(2, 600, 130);
    world.Step();
    Input::TouchUp(1, 120, 100);
    world.Step();
    EXPECT_EQ(left.deltas, (std::vector<Vector2>{{20, 0}}));
    EXPECT_EQ(right.deltas, (std::vector<Vector2>{{0, 30}}));
    EXPECT_EQ(Journal(), (Entries{"L:BeginDrag", "L:Drag", "R:BeginDrag", "R:Drag", "R:EndDrag",
                                  "L:EndDrag"}));
}

// Destroys its own object when clicked, and throws when pressed.
class Fragile : public engine::Behaviour,
                public engine::IPointerClickHandler,
                public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEventData&) override {
        // The exception has to end up in the log and must not stop the frame or the click that
        // follows.
        throw std::runtime_error("pressed too hard");
    }
    void OnPointerClick(const engine::PointerEventData&) override {
        Journal().push_back("fragile:Click");
        // The object dies while its own click is being delivered, with another click handler still
        // to come.
        engine::DestroyImmediate(gameObject());
    }
};

TEST_F(EventSystemTest, HandlersMayThrowOrDestroyWhatTheyHandle) {
    GameObject& object = Element("fragile", {100, 100, 200, 200});
    object.AddComponent<Fragile>();
    // Added after Fragile, so its turn would come once the object is gone. The missing after:Click
    // shows that delivery stops there.
    object.AddComponent<ClickRecorder>().label = "after";
    Tap({150, 150});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pressed too hard"));
    EXPECT_EQ(Journal(), (Entries{"fragile:Click"}));
    EXPECT_EQ(canvasObject->childCount(), 0u);
    // Tapping the empty place again must find no leftover of the destroyed object.
    Tap({150, 150});
    EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(EventSystemTest, ASecondEventSystemStaysIdle) {
    GameObject& object = Element("button", {100, 100, 200, 200});
    int clicks = 0;
    auto subscription = object.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    GameObject& second = world.CreateObject("second");
    // The warning is expected as soon as the component is added, before any frame runs.
    second.AddComponent<engine::EventSystem>();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Only one event system runs in a world; the one on second stays idle"));
    Tap({150, 150});
    // Two active systems would each deliver the tap and make this 2.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::EventSystem::current(), events.Get());

    // The idle one takes over when the first goes away.
    engine::DestroyImmediate(events->gameObject());
    EXPECT_EQ(engine::EventSystem::current(), second.GetComponent<engine::EventSystem>());
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, DisablingTheEventSystemReleasesItsPointers) {
    Recorded("b", {100, 100, 200, 200});
    MouseDown({150, 150});
    world.Step();
    // Disabling lets go of the held pointer immediately: the Up is in the Journal without another
    // Step, and no Click comes with it.
    events->SetEnabled(false);
    EXPECT_EQ(Journal(), (Entries{"b:Down", "b:Up"}));
    MouseUp({150, 150});
    world.Step();
    EXPECT_EQ(Journal().size(), 2u);
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
}

TEST_F(EventSystemTest, CopiedButtonsWork) {
    auto prefab = engine::CreateTemplate("prefab");
    auto& rect = prefab->AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200, 200});
    auto& image = prefab->AddComponent<engine::Image>();
    auto& button = prefab->AddComponent<Button>();
    // The reference points inside the template, so the copy has to point at its own Image. If it
    // kept the template's, the copied button would act on a graphic outside its own object.
    button.targetGraphic = &image;
    GameObject& copy = engine::Instantiate(*prefab, &canvasObject->transform());
    Button& copied = *copy.GetComponent<Button>();
    EXPECT_EQ(copied.targetGraphic.Get(), copy.GetComponent<engine::Image>());
    int clicks = 0;
    auto subscription = copied.onClick.Subscribe([&] { ++clicks; });
    Tap({540, 960});  // the copy sits in the middle of the canvas
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressesThatMissTheUiReachCollidersUnderThePointer) {
    GameObject& cameraObject = world.CreateObject("camera");
    cameraObject.tag = engine::Camera::kMainCameraTag;
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();
    GameObject& dispenser = world.CreateObject("dispenser");
    dispenser.AddComponent<PointerRecorder>().label = "dispenser";
    // The collider sits on the child and the recorder on its parent, so the event has to climb
    // from the hit object to the handler, just as in the UI.
    GameObject& body = dispenser.CreateChild("body");
    body.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});

    Tap({540, 960});  // the middle of the screen looks at the box
    EXPECT_EQ(Journal(), (Entries{"dispenser:Down", "dispenser:Up", "dispenser:Click"}));
    // The pointer is over the box, but only UI elements count here.
    EXPECT_FALSE(events->IsPointerOverGameObject());

    Journal().clear();
    MouseDown({540, 960});
    world.Step();
    const auto pressed = events->pointerData(engine::PointerEventData::kMousePointerId);
    ASSERT_TRUE(pressed.has_value());
    // The raw press target is the object that was hit, not the dispenser that handled it.
    EXPECT_EQ(pressed->rawPointerPress.Get(), &body);
    // The camera is at z = -10 and the box reaches from z = -1 to 1, so its front face is 9 units
    // away. The reported distance is 0.3 shorter, as it is measured from a point that far in front
    // of the camera.
    EXPECT_NEAR(pressed->pointerPressRaycast.distance, 9.0f - 0.3f, 1e-3f);
    EXPECT_NEAR(pressed->pointerPressRaycast.worldPosition.z, -1.0f, 1e-3f);
    MouseUp({540, 960});
    world.Step();

    Tap({40, 40});                           // the corner looks past it
    Element("panel", {500, 900, 100, 100});  // the UI covers the box
    Tap({540, 960});
    // With the panel gone as well, only this switch can keep the last tap from the box. The
    // Journal must still hold just the press and release made above.
    events->raycastPhysics = false;
    engine::DestroyImmediate(canvasObject->transform().Find("panel")->gameObject());
    Tap({540, 960});
    EXPECT_EQ(Journal(), (Entries{"dispenser:Down", "dispenser:Up", "dispenser:Click"}));
}

}  // namespace
