#pragma once

#include <functional>

namespace testing_support {

// Fails the test unless `work` returns true, run to its end on a thread with a stack of the size
// a phone gives its threads, so that a recursion over an input's depth fails the same way on
// every machine; in a child process, so that an overflow fails this test only. The web platform
// has neither threads nor fork: there it runs on the page's own stack, where an overflow ends
// the whole run.
void ExpectOnSmallStack(const std::function<bool()>& work);

}  // namespace testing_support
