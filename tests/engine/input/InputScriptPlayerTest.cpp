/*
 * Feeds short scripts to an InputScriptPlayer frame by frame and checks what Input reports after
 * each frame. Load parses text into a new player, and Step begins an Input frame and then applies
 * the events due in it. Input is static state shared by the whole process, so it is reset around
 * each test. A test that runs several scripts also resets Input and frame_ before each one.
 */
#include "engine/input/InputScriptPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::InputScriptPlayer;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector3;

constexpr double kStep = 1.0 / 60.0;

class InputScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    void Load(const std::string& text) {
        const InputScript script = InputScript::Parse(text);
        ASSERT_TRUE(script.ok()) << script.error()->ToString();
        player_ = InputScriptPlayer(script.events());
    }

    // Runs the next frame the way the game loop does; game time is frame count times step.
    void Step(double step = kStep) {
        // The count goes up before it is used, so the first Step plays frame 1 at one step of game
        // time, not frame 0 at 0 s.
        ++frame_;
        // Must come before Apply: it ends the previous frame's down and up edges. Run after Apply,
        // it would wipe the edges the checks look for.
        Input::BeginFrame();
        player_.Apply(frame_, static_cast<double>(frame_) * step);
    }

    // Steps until button 0 goes down; the frame it went down in, or 0.
    long FrameOfFirstPress(long limit = 1000) {
        // Counting goes on from the current frame_. Since the first Step is frame 1, 0 is free to
        // mean that no press came before the limit.
        while (frame_ < limit) {
            Step();
            if (Input::GetMouseButtonDown(0)) {
                return frame_;
            }
        }
        return 0;
    }

    InputScriptPlayer player_;
    long frame_ = 0;
};

TEST_F(InputScriptPlayerTest, SecondsLandInTheFirstFrameThatReachesThem) {
    const struct {
        const char* when;
        long frame;
    } cases[] = {
        {"0s", 1},
        {"0.01s", 1},
        {"0.0166666s", 1},
        {"0.01666667s", 2},
        {"0.02s", 2},
        {"0.2s", 12},
        {"0.5s", 30},
        {"1s", 60},
        {"1.7s", 102},
        // n x step falls a hair short of these.
        {"1.85s", 111},
        {"3.7s", 222},
        {"10s", 600},
    };
    // A step is 0.016666... s, so 0.0166666s is reached in frame 1 while 0.01666667s has to wait
    // for frame 2. The player's slack for rounding must therefore be under about 3e-9 s, yet
    // enough to put 1.85s in frame 111 rather than 112.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        Input::Reset();
        frame_ = 0;
        Load(std::string(c.when) + " press 1 1");
        EXPECT_EQ(FrameOfFirstPress(), c.frame);
    }
}

TEST_F(InputScriptPlayerTest, FrameZeroAndOneBothMeanTheFirstFrame) {
    for (const char* when : {"0", "1"}) {
        SCOPED_TRACE(when);
        Input::Reset();
        frame_ = 0;
        Load(std::string(when) + " press 1 1");
        EXPECT_EQ(FrameOfFirstPress(), 1);
    }
    Input::Reset();
    frame_ = 0;
    Load("7 press 1 1");
    EXPECT_EQ(FrameOfFirstPress(), 7);
}

TEST_F(InputScriptPlayerTest, EventsOfOneFrameApplyInScriptOrder) {
    Load("3 press 10 20\n3 move 30 40\n3 release 50 60\n3 press right 70 80");
    Step();
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Press and release fell in the same frame, so both edges show although the button is no
    // longer held.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(70, 80, 0));
    EXPECT_TRUE(player_.Finished());
}

TEST_F(InputScriptPlayerTest, ALineNeverAppliesBeforeTheLineAboveIt) {
    // 0.1 s is frame 6, but the release waits for the press in frame 30.
    Load("30 press 1 1\n0.1s release 1 1\n31 move 5 5");
    EXPECT_EQ(FrameOfFirstPress(), 30);
    // The release's own time passed long ago, so it applies in frame 30 too, right after the press
    // it waited for.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(player_.Finished());
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(5, 5, 0));
    EXPECT_TRUE(player_.Finished());
}

TEST_F(InputScriptPlayerTest, TappedKeyIsReleasedInTheNextFrame) {
    Load("2 key back");
    Step();
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // The script has no lines left, but the tap still owes its release, so the player is not
    // finished until frame 3.
    EXPECT_FALSE(player_.Finished());
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(player_.Finished());
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// The tap would release the key in frame 2. The explicit key down takes that release back, so the
// key stays held until the script lets go in frame 3.
TEST_F(InputScriptPlayerTest, KeyDownAfterATapInTheSameFrameKeepsTheKeyHeld) {
    Load("1 key a\n1 key down a\n3 key up a");
    Step();
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(InputScriptPlayerTest, ScriptedDragByTouchDrivesTouchesAndTheMouse) {
    Load(
        "1 touch down 0 100 100\n2 touch move 0 150 100\n2 touch down 1 400 400\n"
        "3 touch up 0 160 100\n4 touch up 1 400 400");
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Finger 0 went down first and drives the mouse; finger 1 at 400, 400 does not move it.
    EXPECT_EQ(Input::mousePosition(), Vector3(150, 100, 0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Finger 0 ended in frame 3 and has been dropped, so index 0 now belongs to finger 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // An ended touch stays listed for the frame it ended in, so one more frame is needed to empty
    // the list.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(player_.Finished());
}

TEST_F(InputScriptPlayerTest, EmptyPlayerIsFinishedAndFeedsNothing) {
    EXPECT_TRUE(player_.Finished());
    Step();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
