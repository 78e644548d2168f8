/*
 * Checks that VibroController::Vibrate hands its duration to the installed vibration plugin unless
 * Storage has vibration switched off. The fixture installs a plugin that records the calls; the
 * last test installs none and counts the log lines of the simulated plugin instead.
 */
#include "base/tools/VibroController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "profile/Storage.h"
#include "sdk/vibration/VibrationPlugin.h"
#include "support/LogCapture.h"

using BaseModule::Tools::Storage;
using BaseModule::Tools::VibroController;

namespace {

class RecordingPlugin : public sdk::IVibrationPlugin {
public:
    void vibrate(int32_t milliseconds) override { calls.push_back(milliseconds); }
    std::vector<int32_t> calls;
};

class VibroControllerTest : public testing::Test {
protected:
    engine::PlayerPrefs::Scope prefs;
    testing_support::LogCapture log;
    std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
    // Must stay below plugin: members are initialised in order of declaration, and this one takes
    // the pointer made there.
    sdk::VibrationPlugin::Scope installed{plugin};
};

TEST_F(VibroControllerTest, VibratesByDefault) {
    VibroController::Vibrate(40);
    EXPECT_EQ(plugin->calls, (std::vector<int32_t>{40}));
}

TEST_F(VibroControllerTest, TurnedOffInTheProfileMakesNoNativeCall) {
    Storage::SetVibroEnabled(false);
    VibroController::Vibrate(40);
    VibroController::Vibrate(0);
    EXPECT_TRUE(plugin->calls.empty());
    Storage::SetVibroEnabled(true);
    VibroController::Vibrate(25);
    EXPECT_EQ(plugin->calls, (std::vector<int32_t>{25}));
}

TEST_F(VibroControllerTest, DurationIsPassedOnAsGiven) {
    // Negative and very large values arrive unchanged, with no clamping and no log line.
    for (int32_t ms : {1, 500, -5, 2147483647})
        VibroController::Vibrate(ms);
    EXPECT_EQ(plugin->calls, (std::vector<int32_t>{1, 500, -5, 2147483647}));
    EXPECT_TRUE(log.lines.empty());
}

TEST(VibroControllerSimulatedTest, SimulatedPluginLogsTheCallOnlyWhenEnabled) {
    engine::PlayerPrefs::Scope prefs;
    testing_support::LogCapture log;
    VibroController::Vibrate(40);
    EXPECT_EQ(log.Count("Vibration plugin: vibrate 40 ms"), 1);
    Storage::SetVibroEnabled(false);
    VibroController::Vibrate(40);
    // Still one: the line counted is from the first call, and the disabled call added none.
    EXPECT_EQ(log.Count("Vibration plugin: vibrate 40 ms"), 1);
}

}  // namespace
