/*
 * Tests a generic stack that can also be edited below its top. StackOf pushes the items in order,
 * so the last one listed is the top, and Items() then shows the content from bottom to top without
 * popping anything. Positions count from the bottom. Reading outside the stack answers a default
 * value, whereas RemoveAt outside it throws.
 */
#include "base/collections/EditableStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using BaseModule::Tools::Collections::EditableStack;

EditableStack<int> StackOf(std::vector<int> items) {
    EditableStack<int> stack;
    // Pushing left to right makes {1, 2, 3} a stack with 3 on top and 1 at position 0.
    for (int item : items)
        stack.Push(item);
    return stack;
}

TEST(EditableStack, EmptyStackAnswersNothingAndStaysEmpty) {
    EditableStack<std::shared_ptr<std::string>> stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Peek(), nullptr);
    EXPECT_EQ(stack.Get(0), nullptr);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Count(), 0);
}

TEST(EditableStack, PopAndPeekWorkOnTheTop) {
    auto stack = StackOf({1, 2, 3});
    EXPECT_EQ(stack.Peek(), 3);
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Pop(), 2);
    EXPECT_EQ(stack.Items(), std::vector<int>{1});
}

TEST(EditableStack, GetCountsFromTheBottomAndAnswersNothingOutside) {
    auto stack = StackOf({10, 20, 30});
    EXPECT_EQ(stack.Get(0), 10);
    EXPECT_EQ(stack.Get(2), 30);
    // Position 3 is one past the top. Unlike the queue's Get, a negative position answers the
    // default here too.
    EXPECT_EQ(stack.Get(3), 0);
    EXPECT_EQ(stack.Get(-1), 0);
}

struct RemoveAtCase {
    int position;
    std::vector<int> left;
};

class EditableStackRemoveAt : public testing::TestWithParam<RemoveAtCase> {};

TEST_P(EditableStackRemoveAt, ShiftsTheItemsAboveDown) {
    auto stack = StackOf({1, 2, 3});
    stack.RemoveAt(GetParam().position);
    EXPECT_EQ(stack.Items(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditableStackRemoveAt,
                         testing::Values(RemoveAtCase{0, {2, 3}}, RemoveAtCase{1, {1, 3}},
                                         RemoveAtCase{2, {1, 2}}),
                         [](const testing::TestParamInfo<RemoveAtCase>& info) {
                             return "At" + std::to_string(info.param.position);
                         });

TEST(EditableStack, RemoveAtOutsideThrows) {
    auto stack = StackOf({1, 2});
    EXPECT_THROW(stack.RemoveAt(2), std::out_of_range);
    EXPECT_THROW(stack.RemoveAt(-1), std::out_of_range);
    // The failed removals must leave the content as it was.
    EXPECT_EQ(stack.Items(), (std::vector<int>{1, 2}));
}

TEST(EditableStack, RemoveTakesTheOccurrenceNearestTheBottom) {
    // With int items, Remove(value) and RemoveAt(position) must not be confused.
    auto stack = StackOf({2, 0, 2, 1});
    // The two readings give different results here: removing the value 2 takes the bottom item and
    // leaves {0, 2, 1}, while removing position 2 would leave {2, 0, 1}.
    stack.Remove(2);
    EXPECT_EQ(stack.Items(), (std::vector<int>{0, 2, 1}));
    // An absent value changes nothing. Taken as a position, 7 would throw.
    stack.Remove(7);
    EXPECT_EQ(stack.Items(), (std::vector<int>{0, 2, 1}));
}

TEST(EditableStack, ContainsUsesEquality) {
    EditableStack<std::string> stack;
    stack.Push("order");
    EXPECT_TRUE(stack.Contains(std::string("order")));
    EXPECT_FALSE(stack.Contains(std::string("store")));
}

TEST(EditableStack, ItemsIsTheLiveList) {
    auto stack = StackOf({1});
    // Items() hands out the stack's own storage, so an item appended to it becomes the new top.
    // Returning a copy would break this.
    stack.Items().push_back(5);
    EXPECT_EQ(stack.Peek(), 5);
    EXPECT_EQ(stack.Count(), 2);
}

}  // namespace
