/*
 * Tests a lazy shuffle, which returns a sequence that does its work while being enumerated.
 * Starting an enumeration copies the source as it is then, and each item taken draws one number
 * from the generator. Collect runs a full enumeration, Sorted removes the order so that content
 * can be compared with the source, and Iota supplies distinct values equal to their positions.
 * Comparing two generators for equality shows how many numbers were drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/extensions/Extensions.h"
#include "engine/math/RandomGenerator.h"

using BaseModule::Extensions::Extensions;
using engine::RandomGenerator;

namespace {

// Uses a plain range-for and copies the items, so it works for any sequence that can be iterated.
template <class Sequence>
auto Collect(const Sequence& sequence) {
    std::vector<std::ranges::range_value_t<Sequence>> out;
    for (auto item : sequence)
        out.push_back(item);
    return out;
}

std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(ShuffleTest, IsAPermutationOfTheSource) {
    RandomGenerator rng(11);
    const std::vector<int> source = Iota(50);
    const auto shuffled = Collect(Extensions::Shuffle(source, rng));
    EXPECT_EQ(Sorted(shuffled), source);
    // The seed is fixed, so this gives the same result on each run and cannot fail by chance.
    EXPECT_NE(shuffled, source);
}

TEST(ShuffleTest, DrawsFromTheRemainingPositionsFrontToBack) {
    const std::vector<int> source = Iota(10);
    RandomGenerator rng(5);
    RandomGenerator reference(5);
    std::vector<int> buffer = source, expected;
    for (int i = 0; i < 10; ++i) {
        // Restates the algorithm step by step: draw a position j from those left, i to 9, output
        // its item, then move the item at i into the hole. If the first draw is 3, the output is 3
        // and position 3 holds 0 from then on, so nothing is lost or repeated.
        const int j = reference.Range(i, 10);
        expected.push_back(buffer[static_cast<size_t>(j)]);
        buffer[static_cast<size_t>(j)] = buffer[static_cast<size_t>(i)];
    }
    EXPECT_EQ(Collect(Extensions::Shuffle(source, rng)), expected);
    // Equal states mean the shuffle made the same draws as the loop, with none extra.
    EXPECT_EQ(rng, reference);
}

TEST(ShuffleTest, EmptySourceYieldsNothingAndDrawsNothing) {
    RandomGenerator rng(1);
    const RandomGenerator before = rng;
    EXPECT_TRUE(Collect(Extensions::Shuffle(std::vector<int>{}, rng)).empty());
    EXPECT_EQ(rng, before);
}

TEST(ShuffleTest, TakingOneItemDrawsOneNumber) {
    const std::vector<int> source = Iota(1000);
    RandomGenerator rng(21);
    RandomGenerator reference(21);
    auto sequence = Extensions::Shuffle(source, rng);
    EXPECT_EQ(rng, reference);  // nothing drawn before enumeration

    std::vector<int> taken;
    // A loop that stops after one item, as views::take(1) would; clang 14 cannot compile
    // libstdc++'s views over this sequence.
    for (int item : sequence) {
        taken.push_back(item);
        break;
    }
    ASSERT_EQ(taken.size(), 1u);
    // In this source the value equals its position, so the first item is the drawn number itself.
    EXPECT_EQ(taken[0], reference.Range(0, 1000));
    EXPECT_EQ(rng, reference);
}

TEST(ShuffleTest, EachEnumerationContinuesTheGeneratorAndSnapshotsAnew) {
    std::vector<int> source = Iota(20);
    RandomGenerator rng(8);
    const auto sequence = Extensions::Shuffle(source, rng);
    const auto first = Collect(sequence);
    const auto second = Collect(sequence);
    // The second run goes on from where the first left the generator, so it gets other draws and
    // another order.
    EXPECT_NE(first, second);
    EXPECT_EQ(Sorted(second), source);

    source.push_back(99);  // the next enumeration sees it
    EXPECT_EQ(Sorted(Collect(sequence)), source);
}

TEST(ShuffleTest, ChangesToTheSourceDuringAnEnumerationDoNotReachIt) {
    std::vector<int> source = Iota(5);
    RandomGenerator rng(3);
    std::vector<int> seen;
    for (int item : Extensions::Shuffle(source, rng)) {
        seen.push_back(item);
        // Runs after the first item is out. The other four must still come, from the copy made
        // when the enumeration began.
        source.clear();
    }
    EXPECT_EQ(Sorted(seen), Iota(5));
}

TEST(ShuffleTest, EqualSeedsGiveEqualOrders) {
    // A list has no random access, so this also shows that the source need not be indexable.
    const std::list<std::string> source{"a", "b", "c", "d", "e", "f"};
    RandomGenerator a(77), b(77);
    EXPECT_EQ(Collect(Extensions::Shuffle(source, a)), Collect(Extensions::Shuffle(source, b)));
}

TEST(ShuffleTest, EveryOrderIsEquallyLikely) {
    const std::vector<int> source{0, 1, 2};
    RandomGenerator rng(1234);
    const auto sequence = Extensions::Shuffle(source, rng);
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 6000; ++i)
        ++counts[Collect(sequence)];
    // Three items have 3! = 6 orders, and each must turn up.
    ASSERT_EQ(counts.size(), 6u);
    // 6000 runs over 6 orders give 1000 on average with a standard deviation of about 29, so 150
    // is more than five deviations. A biased swap scheme would leave that band.
    for (const auto& [order, count] : counts)
        EXPECT_NEAR(count, 1000, 150);
}

TEST(ShuffleTest, TemporarySourceIsKeptBySequence) {
    RandomGenerator rng(2);
    // The temporary vector dies at the end of this statement, so the sequence has to own it.
    // Holding a reference would leave it dangling for the next line.
    const auto sequence = Extensions::Shuffle(Iota(30), rng);
    EXPECT_EQ(Sorted(Collect(sequence)), Iota(30));
}

TEST(ShuffleTest, OwnGeneratorGivesAPermutation) {
    const std::vector<int> source = Iota(40);
    const auto sequence = Extensions::Shuffle(source);
    EXPECT_EQ(Sorted(Collect(sequence)), source);
    // The source may also be passed by pointer, which is what makes the null cases in the next
    // test possible.
    EXPECT_EQ(Sorted(Collect(Extensions::Shuffle(&source))), source);
}

TEST(ShuffleTest, MissingArgumentsFailAtTheCall) {
    const std::vector<int>* noSource = nullptr;
    const std::vector<int> source{1, 2, 3};
    RandomGenerator* noRng = nullptr;
    RandomGenerator rng(1);

    // Runs the call and returns the error text, or "no error" if it succeeds. The sequence is not
    // enumerated in these calls, so the check has to happen in Shuffle itself and not at the first
    // item.
    auto message = [](auto call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { (void)Extensions::Shuffle(noSource); }), "Argument missing: source");
    EXPECT_EQ(message([&] { (void)Extensions::Shuffle(noSource, &rng); }),
              "Argument missing: source");
    // With both arguments missing, the source is the one reported, so it is checked first.
    EXPECT_EQ(message([&] { (void)Extensions::Shuffle(noSource, noRng); }),
              "Argument missing: source");
    EXPECT_EQ(message([&] { (void)Extensions::Shuffle(&source, noRng); }), "Argument missing: rng");
    EXPECT_EQ(Sorted(Collect(Extensions::Shuffle(&source, &rng))), source);
}

}  // namespace
