/*
 * Checks the JSON lines that the simulated metrics SDK appends to an events file, and the few log
 * lines it may produce. A parameterized test runs one call per case, compares the whole parsed
 * line and then compares the kind of each value. The fixture tests after it cover flushing,
 * appending, an empty path, a path that cannot be opened and bytes that are not UTF-8. Two tests
 * without the fixture deal with the process-wide instance: how nested Scopes replace and restore
 * it, and that the built-in one logs nothing.
 */
#include "sdk/metrics/SimulatedMetricsSdk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/EventsFileReader.h"
#include "sdk/RecordingMetricsSdk.h"
#include "sdk/metrics/MetricsSdk.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;
using testing_support::EventsFileReader;
using testing_support::LogCapture;

// What a reader of the line can tell about a value; a parser reads 7 as unsigned.
std::string Kind(const json& value) {
    // True for signed and unsigned integers alike, so both give the same word. type_name() could
    // not help here, since it says "number" for integers and floats.
    if (value.is_number_integer())
        return "integer";
    if (value.is_number_float())
        return "float";
    return value.type_name();
}

class SimulatedMetricsSdkTest : public testing::Test {
protected:
    LogCapture log;
    EventsFileReader file;
};

// One call and the complete line it must produce. The name becomes the suffix of the test's name,
// so it has to be unique and made of letters and digits.
struct LineCase {
    const char* name;
    std::function<void(sdk::IMetricsSdk&)> report;
    json expected;
};

class MetricsLineTest : public SimulatedMetricsSdkTest,
                        public testing::WithParamInterface<LineCase> {};

TEST_P(MetricsLineTest, EachEventIsOneJsonLine) {
    {
        sdk::SimulatedMetricsSdk metrics(file.path());
        // The call goes through the interface, and the block then ends the SDK before the file is
        // read.
        GetParam().report(metrics);
    }
    auto lines = file.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], GetParam().expected);
    // Equality of JSON numbers ignores their kind; the back-end must get integers as integers.
    if (lines[0].contains("params")) {
        // If 7 were written as 7.0, the comparison above would still pass, and this loop would
        // report "float" against "integer".
        for (const auto& [key, value] : GetParam().expected["params"].items())
            EXPECT_EQ(Kind(lines[0]["params"][key]), Kind(value)) << key;
    }
    EXPECT_TRUE(log.lines.empty());
}

// The cases tell two similar calls apart: a name alone gives a line with no params key, while an
// empty map gives params as an empty object. The quote and backslash in the last name must survive
// escaping and parsing.
INSTANTIATE_TEST_SUITE_P(
    Calls, MetricsLineTest,
    testing::Values(
        LineCase{"NameOnlyHasNoParams", [](sdk::IMetricsSdk& m) { m.ReportEvent("level_start"); },
                 json{{"sdk", "metrics"}, {"event", "level_start"}}},
        LineCase{"LevelStaysAnInteger",
                 [](sdk::IMetricsSdk& m) {
                     m.ReportEvent("progress", {{"progress_load_level_7", int32_t{7}}});
                 },
                 json{{"sdk", "metrics"},
                      {"event", "progress"},
                      {"params", {{"progress_load_level_7", 7}}}}},
        LineCase{"EveryValueKeepsItsKind",
                 [](sdk::IMetricsSdk& m) {
                     // The shifted value is 1099511627776, which does not fit in 32 bits, so
                     // narrowing would show. The text "7" must stay a string and not turn into a
                     // number.
                     m.ReportEvent("mixed", {{"flag", true},
                                             {"big", int64_t{1} << 40},
                                             {"half", 0.5},
                                             {"text", std::string("7")}});
                 },
                 json{{"sdk", "metrics"},
                      {"event", "mixed"},
                      {"params",
                       {{"flag", true}, {"big", int64_t{1} << 40}, {"half", 0.5}, {"text", "7"}}}}},
        LineCase{"EmptyMapIsStillAMap",
                 [](sdk::IMetricsSdk& m) { m.ReportEvent("group", engine::VariantMap{}); },
                 json{{"sdk", "metrics"}, {"event", "group"}, {"params", json::object()}}},
        LineCase{"NameIsWrittenAsReceived",
                 [](sdk::IMetricsSdk& m) { m.ReportEvent("ap_quote\"and\\slash"); },
                 json{{"sdk", "metrics"}, {"event", "ap_quote\"and\\slash"}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(SimulatedMetricsSdkTest, EachLineIsOnDiskBeforeTheNextCall) {
    // The SDK stays alive during the loop, so a line found in the file cannot be there thanks to
    // its destructor. After call i the file must hold exactly i lines.
    sdk::SimulatedMetricsSdk metrics(file.path());
    for (int i = 1; i <= 3; ++i) {
        metrics.ReportEvent("main", {{"level_start", int32_t{i}}});
        auto lines = file.Lines();
        ASSERT_EQ(lines.size(), static_cast<size_t>(i));
        EXPECT_EQ(lines.back()["params"]["level_start"], i);
    }
}

TEST_F(SimulatedMetricsSdkTest, AppendsToWhatTheFileHeld) {
    {
        sdk::SimulatedMetricsSdk first(file.path());
        first.ReportEvent("one");
    }
    // A second object on the same path must add after the line of the first; opening with
    // truncation would leave one line instead of two.
    sdk::SimulatedMetricsSdk second(file.path());
    second.ReportEvent("two");
    auto lines = file.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "one");
    EXPECT_EQ(lines[1]["event"], "two");
}

TEST_F(SimulatedMetricsSdkTest, WithoutAPathNothingIsWrittenOrLogged) {
    // An empty path turns writing off and does not count as a failure, hence no file and no error.
    sdk::SimulatedMetricsSdk metrics{std::string()};
    metrics.ReportEvent("level_start");
    metrics.ReportEvent("progress", {{"k", int32_t{1}}});
    EXPECT_FALSE(file.exists());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SimulatedMetricsSdkTest, AFileThatCannotBeOpenedIsOneErrorAndNoCrash) {
    const std::string path = file.path() + ".missing-dir/events.jsonl";
    sdk::SimulatedMetricsSdk metrics(path);
    // Six calls of two forms share a single error line, so the forms do not report the failure
    // separately.
    for (int i = 0; i < 3; ++i) {
        metrics.ReportEvent("level_start");
        metrics.ReportEvent("progress", {{"k", int32_t{i}}});
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "metrics SDK cannot open the events file " + path);
}

TEST_F(SimulatedMetricsSdkTest, AStrayByteInANameStillGivesAValidLine) {
    {
        sdk::SimulatedMetricsSdk metrics(file.path());
        // The bytes 0xFF and 0xFE never occur in UTF-8, and one sits in the event name, the other
        // in a key. The JSON library's default dump throws on such text.
        metrics.ReportEvent(std::string("bad\xff") + "name", {{"key\xfe", int32_t{1}}});
        metrics.ReportEvent("next");
    }
    auto lines = file.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The bad byte is replaced by the three bytes EF BF BD, which encode U+FFFD, and the letters
    // around it stay.
    EXPECT_EQ(lines[0]["event"], "bad\xEF\xBF\xBDname");
    EXPECT_EQ(lines[1]["event"], "next");
    EXPECT_TRUE(log.lines.empty());
}

TEST(MetricsSdkInstall, ScopeInstallsAndPutsBackTheOneItReplaced) {
    sdk::IMetricsSdk& builtIn = sdk::MetricsSdk::Instance();
    auto outer = std::make_shared<testing_support::RecordingMetricsSdk>();
    auto inner = std::make_shared<testing_support::RecordingMetricsSdk>();
    {
        sdk::MetricsSdk::Scope outerScope(outer);
        EXPECT_EQ(&sdk::MetricsSdk::Instance(), outer.get());
        {
            sdk::MetricsSdk::Scope innerScope(inner);
            sdk::MetricsSdk::Instance().ReportEvent("x");
        }
        // Ending the inner Scope brings back the outer instance, not the built-in one, so Scopes
        // must end in reverse order of their creation.
        EXPECT_EQ(&sdk::MetricsSdk::Instance(), outer.get());
    }
    EXPECT_EQ(&sdk::MetricsSdk::Instance(), &builtIn);
    EXPECT_EQ(inner->calls.size(), 1u);
    EXPECT_TRUE(outer->calls.empty());
}

TEST(MetricsSdkInstall, TheBuiltInOneIsSilent) {
    // The log is captured locally since this test has no fixture, and no Scope is active, so the
    // calls reach the built-in instance.
    LogCapture log;
    sdk::MetricsSdk::Instance().ReportEvent("level_start");
    sdk::MetricsSdk::Instance().ReportEvent("progress", {{"k", int32_t{1}}});
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
