/*
 * Checks that the block map keeps insertion order, refuses a second block with the same ad unit
 * id, and can still find its blocks after being copied.
 */
#include "ads/AdBlockMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AdsModule::AdBlock;
using AdsModule::AdBlockMap;

std::vector<std::string> Ids(const AdBlockMap& map) {
    std::vector<std::string> ids;
    for (const AdBlock& block : map)
        ids.push_back(block.AdUnitId);
    return ids;
}

TEST(AdBlockMap, KeepsTheFirstBlockOfAnAdUnitInTheOrderAdded) {
    AdBlockMap map;
    EXPECT_TRUE(map.Add(AdBlock("b", "rewarded", 24, 1, 0)));
    EXPECT_TRUE(map.Add(AdBlock("a", "rewarded", 24, 1, 1)));
    // The type and placement differ, but the id alone decides: Add returns false and the stored
    // block keeps placement 1.
    EXPECT_FALSE(map.Add(AdBlock("b", "interstitial", 24, 2, 0)));

    EXPECT_EQ(Ids(map), (std::vector<std::string>{"b", "a"}));
    ASSERT_NE(map.Find("b"), nullptr);
    EXPECT_EQ(map.Find("b")->PlacementId, 1);
    EXPECT_EQ(map.Find("b")->Type, "rewarded");
    EXPECT_EQ(map.Find("c"), nullptr);
    EXPECT_FALSE(map.Contains(""));
}

TEST(AdBlockMap, ACopyFindsItsOwnBlocks) {
    AdBlockMap original;
    for (int i = 0; i < 50; ++i)  // enough to move the blocks as the map grows
        original.Add(AdBlock("unit-" + std::to_string(i), "rewarded", 24, 1, i));
    AdBlockMap copy = original;
    original = AdBlockMap();

    ASSERT_EQ(copy.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        const AdBlock* found = copy.Find("unit-" + std::to_string(i));
        ASSERT_NE(found, nullptr);
        // Comparing addresses shows that the lookup leads into the copy's own storage; an index
        // still pointing at the original's blocks would fail here.
        EXPECT_EQ(found, &*(copy.begin() + i));
    }
    EXPECT_TRUE(original.empty());
    EXPECT_EQ(original.Find("unit-0"), nullptr);
}

}  // namespace
