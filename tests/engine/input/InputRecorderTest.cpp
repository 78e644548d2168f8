#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"

namespace {

using engine::Input;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays a script for some frames in a world of its own while recording what reached Input;
// returns the recording.
std::string PlayAndRecord(const std::string& script, const std::filesystem::path& recording) {
    Input::Reset();
    engine::World world;
    const engine::InputScript parsed = engine::InputScript::Parse(script);
    EXPECT_TRUE(parsed.ok()) << parsed.error()->ToString();
    engine::ScriptedInput input(world, engine::InputScriptPlayer(parsed.events()));
    world.AddSystem(input);
    {
        engine::InputRecorder recorder(world, recording.string());
        EXPECT_TRUE(recorder.ok());
        world.StepFrames(90);
    }
    world.RemoveSystem(input);
    Input::Reset();
    return ReadAll(recording);
}

class InputRecorderTest : public testing::Test {
protected:
    ~InputRecorderTest() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path File(const std::string& name) {
        std::filesystem::create_directories(dir_);
        return dir_ / name;
    }

private:
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("pancake-recorder-" + std::to_string(getpid()));
};

// A recording is a script: played again, it records itself, line for line, whatever the
// original's mix of frame numbers, seconds, taps, fingers and fractional positions.
TEST_F(InputRecorderTest, ARecordingPlaysBackAsTheSameSession) {
    const std::string session =
        "0.1s press 10.25 20.5\n"
        "0.2s move 11 21\n"
        "0.3s release 11 21\n"
        "20 press right 1 2\n"
        "21 release right 1 2\n"
        "0.5s touch down 3 100.125 200\n"
        "0.6s touch move 3 110 210\n"
        "0.7s touch up 3 120 220\n"
        "1s key back\n"
        "1.2s key down space\n"
        "1.3s key up space\n";
    const std::string first = PlayAndRecord(session, File("first.txt"));
    const std::string second = PlayAndRecord(first, File("second.txt"));
    EXPECT_EQ(first, second);
    // The tap became a down and an up in consecutive frames; the finger drove the mouse too,
    // which a replay reproduces from the touch lines alone.
    EXPECT_NE(first.find("\n60 key down escape\n61 key up escape\n"), std::string::npos) << first;
    EXPECT_NE(first.find("6 press left 10.25 20.5\n"), std::string::npos) << first;
    EXPECT_NE(first.find("touch down 3 100.125 200\n"), std::string::npos) << first;
}

// Only changes are recorded, so a recording never holds a line its replay would refuse.
TEST_F(InputRecorderTest, FedEventsThatChangeNothingAreNotRecorded) {
    engine::World world;
    const auto path = File("repeats.txt");
    {
        engine::InputRecorder recorder(world, path.string());
        Input::PointerDown(0, 1, 1);
        Input::PointerDown(0, 2, 2);  // already held
        Input::PointerUp(1, 3, 3);    // never pressed
        Input::TouchMove(7, 4, 4);    // no such finger
        Input::KeyUp(engine::KeyCode::A);
        Input::PointerUp(0, 5, 5);
    }
    Input::PointerDown(0, 9, 9);  // after the recorder is gone
    Input::Reset();
    const std::string recording = ReadAll(path);
    EXPECT_EQ(recording.substr(recording.find('\n') + 1),
              "0 press left 1 1\n0 release left 5 5\n");
    EXPECT_TRUE(engine::InputScript::Parse(recording).ok());
}

TEST_F(InputRecorderTest, AnUnwritableFileIsNotOk) {
    engine::World world;
    engine::InputRecorder recorder(world, "/nonexistent-dir/recording.txt");
    EXPECT_FALSE(recorder.ok());
}

}  // namespace
