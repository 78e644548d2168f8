/*
 * Feeds made-up mouse, key and touch events to Input and checks what a game would read back.
 * Input's state is static and outlives a test, so the fixture resets it before and after. Events
 * change the state at once, while BeginFrame marks where a frame ends: it clears the went-down and
 * went-up answers and drops ended or canceled touches, but keeps what is held. Touches take a
 * second path as well: unless simulation is turned off, one finger at a time also drives mouse
 * button 0 and the mouse position.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// Something that goes down and up: a mouse button, a key, or a finger driving button 0.
struct Source {
    const char* name;
    std::function<void()> down;
    std::function<void()> up;
    std::function<bool()> wentDown;
    std::function<bool()> held;
    std::function<bool()> wentUp;
};

struct Expected {
    // down and up tell what happened during the current frame, held tells the state at its end, so
    // all three can be true at once.
    bool down;
    bool held;
    bool up;
};

struct FrameCase {
    const char* steps;  // "d" down, "u" up, "|" next frame
    Expected expected;  // at the end
};

TEST_F(InputTest, DownHeldAndUpFollowTheFrameRules) {
    const Source sources[] = {
        {"mouse button", [] { Input::PointerDown(0, 1, 2); }, [] { Input::PointerUp(0, 1, 2); },
         [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButton(0); },
         [] { return Input::GetMouseButtonUp(0); }},
        {"key", [] { Input::KeyDown(KeyCode::Escape); }, [] { Input::KeyUp(KeyCode::Escape); },
         [] { return Input::GetKeyDown(KeyCode::Escape); },
         [] { return Input::GetKey(KeyCode::Escape); },
         [] { return Input::GetKeyUp(KeyCode::Escape); }},
        {"touch on button 0", [] { Input::TouchDown(4, 1, 2); }, [] { Input::TouchUp(4, 1, 2); },
         [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButton(0); },
         [] { return Input::GetMouseButtonUp(0); }},
    };
    // In "d|ud" a source held from the frame before is released and pressed again, so all three
    // answers are true. In "d|d" the second down finds it already held and is no new press, and in
    // "d|u|u" the second up finds nothing to release. "du" reports both edges though nothing is
    // held at the end, so a quick tap is not lost.
    const FrameCase cases[] = {
        {"d", {true, true, false}},    {"d|", {false, true, false}},
        {"du", {true, false, true}},   {"du|", {false, false, false}},
        {"d|u", {false, false, true}}, {"d|ud", {true, true, true}},
        {"dud", {true, true, true}},   {"d|d", {false, true, false}},
        {"u", {false, false, false}},  {"d|u|u", {false, false, false}},
    };
    for (const Source& source : sources) {
        for (const FrameCase& c : cases) {
            SCOPED_TRACE(std::string(source.name) + " \"" + c.steps + "\"");
            // Without this a case ending in "d" would leave its press held for the next one.
            Input::Reset();
            Input::BeginFrame();
            for (const char* step = c.steps; *step; ++step) {
                if (*step == 'd') {
                    source.down();
                } else if (*step == 'u') {
                    source.up();
                } else {
                    Input::BeginFrame();
                }
            }
            EXPECT_EQ(source.wentDown(), c.expected.down);
            EXPECT_EQ(source.held(), c.expected.held);
            EXPECT_EQ(source.wentUp(), c.expected.up);
        }
    }
}

TEST_F(InputTest, ButtonsAreSeparateAndOnlyThreeExist) {
    Input::PointerDown(1, 0, 0);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(2));

    // A press outside 0 to 2 holds no button, and asking about such a number answers false.
    Input::PointerDown(3, 0, 0);
    Input::PointerDown(-1, 0, 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(3));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, MousePositionFollowsEveryPointerEventWithZeroDepth) {
    Input::PointerDown(0, 10, 20);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    Input::PointerMove(30.5f, 40);
    EXPECT_EQ(Input::mousePosition(), Vector3(30.5f, 40, 0));
    Input::PointerUp(0, 50, 60);
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
    // Out-of-range buttons still move the pointer.
    Input::PointerDown(7, 1, 2);
    EXPECT_EQ(Input::mousePosition(), Vector3(1, 2, 0));
}

TEST_F(InputTest, TouchPhasesAndDeltasAcrossFrames) {
    Input::BeginFrame();
    Input::TouchDown(3, 100, 100);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchMove(3, 110, 100);
    Input::TouchMove(3, 115, 90);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(115, 90));
    // The delta runs from the position at the start of the frame, not from the last event: 100 to
    // 115 and 100 to 90 over two moves.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, -10));

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
    Input::TouchMove(3, 115, 90);  // no movement
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchUp(3, 120, 90);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Measured from 115, where the frame began. The touch stays listed until the next BeginFrame
    // so that the game can see it end.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameIsSeenOnceAsEnded) {
    Input::BeginFrame();
    Input::TouchDown(0, 10, 10);
    Input::TouchMove(0, 12, 10);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // the game still sees the start
    Input::TouchUp(0, 14, 10);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 0));

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingerLiftedAndPutBackInOneFrameKeepsBothTouches) {
    Input::TouchDown(1, 10, 10);
    Input::BeginFrame();
    Input::TouchUp(1, 10, 10);
    // The ended touch stays as it was, and this down adds a second entry with the same finger id.
    // The move that follows must find the live entry, not the first one with that id.
    Input::TouchDown(1, 50, 50);
    Input::TouchMove(1, 60, 50);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(60, 50));

    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, EventsForUnknownFingersAreIgnoredAndRepeatedDownMoves) {
    Input::TouchMove(9, 1, 1);
    Input::TouchUp(9, 1, 1);
    Input::TouchCancel(9);
    EXPECT_EQ(Input::touchCount(), 0);

    Input::TouchDown(2, 1, 1);
    Input::BeginFrame();
    // A down for a finger already down is taken as a move, so no second touch appears and button 0
    // is not pressed again.
    Input::TouchDown(2, 5, 1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, FingersPastTheLimitAreIgnoredWithOneWarningUntilTouchesEnd) {
    testing_support::LogCapture log;
    int told = 0;
    Input::SetObserver([&](const engine::InputScriptEvent&) { ++told; });
    // Far more than a phone tracks, each down and up within the frame: the list stays bounded.
    for (int finger = 0; finger < 100'000; ++finger) {
        Input::TouchDown(finger, 1, 1);
        Input::TouchUp(finger, 1, 1);
    }
    // Lifting a finger frees no place before the next frame: ended touches stay listed and count
    // towards the limit, so fingers 0 to 9 fill it and the later ones are ignored.
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    EXPECT_EQ(Input::GetTouch(Input::kMaxTouches - 1).fingerId, Input::kMaxTouches - 1);
    // One down and one up for each accepted finger, 20 in all; the button 0 changes that finger 0
    // causes are not told separately.
    EXPECT_EQ(told, 2 * Input::kMaxTouches);  // what is ignored is not recorded either
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "Input: more than 10 touches at once; the others are ignored"});
    // Once the ended touches are dropped there is room again.
    Input::BeginFrame();
    Input::TouchDown(7, 2, 2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(log.lines.size(), 1u);
    // The observer holds a reference to the local count, and Input lives on after this test, so it
    // must be taken out before the count goes.
    Input::SetObserver({});
}

TEST_F(InputTest, FirstFingerDrivesTheMouseAndOthersDoNot) {
    Input::TouchDown(0, 10, 20);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));

    Input::BeginFrame();
    Input::TouchDown(1, 300, 400);
    Input::TouchMove(1, 310, 400);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    Input::TouchMove(0, 15, 25);
    EXPECT_EQ(Input::mousePosition(), Vector3(15, 25, 0));

    // The second finger lifting leaves button 0 held.
    Input::BeginFrame();
    Input::TouchUp(1, 310, 400);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Input::BeginFrame();
    Input::TouchDown(2, 500, 500);
    // Finger 2 is already down when the driving finger lifts, yet button 0 is released: the mouse
    // follows one finger, not whether any finger is down.
    Input::TouchUp(0, 16, 26);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(16, 26, 0));

    // A finger that went down while another drove the mouse does not take over...
    Input::BeginFrame();
    Input::TouchMove(2, 510, 500);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(16, 26, 0));
    // ...but the next finger down with none driving does.
    Input::TouchDown(3, 70, 80);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(70, 80, 0));
}

TEST_F(InputTest, CanceledTouchReleasesButtonZeroAndIsDroppedNextFrame) {
    Input::TouchDown(0, 10, 20);
    Input::BeginFrame();
    Input::TouchCancel(0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // A cancel counts as a release for the mouse; otherwise button 0 would stay held with no
    // finger left to let it go.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, WithoutMouseSimulationTouchesLeaveTheMouseAlone) {
    EXPECT_TRUE(Input::simulateMouseWithTouches());
    Input::SetSimulateMouseWithTouches(false);
    Input::TouchDown(0, 10, 20);
    Input::TouchUp(0, 10, 20);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3::zero());
    // The touch itself is still listed, as ended, until the next frame; only its effect on the
    // mouse is off.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TurningSimulationOffMidTouchReleasesButtonZero) {
    Input::TouchDown(0, 10, 20);
    Input::BeginFrame();
    Input::SetSimulateMouseWithTouches(false);
    // The release comes with the switch itself, since with simulation off the finger's own up no
    // longer reaches the mouse.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::TouchUp(0, 10, 20);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, AnyKeyCountsKeysAndMouseButtons) {
    EXPECT_FALSE(Input::anyKey());
    Input::KeyDown(KeyCode::A);
    EXPECT_TRUE(Input::anyKey());
    Input::KeyUp(KeyCode::A);
    // anyKey tells what is held now, not what was pressed this frame: this key went down and up
    // within one frame and no longer counts.
    EXPECT_FALSE(Input::anyKey());
    Input::PointerDown(2, 0, 0);
    EXPECT_TRUE(Input::anyKey());
    Input::PointerUp(2, 0, 0);
    // None stands for no key, so pressing it must leave nothing held and anyKey false.
    Input::KeyDown(KeyCode::None);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputTest, KeysAreIndependent) {
    Input::KeyDown(KeyCode::F12);
    Input::KeyDown(KeyCode::Alpha0);
    Input::KeyUp(KeyCode::Alpha0);
    EXPECT_TRUE(Input::GetKey(KeyCode::F12));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::F12));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, GetTouchOutsideTheListThrows) {
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    Input::TouchDown(0, 1, 1);
    EXPECT_NO_THROW(Input::GetTouch(0));
    // With one touch listed, 0 is the only valid index; the count itself is already outside.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, ResetClearsEverythingAndRestoresSettings) {
    Input::SetSimulateMouseWithTouches(false);
    Input::PointerDown(0, 5, 5);
    Input::TouchDown(0, 1, 1);
    Input::KeyDown(KeyCode::Space);
    // No BeginFrame is called in this test, so the went-down answers are cleared by Reset alone,
    // along with the setting switched off above.
    Input::Reset();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector3::zero());
    EXPECT_TRUE(Input::simulateMouseWithTouches());
}

}  // namespace
