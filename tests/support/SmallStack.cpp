/*
 * Runs a callable on a new thread with a 512 KiB stack and blocks until it ends.
 */
#include "support/SmallStack.h"

#include <pthread.h>

#include <cstddef>

namespace testing_support {

bool RunOnSmallStack(const std::function<void()>& work) {
    constexpr size_t kStackBytes = 512 * 1024;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    pthread_t thread;
    // Only the address of `work` is passed, which stays valid because the join below comes before
    // the return.
    auto* argument = const_cast<void*>(static_cast<const void*>(&work));
    const bool started = pthread_create(&thread, &attributes, run, argument) == 0;
    pthread_attr_destroy(&attributes);
    return started && pthread_join(thread, nullptr) == 0;
}

}  // namespace testing_support
