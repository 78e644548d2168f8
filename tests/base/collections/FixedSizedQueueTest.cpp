/*
 * Tests a queue that holds at most a set number of items and drops the oldest when more arrive.
 * Trimming happens inside Enqueue and not in SetLimit, so a lowered limit shows at the next
 * insertion. The tests look inside through Contains, or through Drain, which dequeues until the
 * queue throws.
 */
#include "base/collections/FixedSizedQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using BaseModule::Tools::Collections::FixedSizedQueue;

// Empties the queue; the queue has no count, so the end shows as the empty-queue error.
std::vector<int> Drain(FixedSizedQueue<int>& queue) {
    std::vector<int> items;
    for (;;) {
        try {
            // When Dequeue throws, push_back is not reached, so the vector holds exactly the items
            // that came out, oldest first.
            items.push_back(queue.Dequeue());
        } catch (const std::out_of_range&) {
            return items;
        }
    }
}

struct LimitCase {
    int limit;
    std::vector<int> enqueued;
    std::vector<int> kept;
};

class FixedSizedQueueLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(FixedSizedQueueLimit, KeepsTheNewestItems) {
    FixedSizedQueue<int> queue(GetParam().limit);
    for (int item : GetParam().enqueued)
        queue.Enqueue(item);
    EXPECT_EQ(Drain(queue), GetParam().kept);
}

// With limit 3, enqueuing 1 to 5 pushes out 1 and then 2, leaving {3, 4, 5}. Limit 0 keeps
// nothing. The names carry the item count as well because two cases share limit 3 and gtest needs
// unique names.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSizedQueueLimit,
                         testing::Values(LimitCase{3, {1, 2, 3, 4, 5}, {3, 4, 5}},
                                         LimitCase{3, {1, 2}, {1, 2}}, LimitCase{1, {1, 2}, {2}},
                                         LimitCase{0, {1, 2, 3}, {}}),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             return "Limit" + std::to_string(info.param.limit) + "_Enqueued" +
                                    std::to_string(info.param.enqueued.size());
                         });

TEST(FixedSizedQueue, DequeueReturnsTheOldestKept) {
    FixedSizedQueue<int> queue(3);
    for (int item : {1, 2, 3, 4, 5})
        queue.Enqueue(item);
    EXPECT_EQ(queue.Dequeue(), 3);
}

TEST(FixedSizedQueue, WithoutALimitItIsAlwaysEmptyAfterEnqueue) {
    FixedSizedQueue<int> queue;
    // The default limit is 0, which means no room rather than no bound.
    EXPECT_EQ(queue.Limit(), 0);
    queue.Enqueue(1);
    EXPECT_FALSE(queue.Contains(1));
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

TEST(FixedSizedQueue, LoweredLimitTakesEffectAtTheNextEnqueue) {
    FixedSizedQueue<int> queue(5);
    for (int item : {1, 2, 3, 4, 5})
        queue.Enqueue(item);
    queue.SetLimit(2);
    // Lowering the limit from 5 to 2 has dropped nothing yet.
    for (int item : {1, 2, 3, 4, 5})
        EXPECT_TRUE(queue.Contains(item)) << item;
    // The sixth item triggers the trim down to 2 in one go: 1 to 4 leave, 5 and 6 stay.
    queue.Enqueue(6);
    EXPECT_EQ(Drain(queue), (std::vector<int>{5, 6}));
}

TEST(FixedSizedQueue, NegativeLimitIsRejected) {
    EXPECT_THROW(FixedSizedQueue<int>(-1), std::invalid_argument);
    FixedSizedQueue<int> queue(2);
    EXPECT_THROW(queue.SetLimit(-3), std::invalid_argument);
    // The rejected value must not replace the limit already set.
    EXPECT_EQ(queue.Limit(), 2);
}

TEST(FixedSizedQueue, ClearEmptiesIt) {
    FixedSizedQueue<int> queue(4);
    queue.Enqueue(1);
    queue.Enqueue(2);
    queue.Clear();
    EXPECT_FALSE(queue.Contains(1));
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

}  // namespace
