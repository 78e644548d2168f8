/*
 * Runs a callable on a thread with a 512 KiB stack inside a death-test child and turns its answer
 * into an exit code, or calls it directly where GoogleTest has no death tests.
 */
#include "support/SmallStack.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <cstdlib>

namespace testing_support {

#if GTEST_HAS_DEATH_TEST
namespace {

// False when the thread could not be started or `work` said false.
bool OnSmallStack(const std::function<bool()>& work) {
    constexpr size_t kStackBytes = 512 * 1024;
    struct Run {
        const std::function<bool()>& work;
        bool answer = false;
    } run{work};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    auto body = [](void* argument) -> void* {
        Run& run = *static_cast<Run*>(argument);
        run.answer = run.work();
        return nullptr;
    };
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, body, &run) == 0;
    pthread_attr_destroy(&attributes);
    // The thread uses run through a pointer into this frame, so it must be joined before the
    // answer is read.
    return started && pthread_join(thread, nullptr) == 0 && run.answer;
}

}  // namespace

void ExpectOnSmallStack(const std::function<bool()>& work) {
    // An overflow kills the child by a signal, which ExitedWithCode(0) does not accept.
    EXPECT_EXIT(std::_Exit(OnSmallStack(work) ? 0 : 1), testing::ExitedWithCode(0), "");
}
#else
void ExpectOnSmallStack(const std::function<bool()>& work) {
    EXPECT_TRUE(work());
}
#endif

}  // namespace testing_support
