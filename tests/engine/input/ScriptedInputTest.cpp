#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "support/WorldFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;

// Notes what the game's Update sees of the input, frame by frame.
class Watcher : public engine::Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void Update() override {
        const std::string frame = std::to_string(engine::Time::frameCount());
        if (Input::GetMouseButtonDown(0))
            seen.push_back(frame + " down at " + std::to_string(Input::mousePosition().x));
        if (Input::GetMouseButtonUp(0))
            seen.push_back(frame + " up");
        if (Input::GetKeyDown(KeyCode::Escape))
            seen.push_back(frame + " back down");
        if (Input::GetKeyUp(KeyCode::Escape))
            seen.push_back(frame + " back up");
    }
};

class ScriptedInputTest : public testing_support::WorldTest {
protected:
    ~ScriptedInputTest() override {
        if (input)
            world.RemoveSystem(*input);
    }

    void Play(const std::string& text) {
        const engine::InputScript script = engine::InputScript::Parse(text);
        ASSERT_TRUE(script.ok()) << script.error()->ToString();
        input = std::make_unique<engine::ScriptedInput>(world,
                                                        engine::InputScriptPlayer(script.events()));
        world.AddSystem(*input);
    }

    std::unique_ptr<engine::ScriptedInput> input;
};

// The headless backend's script reaches the game through the frame loop: a
// line applies in its frame's input phase, each change is seen in exactly one frame's Update,
// and a tap releases in the next frame.
TEST_F(ScriptedInputTest, ScriptLinesReachUpdateInTheirFrameAndOnlyThere) {
    Watcher& watcher = world.CreateObject("watcher").AddComponent<Watcher>();
    Play("0.2s press 10 20\n0.2s release 10 20\n13 key back\n");
    world.StepFrames(20);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"12 down at 10.000000", "12 up",
                                                      "13 back down", "14 back up"}));
    EXPECT_TRUE(input->Finished());
}

}  // namespace
