#pragma once

#include <gtest/gtest.h>

// The tests also run under node on the browser build's platform, which has no FIFOs, sockets
// or terminals, no fork, threads or flock, no HTTP server of our own and no file permissions to
// refuse with; a test that needs one of these skips there, saying which.
namespace testing_support {
#ifdef __EMSCRIPTEN__
constexpr bool kOnTheWeb = true;
#else
constexpr bool kOnTheWeb = false;
#endif
}  // namespace testing_support

#define SKIP_ON_THE_WEB(needs)      \
    if (testing_support::kOnTheWeb) \
    GTEST_SKIP() << "the web platform has no " needs
