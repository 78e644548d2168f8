/*
 * Checks when gaining application focus counts as a visit and what is then remembered. Each test
 * that sends focus creates the hub first, then sends focus through the world, and looks at the
 * events recorded by attribution and at the time kept in PlayerPrefs under "fs_visit". The time
 * comes from `now`, which SetNow moves, so no test waits. The table covers single focuses, and the
 * later tests cover sequences, disabled back-ends, wrongly typed values and the file on disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Preferences.h"
#include "statistics/Statistic.h"
#include "statistics/StatisticFixture.h"

namespace {

using engine::PlayerPrefs;
using Statistics::Statistic;
using Type = Statistic::Type;
using Values = sdk::IAttributionSdk::Values;

constexpr int32_t T = 1'700'000'000;

// The hub with both back-ends, on a clock the test sets.
class VisitTest : public testing_support::StatisticTest {
protected:
    VisitTest() {
        // The lambda reads `now` through `this` at each call, so a later SetNow takes effect
        // without setting the clock again.
        Statistic::SetClock([this] { return now; });
        SetNow(T);
    }

    void SetNow(int64_t seconds, std::chrono::milliseconds extra = {}) {
        now = std::chrono::system_clock::time_point(std::chrono::seconds(seconds)) + extra;
    }

    // Gains focus and says whether that sent the visit event.
    bool FocusSendsVisit(bool hasFocus = true) {
        // Events pile up over a test, so the size before and after is compared; this lets one test
        // call the helper repeatedly.
        const size_t before = attribution->events.size();
        world.SendApplicationFocus(hasFocus);
        return attribution->events.size() > before;
    }

    // Empty means the key is absent, which keeps that case apart from a stored 0.
    std::optional<int32_t> Stored() const {
        if (!PlayerPrefs::HasKey("fs_visit"))
            return std::nullopt;
        return PlayerPrefs::GetInt("fs_visit");
    }

    std::chrono::system_clock::time_point now;
};

struct VisitCase {
    const char* name;
    std::optional<int32_t> stored;
    int64_t now;
    bool sends;
    int32_t storedAfter;
};

class VisitRuleTest : public VisitTest, public testing::WithParamInterface<VisitCase> {};

TEST_P(VisitRuleTest, OneFocus) {
    CreateHub(true, true);
    if (GetParam().stored)
        PlayerPrefs::SetInt("fs_visit", *GetParam().stored);
    SetNow(GetParam().now);

    EXPECT_EQ(FocusSendsVisit(), GetParam().sends);
    EXPECT_EQ(Stored(), GetParam().storedAfter);
}

// A visit is sent only when more than 1200 seconds have passed: T + 1200 is refused and T + 1201
// passes. For StoredMinimum the difference is 3,847,483,648, which wrapped to 32 bits would be
// -447,483,648 and look like a clock moved back.
INSTANTIATE_TEST_SUITE_P(
    Visits, VisitRuleTest,
    testing::Values(VisitCase{"FirstVisitWithNoKey", std::nullopt, T, true, T},
                    VisitCase{"SameSecond", T, T, false, T},
                    VisitCase{"ExactlyTwentyMinutes", T, T + 1200, false, T},
                    VisitCase{"OneSecondMore", T, T + 1201, true, T + 1201},
                    VisitCase{"ClockMovedBack", T, T - 100, false, T},
                    VisitCase{"StoredZero", 0, T, true, T},
                    // The difference must not overflow 32 bits.
                    VisitCase{"StoredMinimum", std::numeric_limits<int32_t>::min(), T, true, T}),
    [](const testing::TestParamInfo<VisitCase>& info) { return std::string(info.param.name); });

TEST_F(VisitTest, FocusWithinTheIntervalDoesNotMoveTheStoredTime) {
    CreateHub(true, true);
    struct Step {
        int64_t now;
        bool sends;
        int32_t stored;
    };
    // If the refused focus at T + 1200 had moved the stored time, T + 1201 would be one second
    // later and send nothing.
    const Step steps[] = {
        {T, true, T},
        {T + 600, false, T},
        {T + 1200, false, T},
        {T + 1201, true, T + 1201},
        {T + 2401, false, T + 1201},
        {T + 2402, true, T + 2402},
    };
    for (const Step& step : steps) {
        SetNow(step.now);
        EXPECT_EQ(FocusSendsVisit(), step.sends) << "at T+" << step.now - T;
        EXPECT_EQ(Stored(), step.stored) << "at T+" << step.now - T;
    }
}

TEST_F(VisitTest, TheVisitEventGoesToAttributionOnlyWithItsCountOfOne) {
    CreateHub(true, true);
    world.SendApplicationFocus(true);
    EXPECT_TRUE(metrics->calls.empty());
    // ASSERT ends the test here on a wrong count, so events[0] is never read from an empty list.
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].name, "fs_visit");
    EXPECT_EQ(attribution->events[0].values, (Values{{"fs_visit", "1"}}));
}

TEST_F(VisitTest, LosingFocusDoesNothing) {
    CreateHub(true, true);
    EXPECT_FALSE(FocusSendsVisit(false));
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(VisitTest, FractionsOfASecondAreCutOff) {
    // Rounding to the nearest second would give T + 1 here.
    SetNow(T, std::chrono::milliseconds(999));
    EXPECT_EQ(Statistic::GetUnixSeconds(), T);
    CreateHub(false, true);
    world.SendApplicationFocus(true);
    EXPECT_EQ(Stored(), T);
}

TEST_F(VisitTest, WithBothBackEndsOffTheVisitIsStillStored) {
    CreateHub(false, false);
    Statistic::SendEvent("level_start");
    Statistic::SendEvent("main", "level_start");
    world.SendApplicationFocus(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Stored(), T);
}

TEST_F(VisitTest, AStoredValueOfAnotherTypeCountsAsNoVisit) {
    CreateHub(false, true);
    PlayerPrefs::SetString("fs_visit", "yesterday");
    EXPECT_TRUE(FocusSendsVisit());
    EXPECT_EQ(Stored(), T);
}

TEST_F(VisitTest, TheStoredTimeIsOnDiskWhenFocusReturns) {
    const auto path = std::filesystem::path(testing::TempDir()) / "visit-prefs.json";
    std::filesystem::remove(path);
    {
        PlayerPrefs::Scope store(std::make_shared<engine::Preferences>(path));
        CreateHub(false, true);
        world.SendApplicationFocus(true);
        // A second Preferences object reads the file itself, while the first is still alive, so a
        // write put off until the store closes would fail. The fallback of -1 shows a missing key.
        EXPECT_EQ(engine::Preferences(path).GetInt("fs_visit", -1), T);
    }
    std::filesystem::remove(path);
}

}  // namespace
