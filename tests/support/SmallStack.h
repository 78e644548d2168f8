#pragma once

#include <functional>

namespace testing_support {

// Runs `work` to its end on a thread with a stack of the size a phone gives its threads, so
// that a recursion over an input's depth fails the same way on every machine. False when the
// thread could not be started.
bool RunOnSmallStack(const std::function<void()>& work);

}  // namespace testing_support
