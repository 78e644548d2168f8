/*
 * Checks who answers a vibrate call. With nothing installed the simulated plugin does, and it
 * shows itself by a log line; an installed plugin takes the calls until its Scope ends or
 * Use(nullptr) is called. CountingPlugin records durations in order, so the tests can tell which
 * of the nested plugins got which call.
 */
#include "sdk/vibration/VibrationPlugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sdk/vibration/SimulatedVibrationPlugin.h"
#include "support/LogCapture.h"

using engine::LogLevel;

namespace {

class CountingPlugin : public sdk::IVibrationPlugin {
public:
    void vibrate(int32_t milliseconds) override { calls.push_back(milliseconds); }
    std::vector<int32_t> calls;
};

TEST(VibrationPluginTest, SimulatedPluginAnswersUntilOneIsInstalled) {
    testing_support::LogCapture log;
    sdk::VibrationPlugin::vibrate(120);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Vibration plugin: vibrate 120 ms"));
    // The pointer form of dynamic_cast gives null for another type, so this checks which class is
    // behind the interface.
    EXPECT_NE(dynamic_cast<sdk::SimulatedVibrationPlugin*>(&sdk::VibrationPlugin::Instance()),
              nullptr);
}

TEST(VibrationPluginTest, InstalledPluginGetsTheCallsForItsScopeOnly) {
    testing_support::LogCapture log;
    auto outer = std::make_shared<CountingPlugin>();
    auto inner = std::make_shared<CountingPlugin>();
    {
        sdk::VibrationPlugin::Scope a(outer);
        sdk::VibrationPlugin::vibrate(10);
        {
            sdk::VibrationPlugin::Scope b(inner);
            sdk::VibrationPlugin::vibrate(20);
        }
        sdk::VibrationPlugin::vibrate(30);
    }
    sdk::VibrationPlugin::vibrate(40);
    EXPECT_EQ(outer->calls, (std::vector<int32_t>{10, 30}));
    EXPECT_EQ(inner->calls, (std::vector<int32_t>{20}));
    // Comparing the whole log shows that 10, 20 and 30 never reached the simulated plugin.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Vibration plugin: vibrate 40 ms"}));
}

TEST(VibrationPluginTest, UsingNothingGoesBackToTheSimulatedPlugin) {
    auto plugin = std::make_shared<CountingPlugin>();
    sdk::VibrationPlugin::Use(plugin);
    sdk::VibrationPlugin::Use(nullptr);
    // The capture starts after both Use calls, so it holds what follows the return to the
    // simulated plugin.
    testing_support::LogCapture log;
    sdk::VibrationPlugin::vibrate(5);
    EXPECT_TRUE(plugin->calls.empty());
    EXPECT_EQ(log.Count("Vibration plugin: vibrate 5 ms"), 1);
}

}  // namespace
