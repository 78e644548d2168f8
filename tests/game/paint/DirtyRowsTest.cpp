/*
 * Checks that marked row ranges come back as sorted, merged runs clipped to rows 0..255. Each
 * MarkCase is replayed on a fresh DirtyRows, and its expected runs also give the expected row
 * total and emptiness. A separate test clears a fully marked set.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/DirtyRows.h"

namespace {

using Assets::Scripts::DirtyRows;
using Assets::Scripts::RowRun;

struct MarkCase {
    const char* name;
    std::vector<std::pair<int, int>> marks;
    std::vector<RowRun> runs;
};

class DirtyRowsMark : public testing::TestWithParam<MarkCase> {};

TEST_P(DirtyRowsMark, GivesMaximalRunsInsideTheTexture) {
    DirtyRows rows;
    for (auto [first, last] : GetParam().marks)
        rows.Mark(first, last);
    EXPECT_EQ(rows.Runs(), GetParam().runs);
    int total = 0;
    for (const RowRun& run : GetParam().runs)
        total += run.count;
    EXPECT_EQ(rows.RowTotal(), total);
    // An empty run list must go with Empty: a reversed range and ranges wholly outside mark
    // nothing.
    EXPECT_EQ(rows.Empty(), total == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirtyRowsMark,
    testing::Values(MarkCase{"OneRow", {{0, 0}}, {{0, 1}}},
                    MarkCase{"AcrossAWord", {{60, 70}}, {{60, 11}}},
                    MarkCase{"WholeWords", {{64, 191}}, {{64, 128}}},
                    MarkCase{"ClippedBelow", {{-5, 3}}, {{0, 4}}},
                    MarkCase{"ClippedAbove", {{250, 300}}, {{250, 6}}},
                    MarkCase{"Everything", {{-1, 256}}, {{0, 256}}},
                    MarkCase{"Reversed", {{10, 5}}, {}},
                    MarkCase{"Outside", {{-9, -1}, {256, 300}}, {}},
                    MarkCase{"Touching", {{1, 2}, {3, 4}}, {{1, 4}}},
                    MarkCase{"Apart", {{5, 6}, {1, 2}}, {{1, 2}, {5, 2}}},
                    MarkCase{"Overlapping", {{100, 140}, {120, 130}}, {{100, 41}}}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

TEST(DirtyRows, ClearForgetsEveryRow) {
    DirtyRows rows;
    rows.Mark(0, 255);
    rows.Clear();
    EXPECT_TRUE(rows.Empty());
    EXPECT_FALSE(rows.Contains(17));
}

}  // namespace
