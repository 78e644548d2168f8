/*
 * Checks that each StatHandler operation sends one event, with the right group, key and current
 * level, to metrics and nothing to attribution. The fixture starts a hub with both back-ends on,
 * and its recording SDKs hold what arrived. A table of cases drives the operations, with the level
 * taken from UserData. Further tests cover when the level is read, its default, repeated requests
 * and a hub without metrics. The last one pins the texts of the event constants.
 */
#include "statistics/StatHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "profile/UserData.h"
#include "statistics/StatEvents.h"
#include "statistics/StatisticFixture.h"

namespace {

using engine::VariantMap;
using Statistics::StatEvents;

class StatHandlerTest : public testing_support::StatisticTest {
protected:
    // Attribution is enabled on purpose: an empty attribution list then proves that the operation
    // chose metrics, not that the other back-end was off.
    StatHandlerTest() { CreateHub(true, true); }

    // Checks everything recorded since the fixture was built, so it fits tests that send exactly
    // one event. A failed ASSERT leaves this helper but not the test that called it.
    void ExpectOneEvent(const std::string& group, const std::string& key, int32_t level) {
        ASSERT_EQ(metrics->calls.size(), 1u);
        EXPECT_EQ(metrics->calls[0].name, group);
        // One entry whose value is the level as a 32-bit integer.
        EXPECT_EQ(metrics->calls[0].parameters, (VariantMap{{key, engine::Variant(level)}}));
        EXPECT_TRUE(attribution->events.empty());
    }
};

struct OperationCase {
    const char* name;
    // The operation is stored and run later, because the table is built before the fixture and its
    // hub exist.
    std::function<void()> send;
    const char* group;
    const char* key;  // "{0}" is the level
};

class StatHandlerOperationTest : public StatHandlerTest,
                                 public testing::WithParamInterface<OperationCase> {};

TEST_P(StatHandlerOperationTest, SendsItsGroupAndKeyWithTheLevelToMetricsOnly) {
    // The level has to be set before sending, since the operations take no level and read it
    // themselves.
    UserData::Instance().SetCurrentLevel(7);
    GetParam().send();
    // Format fills in the level, so "progress_load_level_{0}" becomes "progress_load_level_7",
    // while a key such as "level_start" passes through unchanged. The value is 7 in both cases.
    ExpectOneEvent(GetParam().group, engine::Format(GetParam().key, 7), 7);
}

// For ads the group tells the placement and the key tells the stage: requesting and showing
// X3Coins share one group and differ in "ads_requested" and "ads_shown". For main events the given
// name is the key itself, which "custom" shows for a name outside the constants.
INSTANTIATE_TEST_SUITE_P(
    Operations, StatHandlerOperationTest,
    testing::Values(
        OperationCase{"LoadLevel", [] { StatHandler::ProgressLoadLevel(); }, "progress",
                      "progress_load_level_{0}"},
        OperationCase{"FinishLevel", [] { StatHandler::ProgressFinishLevel(); }, "progress",
                      "progress_level_passed_{0}"},
        OperationCase{"LevelStart", [] { StatHandler::MainEvent(StatHandler::MainLevelStart); },
                      "main", "level_start"},
        OperationCase{"LevelFinish", [] { StatHandler::MainEvent(StatHandler::MainLevelFinish); },
                      "main", "level_finish"},
        OperationCase{"PourStart", [] { StatHandler::MainEvent(StatHandler::MainPourStart); },
                      "main", "pour_start"},
        OperationCase{"PourFinish", [] { StatHandler::MainEvent(StatHandler::MainPourFinish); },
                      "main", "pour_finish"},
        OperationCase{"BakeStart", [] { StatHandler::MainEvent(StatHandler::MainBakeStart); },
                      "main", "bake_start"},
        OperationCase{"BakeFinish", [] { StatHandler::MainEvent(StatHandler::MainBakeFinish); },
                      "main", "bake_finish"},
        OperationCase{"ToppingStart", [] { StatHandler::MainEvent(StatHandler::MainToppingStart); },
                      "main", "topping_start"},
        OperationCase{"ToppingFinish",
                      [] { StatHandler::MainEvent(StatHandler::MainToppingFinish); }, "main",
                      "topping_finish"},
        OperationCase{"AnyMainName", [] { StatHandler::MainEvent("custom"); }, "main", "custom"},
        OperationCase{"X3Requested", [] { StatHandler::AdRequested(StatHandler::X3Coins); },
                      "ads_tripple_reward", "ads_requested"},
        OperationCase{"X3Shown", [] { StatHandler::AdShown(StatHandler::X3Coins); },
                      "ads_tripple_reward", "ads_shown"},
        OperationCase{"UnlockPanRequested",
                      [] { StatHandler::AdRequested(StatHandler::UnlockPan); }, "ads_unlock_pan",
                      "ads_requested"},
        OperationCase{"UnlockPanShown", [] { StatHandler::AdShown(StatHandler::UnlockPan); },
                      "ads_unlock_pan", "ads_shown"},
        OperationCase{"UnlockDecorRequested",
                      [] { StatHandler::AdRequested(StatHandler::UnlockDecor); },
                      "ads_unlock_decoration", "ads_requested"},
        OperationCase{"UnlockDecorShown", [] { StatHandler::AdShown(StatHandler::UnlockDecor); },
                      "ads_unlock_decoration", "ads_shown"},
        OperationCase{"Topping3Requested", [] { StatHandler::AdRequested(StatHandler::Topping3); },
                      "ads_topping_3", "ads_requested"},
        OperationCase{"Topping4Shown", [] { StatHandler::AdShown(StatHandler::Topping4); },
                      "ads_topping_4", "ads_shown"}),
    [](const testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST_F(StatHandlerTest, TheLevelIsReadAtTheMomentOfSending) {
    UserData::Instance().SetCurrentLevel(3);
    StatHandler::ProgressFinishLevel();
    // The level changes between two sends, so a value cached at the first one would give 3 again.
    // The events must carry 3, then 4 and 4, in both key and value where the key has a number.
    UserData::Instance().SetCurrentLevel(4);
    StatHandler::ProgressLoadLevel();
    StatHandler::MainEvent(StatHandler::MainLevelStart);

    ASSERT_EQ(metrics->calls.size(), 3u);
    EXPECT_EQ(metrics->calls[0].parameters, (VariantMap{{"progress_level_passed_3", int32_t{3}}}));
    EXPECT_EQ(metrics->calls[1].parameters, (VariantMap{{"progress_load_level_4", int32_t{4}}}));
    EXPECT_EQ(metrics->calls[2].parameters, (VariantMap{{"level_start", int32_t{4}}}));
}

TEST_F(StatHandlerTest, AFreshProfileReportsLevelOne) {
    StatHandler::ProgressLoadLevel();
    // This test sets no level, so the 1 in the key and in the value is the profile's starting
    // level.
    ExpectOneEvent("progress", "progress_load_level_1", 1);
}

TEST_F(StatHandlerTest, RepeatedRequestsAreEachSent) {
    // Two equal calls must give two events; nothing merges or drops the duplicate.
    StatHandler::AdRequested(StatHandler::Topping3);
    StatHandler::AdRequested(StatHandler::Topping3);
    ASSERT_EQ(metrics->calls.size(), 2u);
    EXPECT_EQ(metrics->calls[1].name, "ads_topping_3");
}

TEST_F(StatHandlerTest, WithoutTheMetricsBackEndNothingIsSent) {
    // The constructor has already started both handlers, and a further Initialize keeps the
    // running ones. Without this reset metrics would still be active.
    Statistics::Statistic::ResetForTests();
    Statistics::Statistic::Initialize({Statistics::Statistic::Type::Attribution});
    StatHandler::MainEvent(StatHandler::MainLevelStart);
    StatHandler::AdShown(StatHandler::X3Coins);
    EXPECT_TRUE(metrics->calls.empty());
    // Attribution is running here, so its empty list shows that events meant for metrics are not
    // diverted to it.
    EXPECT_TRUE(attribution->events.empty());
}

// The constant is a string_view, so comparing it with the text compares characters, not addresses.
struct ConstantCase {
    std::string_view constant;
    const char* text;
};

TEST(StatEventsTest, TheVocabularyHasItsTexts) {
    // The placeholders are compared unfilled, "{0}" and "{1}" included, because callers fill them
    // in later. Changing a text here changes the names under which events are reported.
    const ConstantCase cases[] = {
        {StatEvents::ProgressGroup, "progress"},
        {StatEvents::ProgressLoadLevel, "progress_load_level"},
        {StatEvents::ProgressLoadLevelNumber, "progress_load_level_{0}"},
        {StatEvents::ProgressLevelPassed, "progress_level_passed"},
        {StatEvents::ProgressLevelPassedNumber, "progress_level_passed_{0}"},
        {StatEvents::ProgressLevelPassedWithStars, "progress_level_passed_stars_{0}"},
        {StatEvents::ProgressLevelPassedNumberWithStars, "progress_level_passed_{0}_stars_{1}"},
        {StatEvents::ProgressLevelFailed, "progress_level_failed_{0}"},
        {StatHandler::ProgressGroup, "progress"},
        {StatHandler::MainGroup, "main"},
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run shows every constant that differs.
    for (const ConstantCase& c : cases)
        EXPECT_EQ(c.constant, c.text);
}

}  // namespace
