#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/platform/RunOptions.h"
#include "engine/render/Screen.h"
#include "support/EnvironmentVariable.h"
#include "tests/engine/storage/TempDir.h"

namespace pancake_test {

// Runs of the game in-process, as the executable starts them: everything a run writes (the
// profile, the device id, the window's place, the log) stays in a folder of the test's own,
// and the sound goes to SDL's silent driver.
class RunTest : public testing::Test {
protected:
    RunTest() {
        std::ofstream(dir / "settings.json")
            << R"({"assetsPath": ")" << engine::Resources::Root().string() << R"("})";
        engine::Input::Reset();
    }
    ~RunTest() override {
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // The options of a headless run on a fresh profile `name`.
    engine::RunOptions Options(const std::string& name, bool headless = true) const {
        engine::RunOptions options;
        options.headless = headless;
        options.settingsPath = (dir / "settings.json").string();
        options.prefsPath = (dir / (name + ".prefs")).string();
        options.logPath = (dir / (name + ".log")).string();
        options.seed = 1;
        return options;
    }

    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    storage_testing::TempDir dir;
    testing_support::EnvironmentVariable data{"XDG_DATA_HOME", (dir / "data").string()};
    testing_support::EnvironmentVariable config{"XDG_CONFIG_HOME", (dir / "config").string()};
    testing_support::EnvironmentVariable state{"XDG_STATE_HOME", (dir / "state").string()};
    testing_support::EnvironmentVariable audio{"SDL_AUDIODRIVER", "dummy"};
};

}  // namespace pancake_test
