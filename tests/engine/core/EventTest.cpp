/*
 * Checks who is called when an event is raised while handlers come and go. A handler lives as long
 * as the Subscription returned for it, so the tests keep, reset, copy or move that object and
 * count the calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, SubscriptionsUnsubscribeWhenResetOrDestroyed) {
    engine::Event<int> event;
    int sum = 0;
    auto a = event.Subscribe([&](int v) { sum += v; });
    {
        auto b = event.Subscribe([&](int v) { sum += 10 * v; });
        event.Raise(1);
    }
    event.Raise(1);
    a.Reset();
    event.Raise(1);
    // 1 + 10 from the first raise, 1 from the second when only `a` is left, and nothing from the
    // third.
    EXPECT_EQ(sum, 12);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, RaiseUsesASnapshot) {
    engine::Event<> event;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures both by reference.
    engine::Subscription second, late;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        second.Reset();  // unsubscribed during the raise: not called any more
        late = event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // Otherwise the first handler would run again and replace `late` with a new subscription.
    first.Reset();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(EventTest, AHandlerMayDestroyTheEventsOwner) {
    auto owner = std::make_unique<engine::Event<>>();
    int calls = 0;
    auto a = owner->Subscribe([&] { owner.reset(); });
    auto b = owner->Subscribe([&] { ++calls; });
    owner->Raise();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, 1);  // the snapshot still holds the later handler
    a.Reset();            // the event is gone; resetting is harmless
}

TEST(EventTest, CopiesStartEmpty) {
    engine::Event<int> event;
    int calls = 0;
    auto s = event.Subscribe([&](int) { ++calls; });
    engine::Event<int> copy = event;
    copy.Raise(1);
    EXPECT_EQ(calls, 0);
    // A copied subscription owns nothing, so resetting it leaves the original handler in place.
    engine::Subscription copied = s;
    EXPECT_FALSE(copied.Active());
    copied.Reset();
    event.Raise(1);
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, MovedSubscriptionKeepsTheHandler) {
    engine::Event<> event;
    int calls = 0;
    engine::Subscription moved;
    {
        auto s = event.Subscribe([&] { ++calls; });
        // The emptied `s` dies at the end of this block and must not unsubscribe the handler.
        moved = std::move(s);
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
