/*
 * Brackets the result of GetUnixSeconds between two readings of std::time, so a second that ticks
 * over during the test does not make it fail.
 */
#include "base/tools/Utils.h"

#include <gtest/gtest.h>

#include <ctime>

using BaseModule::Tools::Utils;

namespace {

TEST(UtilsTest, UnixSecondsAreTheWholeSecondsOfTheSystemClock) {
    const auto before = static_cast<long long>(std::time(nullptr));
    const auto seconds = static_cast<long long>(Utils::GetUnixSeconds());
    const auto after = static_cast<long long>(std::time(nullptr));
    EXPECT_LE(before, seconds);
    EXPECT_LE(seconds, after);
    EXPECT_GT(seconds, 1600000000LL);  // after September 2020
}

}  // namespace
