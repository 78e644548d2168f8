/*
 * Checks how Format puts its arguments into numbered placeholders, in any order and repeatedly.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"

namespace {

TEST(FormatTest, FillsIndexedPlaceholders) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    // With one argument only {0} can be filled; higher numbers, names, empty braces and a lone
    // brace stay as written.
    for (const Case& c : {
             Case{"Window with id 7 not assign in windows manager",
                  engine::Format("Window with id {0} not assign in windows manager", 7)},
             Case{"b a b", engine::Format("{1} {0} {1}", "a", "b")},
             Case{"{2} {x} {} {", engine::Format("{2} {x} {} {", 1)},
             Case{"1.5 pool", engine::Format("{0} pool", 1.5)},
         })
        EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
