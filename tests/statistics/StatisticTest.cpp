/*
 * Checks how the Statistic hub passes events to its back-ends and how it is set up. Recording SDKs
 * stand in for metrics and attribution, and a shared journal shows the order across both. Three
 * tables of cases cover the attribution prefix, filtering by kinds and a handler that fails. The
 * remaining tests cover the conversion of values, the set-up through the component or through
 * Initialize, repeated set-up and sending before any set-up. The hub's state is static, which is
 * why the fixture resets it before and after each test.
 */
#include "statistics/Statistic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DeviceInfo.h"
#include "statistics/StatisticFixture.h"

namespace {

using engine::LogLevel;
using engine::VariantMap;
using Statistics::Statistic;
using testing_support::StatisticTest;
using Type = Statistic::Type;
using Values = sdk::IAttributionSdk::Values;

// --- The single-name form and the "ap_" prefix ------------------------------------------

struct PrefixCase {
    const char* name;
    // The name given to SendEvent; the next two are what each back-end must receive for it.
    const char* sent;
    const char* atMetrics;
    const char* atAttribution;
};

class PrefixTest : public StatisticTest, public testing::WithParamInterface<PrefixCase> {};

TEST_P(PrefixTest, OnlyTheAttributionBackEndSeesThePrefix) {
    CreateHub(true, true);
    // This form takes a name without kinds, the one form in these tests where attribution gets a
    // changed name.
    Statistic::SendEvent(std::string(GetParam().sent));

    ASSERT_EQ(metrics->calls.size(), 1u);
    EXPECT_EQ(metrics->calls[0].name, GetParam().atMetrics);
    // An absent map is not the same as an empty one: a bare name must arrive at metrics without
    // parameters.
    EXPECT_FALSE(metrics->calls[0].parameters.has_value());
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].name, GetParam().atAttribution);
    // Attribution needs a value for its event, so it gets the sent name, prefix included, as a key
    // with the text "1".
    EXPECT_EQ(attribution->events[0].values, (Values{{GetParam().atAttribution, "1"}}));
}

// The prefix is added unless the name begins with exactly "ap_". So "ap_" stays as it is, "ap"
// becomes "ap_ap", "AP_level" becomes "ap_AP_level", and the empty name becomes the bare prefix.
INSTANTIATE_TEST_SUITE_P(
    Names, PrefixTest,
    testing::Values(PrefixCase{"Plain", "level_start", "level_start", "ap_level_start"},
                    PrefixCase{"AlreadyPrefixed", "ap_level_start", "ap_level_start",
                               "ap_level_start"},
                    PrefixCase{"PrefixAlone", "ap_", "ap_", "ap_"},
                    PrefixCase{"PrefixWithoutUnderscore", "ap", "ap", "ap_ap"},
                    PrefixCase{"PrefixIsCaseSensitive", "AP_level", "AP_level", "ap_AP_level"},
                    PrefixCase{"PrefixNotAtTheStart", "xap_level", "xap_level", "ap_xap_level"},
                    PrefixCase{"EmptyName", "", "", "ap_"}),
    [](const testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.name); });

// --- Kinds filtering ----------------------------------------------------------------------

struct KindsCase {
    const char* name;
    // The kinds passed with each send, not the ones started; both back-ends run in every case.
    Statistic::Types types;
    bool reachesMetrics;
    bool reachesAttribution;
};

class KindsTest : public StatisticTest, public testing::WithParamInterface<KindsCase> {};

TEST_P(KindsTest, OnlyTheListedKindsReceiveAnyFormWithKinds) {
    CreateHub(true, true);
    const Statistic::Types& types = GetParam().types;
    const VariantMap dict{{"level_start", int32_t{4}}};
    // The three forms that accept kinds are sent in this order, so index 0, 1 and 2 below stand
    // for the bare name, the group with a name and the group with a map.
    Statistic::SendEvent("level_start", types);
    Statistic::SendEvent("main", "pour_start", types);
    Statistic::SendEvent("main", dict, types);

    if (GetParam().reachesMetrics) {
        // Three sends give three calls even when Metrics is listed twice, so the list works as a
        // filter and not as a count of deliveries.
        ASSERT_EQ(metrics->calls.size(), 3u);
        EXPECT_EQ(metrics->calls[0].name, "level_start");
        EXPECT_FALSE(metrics->calls[0].parameters.has_value());
        EXPECT_EQ(metrics->calls[1].name, "main");
        // A group with a name turns into a map of one entry, the name with the integer 1.
        EXPECT_EQ(metrics->calls[1].parameters, (VariantMap{{"pour_start", int32_t{1}}}));
        EXPECT_EQ(metrics->calls[2].name, "main");
        EXPECT_EQ(metrics->calls[2].parameters, dict);
    } else {
        EXPECT_TRUE(metrics->calls.empty());
    }
    if (GetParam().reachesAttribution) {
        ASSERT_EQ(attribution->events.size(), 3u);
        // With kinds given, the name reaches the back-end unchanged.
        EXPECT_EQ(attribution->events[0].name, "level_start");
        EXPECT_EQ(attribution->events[0].values, (Values{{"level_start", "1"}}));
        EXPECT_EQ(attribution->events[1].name, "main");
        EXPECT_EQ(attribution->events[1].values, (Values{{"pour_start", "1"}}));
        EXPECT_EQ(attribution->events[2].name, "main");
        // The integer 4 of the map arrives as text, because attribution values are strings.
        EXPECT_EQ(attribution->events[2].values, (Values{{"level_start", "4"}}));
    } else {
        EXPECT_TRUE(attribution->events.empty());
    }
}

// An empty list means no back-end at all, not all of them. The order of the list makes no
// difference to who receives, and a kind that no handler has, such as 7, is passed over.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindsTest,
    testing::Values(KindsCase{"None", {}, false, false},
                    KindsCase{"MetricsOnly", {Type::Metrics}, true, false},
                    KindsCase{"AttributionOnly", {Type::Attribution}, false, true},
                    KindsCase{"Both", {Type::Metrics, Type::Attribution}, true, true},
                    KindsCase{"BothReversed", {Type::Attribution, Type::Metrics}, true, true},
                    KindsCase{"ListedTwice", {Type::Metrics, Type::Metrics}, true, false},
                    KindsCase{"UnknownKind", {static_cast<Type>(7)}, false, false}),
    [](const testing::TestParamInfo<KindsCase>& info) { return std::string(info.param.name); });

TEST_F(StatisticTest, KindsThatNameNoActiveHandlerDeliverNowhere) {
    CreateHub(true, false);
    // Attribution is asked for but was never started, and the event must not fall back to metrics.
    Statistic::SendEvent("main", VariantMap{{"level_start", int32_t{1}}}, {Type::Attribution});
    EXPECT_TRUE(metrics->calls.empty());
    EXPECT_TRUE(attribution->events.empty());
}

// --- Group forms without kinds --------------------------------------------------------------

TEST_F(StatisticTest, GroupAndNameIsAOneEntryCountOfOne) {
    CreateHub(true, true);
    Statistic::SendEvent("main", "level_start");

    ASSERT_EQ(metrics->calls.size(), 1u);
    EXPECT_EQ(metrics->calls[0].name, "main");
    // The map is looked at through its own entries, so that the kind of the value can be checked
    // along with its number.
    const VariantMap& sent = *metrics->calls[0].parameters;
    ASSERT_EQ(sent.size(), 1u);
    // The integer 1, not a text or a boolean.
    EXPECT_EQ(sent.at("level_start"), engine::Variant(int32_t{1}));
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].name, "main");
    EXPECT_EQ(attribution->events[0].values, (Values{{"level_start", "1"}}));
}

TEST_F(StatisticTest, DictionaryReachesMetricsUnchangedAndAttributionAsTexts) {
    CreateHub(true, true);
    // One entry for each kind of value, plus the edges: a negative number, 2 to the power 40,
    // which is too large for 32 bits, a fraction without an exact binary form and an empty text.
    const VariantMap dict{{"level", int32_t{7}},
                          {"negative", int32_t{-3}},
                          {"big", int64_t{1} << 40},
                          {"on", true},
                          {"off", false},
                          {"quarter", 0.25},
                          {"third", 1.0 / 3.0},
                          {"text", std::string("seven")},
                          {"empty", std::string()}};
    Statistic::SendEvent("progress", dict);

    ASSERT_EQ(metrics->calls.size(), 1u);
    EXPECT_EQ(metrics->calls[0].name, "progress");
    // The map must come through with its kinds intact, so no conversion made for attribution may
    // touch what metrics receives.
    EXPECT_EQ(metrics->calls[0].parameters, dict);
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].name, "progress");
    // Booleans become lower-case words, 0.25 gets no padding zeros, and one third keeps sixteen
    // digits, enough to read back the same double. The empty text is kept as an entry and not
    // dropped.
    EXPECT_EQ(attribution->events[0].values, (Values{{"level", "7"},
                                                     {"negative", "-3"},
                                                     {"big", "1099511627776"},
                                                     {"on", "true"},
                                                     {"off", "false"},
                                                     {"quarter", "0.25"},
                                                     {"third", "0.3333333333333333"},
                                                     {"text", "seven"},
                                                     {"empty", ""}}));
}

// --- Failing handlers -----------------------------------------------------------------------

struct FailureCase {
    const char* name;
    // The order in which handlers are started, and so the order in which they receive an event.
    Statistic::Types order;
    Type failing;
    // The number in the line is that of the kind, not the place in the list: attribution is
    // "network 1" even when it is started first.
    const char* errorLine;
};

class FailureTest : public StatisticTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, AFailingHandlerIsLoggedAndTheOthersStillReceive) {
    // Initialize is called directly, without a hub component, because the component starts the
    // kinds in a fixed order and these cases need both orders.
    Statistic::Initialize(GetParam().order);
    if (GetParam().failing == Type::Metrics)
        metrics->failWith = "quota exceeded";
    else
        attribution->failWith = "quota exceeded";

    Statistic::SendEvent("level_start");
    Statistic::SendEvent("main", VariantMap{{"pour_start", int32_t{2}}});

    const bool metricsFails = GetParam().failing == Type::Metrics;
    // Two events were sent; the failing recorder notes neither, and the other must have both,
    // whether it comes before or after the failing one.
    EXPECT_EQ(metrics->calls.size(), metricsFails ? 0u : 2u);
    EXPECT_EQ(attribution->events.size(), metricsFails ? 2u : 0u);
    // Both sends fail, but each error line names its own event, so the line for one of them
    // appears once.
    EXPECT_EQ(log.Count(GetParam().errorLine), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().errorLine));

    // The failing back-end stays in the list and gets the next event once it recovers.
    metrics->failWith.reset();
    attribution->failWith.reset();
    // This third event reaches both, which gives 1 for the back-end that had failed and 3 for the
    // other.
    Statistic::SendEvent("main", "bake_start");
    EXPECT_EQ(metrics->calls.size(), metricsFails ? 1u : 3u);
    EXPECT_EQ(attribution->events.size(), metricsFails ? 3u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    testing::Values(FailureCase{"FirstHandlerFails",
                                {Type::Metrics, Type::Attribution},
                                Type::Metrics,
                                "Statistic network 0 failed to report level_start: quota exceeded"},
                    FailureCase{"FirstOfReversedFails",
                                {Type::Attribution, Type::Metrics},
                                Type::Attribution,
                                "Statistic network 1 failed to report level_start: quota exceeded"},
                    FailureCase{"LastHandlerFails",
                                {Type::Metrics, Type::Attribution},
                                Type::Attribution,
                                "Statistic network 1 failed to report main: quota exceeded"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// --- Set-up ---------------------------------------------------------------------------------

TEST_F(StatisticTest, TheComponentStartsMetricsThenAttributionWithItsEditorValues) {
    CreateHub(true, true, "dev-123", "com.example.kitchen");
    // The whole list is compared, so the order counts too: key, debug mode and app id are in place
    // before Start, which gets the key once more.
    EXPECT_EQ(attribution->setUp, (std::vector<std::string>{
                                      "SetDeveloperKey(dev-123)",
                                      "SetDebugMode(true)",
                                      "SetAppId(com.example.kitchen)",
                                      "Start(dev-123, AttributionCallbacks)",
                                  }));
    Statistic::SendEvent("level_start");
    // The journal is shared by both recorders, so it proves that metrics came first, which two
    // separate lists could not.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"metrics:level_start", "attribution:ap_level_start"}));
}

// Without an identifier from the set-up the attribution SDK still gets the platform's, never
// an empty one.
TEST_F(StatisticTest, TheAttributionAppIdFallsBackToThePlatformsIdentifier) {
    struct Case {
        const char* name;
        bool withHub;
    };
    // Both ways of setting up are tried: a component whose identifier is empty, and Initialize
    // with no component at all.
    for (const Case& c : {Case{"hub without an identifier", true}, Case{"no hub", false}}) {
        // The second round needs a fresh hub, since a kind that is already running is not started
        // again and SetAppId would not be called.
        Statistic::ResetForTests();
        // The recorder keeps its entries across a reset, so the first round's SetAppId could
        // otherwise satisfy the check in the second.
        attribution->setUp.clear();
        // The identifier has to be in place before the set-up below, which is when it is read.
        engine::DeviceInfo::SetApplicationIdentifier("org.test.cook");
        if (c.withHub)
            CreateHub(false, true, "k", "");
        else
            Statistic::Initialize({Type::Attribution});
        EXPECT_THAT(attribution->setUp, testing::Contains("SetAppId(org.test.cook)")) << c.name;
        // The identifier is global state, so it is put back before the next round and for later
        // tests.
        engine::DeviceInfo::Reset();
    }
}

TEST_F(StatisticTest, HandlersKeepTheOrderOfTheirKinds) {
    // The list is the reverse of the component's order, so the journal shows that the list decides
    // and not the numbers of the kinds.
    Statistic::Initialize({Type::Attribution, Type::Metrics});
    Statistic::SendEvent("main", "level_start");
    EXPECT_EQ(journal, (std::vector<std::string>{"attribution:main", "metrics:main"}));
}

TEST_F(StatisticTest, OnlyEnabledKindsAreCreated) {
    CreateHub(true, false);
    // A disabled kind is not even configured: no key, app id or start reaches its SDK.
    EXPECT_TRUE(attribution->setUp.empty());
    Statistic::SendEvent("level_start");
    EXPECT_EQ(journal, (std::vector<std::string>{"metrics:level_start"}));
}

TEST_F(StatisticTest, AnUnknownKindIsAWarningAndTheOthersAreStillCreated) {
    // The unknown kind stands first, so the working metrics handler after it shows that the loop
    // goes on past the warning.
    Statistic::Initialize({static_cast<Type>(7), Type::Metrics});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Statistic network 7 not implemented yet"));
    Statistic::SendEvent("level_start");
    EXPECT_EQ(journal, (std::vector<std::string>{"metrics:level_start"}));
}

TEST_F(StatisticTest, ASecondHubAddsNoSecondHandlerOfAKind) {
    CreateHub(true, true);
    CreateHub(true, true);
    // Metrics has now been asked for three times and attribution twice, but each has one handler,
    // so the event below arrives once at each.
    Statistic::Initialize({Type::Metrics});

    Statistic::SendEvent("level_start");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"metrics:level_start", "attribution:ap_level_start"}));
    // The attribution SDK was started once.
    EXPECT_EQ(attribution->setUp.size(), 4u);
    // Each request beyond the first is logged, which makes two lines for metrics and one for
    // attribution.
    EXPECT_EQ(log.Count("Statistic network 0 is already started"), 2);
    EXPECT_EQ(log.Count("Statistic network 1 is already started"), 1);
}

TEST_F(StatisticTest, BeforeAnySetUpEverySendDoesNothing) {
    // No hub is created here, and the fixture has cleared any earlier state. All six forms must
    // return quietly, without a delivery and without a log line.
    Statistic::SendEvent("level_start");
    Statistic::SendEvent("level_start", {Type::Metrics, Type::Attribution});
    Statistic::SendEvent("main", "level_start");
    Statistic::SendEvent("main", "level_start", {Type::Metrics});
    Statistic::SendEvent("main", VariantMap{{"level_start", int32_t{1}}});
    Statistic::SendEvent("main", VariantMap{{"level_start", int32_t{1}}}, {Type::Metrics});
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(StatisticTest, TheDeveloperKeyIsNotLogged) {
    CreateHub(true, true, "s3cret-dev-key");
    // The failure and the repeated Initialize below both cause log lines, so the loop has real
    // text to search for the key.
    attribution->failWith = "boom";
    Statistic::SendEvent("level_start");
    Statistic::Initialize({Type::Attribution});
    for (const auto& line : log.lines)
        EXPECT_EQ(line.text.find("s3cret-dev-key"), std::string::npos) << line.text;
}

}  // namespace
