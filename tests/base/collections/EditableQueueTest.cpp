/*
 * Tests a generic queue that can also be read and edited in the middle. QueueOf fills a queue
 * through the Enqueue overload that takes a list, the test applies one operation, and Drain
 * empties the queue front to back, so a single vector comparison checks both content and order.
 * Out-of-range access is split in two: reading past the end answers a default value, while a
 * negative index or a RemoveAt outside the queue throws.
 */
#include "base/collections/EditableQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using BaseModule::Tools::Collections::EditableQueue;

EditableQueue<int> QueueOf(const std::vector<int>& items) {
    EditableQueue<int> queue;
    queue.Enqueue(items);
    return queue;
}

std::vector<int> Drain(EditableQueue<int>& queue) {
    std::vector<int> items;
    // IsEmpty has to end the loop. Dequeue on an empty queue answers 0, which looks just like a
    // stored 0.
    while (!queue.IsEmpty())
        items.push_back(queue.Dequeue());
    return items;
}

TEST(EditableQueue, ItemsLeaveInTheOrderTheyCame) {
    EditableQueue<int> queue;
    queue.Enqueue(1);
    // The list overload appends its items one by one in list order, so 2 and 3 land between 1 and
    // 4.
    queue.Enqueue(std::vector<int>{2, 3});
    queue.Enqueue(4);
    EXPECT_EQ(queue.Count(), 4);
    EXPECT_EQ(Drain(queue), (std::vector<int>{1, 2, 3, 4}));
}

TEST(EditableQueue, EmptyQueueAnswersDefaultsAndStaysEmpty) {
    EditableQueue<int> numbers;
    EXPECT_EQ(numbers.Dequeue(), 0);
    EXPECT_EQ(numbers.Pop(), 0);
    EXPECT_EQ(numbers.Get(0), 0);
    EXPECT_TRUE(numbers.IsEmpty());

    EditableQueue<std::shared_ptr<int>> handles;
    EXPECT_EQ(handles.Dequeue(), nullptr);
}

TEST(EditableQueue, PopReadsTheFrontWithoutRemovingIt) {
    auto queue = QueueOf({5, 6});
    EXPECT_EQ(queue.Pop(), 5);
    EXPECT_EQ(queue.Pop(), 5);
    EXPECT_EQ(queue.Count(), 2);
}

TEST(EditableQueue, GetCountsFromTheFront) {
    auto queue = QueueOf({5, 6, 7});
    EXPECT_EQ(queue.Get(0), 5);
    EXPECT_EQ(queue.Get(2), 7);
    // Count() is the first index past the end, here 3, and reads as the default 0. A negative
    // index throws instead.
    EXPECT_EQ(queue.Get(queue.Count()), 0);
    EXPECT_THROW(queue.Get(-1), std::out_of_range);
}

struct RemoveAtCase {
    int position;
    std::vector<int> left;
};

class EditableQueueRemoveAt : public testing::TestWithParam<RemoveAtCase> {};

TEST_P(EditableQueueRemoveAt, MovesLaterItemsForward) {
    auto queue = QueueOf({1, 2, 3});
    queue.RemoveAt(GetParam().position);
    EXPECT_EQ(Drain(queue), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditableQueueRemoveAt,
                         testing::Values(RemoveAtCase{0, {2, 3}}, RemoveAtCase{1, {1, 3}},
                                         RemoveAtCase{2, {1, 2}}),
                         [](const testing::TestParamInfo<RemoveAtCase>& info) {
                             return "At" + std::to_string(info.param.position);
                         });

TEST(EditableQueue, RemoveAtOutsideThrowsAndChangesNothing) {
    auto queue = QueueOf({1, 2});
    // Position 2 equals the count, so it is the nearest invalid one above the range.
    for (int position : {-1, 2, 100})
        EXPECT_THROW(queue.RemoveAt(position), std::out_of_range);
    EXPECT_EQ(Drain(queue), (std::vector<int>{1, 2}));
}

TEST(EditableQueue, RemoveTakesOnlyTheOccurrenceNearestTheFront) {
    auto queue = QueueOf({4, 1, 4, 2});
    queue.Remove(4);
    // A value that is not in the queue is ignored without an error, so only the first 4 has gone.
    queue.Remove(9);
    EXPECT_EQ(Drain(queue), (std::vector<int>{1, 4, 2}));
}

TEST(EditableQueue, ContainsAndClear) {
    EditableQueue<std::string> queue;
    queue.Enqueue(std::string("batter"));
    EXPECT_TRUE(queue.Contains("batter"));
    EXPECT_FALSE(queue.Contains("syrup"));
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.Contains("batter"));
}

}  // namespace
