#include "base/tools/Utils.h"

#include <gtest/gtest.h>

#include <chrono>

using BaseModule::Tools::Utils;

namespace {

TEST(UtilsTest, UnixSecondsAreTheWholeSecondsOfTheSystemClock) {
    // Read against the same clock: time() reads a coarser one that can lag a tick behind.
    const auto now = [] {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(since).count();
    };
    const long long before = now();
    const auto seconds = static_cast<long long>(Utils::GetUnixSeconds());
    const long long after = now();
    EXPECT_LE(before, seconds);
    EXPECT_LE(seconds, after);
    EXPECT_GT(seconds, 1600000000LL);  // after September 2020
}

}  // namespace
