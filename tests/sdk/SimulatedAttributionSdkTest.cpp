/*
 * Drives the simulated attribution SDK through its calls and checks what it leaves behind: JSON
 * lines in an events file and entries in the log. The fixture holds both observers, so a test acts
 * on the SDK and then reads file.Lines(), file.Text() or log.lines. Where file content matters, an
 * inner block destroys the SDK before the file is read. The last test works without the fixture
 * and checks that a Scope swaps the process-wide instance and puts the earlier one back.
 */
#include "sdk/attribution/SimulatedAttributionSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/EventsFileReader.h"
#include "sdk/RecordingAttributionSdk.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/metrics/SimulatedMetricsSdk.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;
using testing_support::EventsFileReader;
using testing_support::LogCapture;

constexpr const char* kDevKey = "k3y-S3CRET-4711";

class SimulatedAttributionSdkTest : public testing::Test {
protected:
    // Set up the way the attribution handler does it.
    static void StartLikeTheGame(sdk::IAttributionSdk& sdk) {
        sdk.SetDeveloperKey(kDevKey);
        sdk.SetDebugMode(true);
        sdk.SetAppId("com.example.kitchen");
        // The key goes in twice, through SetDeveloperKey and again here, so the test that searches
        // for it covers both ways in.
        sdk.Start(kDevKey, sdk::AttributionSdk::CallbackReceiver);
    }

    // Both members outlive an SDK created in a test body, so whatever it writes up to its
    // destruction can still be read.
    LogCapture log;
    EventsFileReader file;
};

TEST_F(SimulatedAttributionSdkTest, EachEventIsOneJsonLineWithTextParams) {
    {
        sdk::SimulatedAttributionSdk attribution(file.path());
        StartLikeTheGame(attribution);
        attribution.TrackRichEvent("fs_visit", {{"fs_visit", "1"}});
        attribution.TrackRichEvent("ap_level_start", {{"a", "7"}, {"b", "x"}});
        attribution.TrackRichEvent("empty", {});
    }
    auto lines = file.Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The outer parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_EQ(
        lines[0],
        (json{{"sdk", "attribution"}, {"event", "fs_visit"}, {"params", {{"fs_visit", "1"}}}}));
    EXPECT_EQ(lines[1], (json{{"sdk", "attribution"},
                              {"event", "ap_level_start"},
                              {"params", {{"a", "7"}, {"b", "x"}}}}));
    // An event without values still carries a params object, present and empty.
    EXPECT_EQ(lines[2],
              (json{{"sdk", "attribution"}, {"event", "empty"}, {"params", json::object()}}));
}

TEST_F(SimulatedAttributionSdkTest, TheDeveloperKeyIsNeitherInTheFileNorInTheLog) {
    {
        sdk::SimulatedAttributionSdk attribution(file.path());
        StartLikeTheGame(attribution);
        EXPECT_TRUE(attribution.started());
        EXPECT_TRUE(attribution.hasDeveloperKey());
        attribution.TrackRichEvent("fs_visit", {{"fs_visit", "1"}});
    }
    // With no line written, the searches below would pass and prove nothing.
    ASSERT_EQ(file.Lines().size(), 1u);
    // The raw text is searched instead of parsed fields, so the key would be found wherever in a
    // line it stood.
    EXPECT_EQ(file.Text().find(kDevKey), std::string::npos);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.text.find(kDevKey), std::string::npos) << line.text;
}

TEST_F(SimulatedAttributionSdkTest, StartingWithoutAKeyIsAWarning) {
    sdk::SimulatedAttributionSdk attribution{std::string()};
    attribution.SetDebugMode(true);
    attribution.Start("", sdk::AttributionSdk::CallbackReceiver);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "attribution SDK started without a developer key"));
}

TEST_F(SimulatedAttributionSdkTest, DebugModeLogsEachEventByName) {
    sdk::SimulatedAttributionSdk attribution{std::string()};
    attribution.TrackRichEvent("quiet", {});
    // Debug mode is off until it is set, so this first event must leave no log line.
    EXPECT_FALSE(log.Contains("attribution SDK event quiet"));
    attribution.SetDebugMode(true);
    attribution.TrackRichEvent("loud", {{"loud", "1"}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "attribution SDK event loud"));
}

TEST_F(SimulatedAttributionSdkTest, AFileThatCannotBeOpenedIsOneErrorAndNoCrash) {
    // The parent directory does not exist, and opening a file for writing does not create
    // directories, so the open fails.
    const std::string path = file.path() + ".missing-dir/events.jsonl";
    sdk::SimulatedAttributionSdk attribution(path);
    for (int i = 0; i < 3; ++i)
        attribution.TrackRichEvent("fs_visit", {{"fs_visit", "1"}});
    // Three events lead to one error line: the failure is reported once, not per event.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "attribution SDK cannot open the events file " + path);
}

TEST_F(SimulatedAttributionSdkTest, BothSdksShareOneFileInCallOrder) {
    {
        sdk::SimulatedMetricsSdk metrics(file.path());
        sdk::SimulatedAttributionSdk attribution(file.path());
        metrics.ReportEvent("first");
        attribution.TrackRichEvent("second", {});
        // Writes alternate between two objects on one path, so a line held back by either would
        // show up out of order here.
        metrics.ReportEvent("third", {{"k", int32_t{3}}});
    }
    auto lines = file.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["sdk"], "metrics");
    EXPECT_EQ(lines[0]["event"], "first");
    EXPECT_EQ(lines[1]["sdk"], "attribution");
    EXPECT_EQ(lines[1]["event"], "second");
    EXPECT_EQ(lines[2]["sdk"], "metrics");
    EXPECT_EQ(lines[2]["event"], "third");
}

TEST(AttributionSdkInstall, ScopeInstallsAndPutsBackTheOneItReplaced) {
    sdk::IAttributionSdk& builtIn = sdk::AttributionSdk::Instance();
    auto recording = std::make_shared<testing_support::RecordingAttributionSdk>();
    {
        sdk::AttributionSdk::Scope scope(recording);
        sdk::AttributionSdk::Instance().TrackRichEvent("x", {});
    }
    // Comparing addresses proves that the very same object is back, not just one of the same type.
    EXPECT_EQ(&sdk::AttributionSdk::Instance(), &builtIn);
    ASSERT_EQ(recording->events.size(), 1u);
    EXPECT_EQ(recording->events[0].name, "x");
}

}  // namespace
