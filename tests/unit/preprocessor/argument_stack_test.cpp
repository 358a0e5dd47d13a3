#include "preprocessor/argument_stack.h"

#include <gtest/gtest.h>

namespace preprocessor {
namespace {

TEST(ArgumentSlots, ReleaseEmptiesTheSlotsAboveTheBase) {
    ArgumentStack arguments;
    arguments.push("A");
    arguments.push("B");
    arguments.push("C");
    arguments.release_above(1);
    EXPECT_EQ(arguments.top(), 1u);
    EXPECT_EQ(arguments.slot_at(0, 1), "A");
    EXPECT_EQ(arguments.slot_at(0, 2), "");
    EXPECT_EQ(arguments.push("D"), 2u);
    EXPECT_EQ(arguments.slot_at(0, 2), "D");
}

// A slot keeps its room for the next call's argument, and what the longer
// one before left in it must not show.
TEST(ArgumentSlots, AReusedSlotHoldsOnlyItsNewWord) {
    ArgumentStack arguments;
    arguments.push("A LONGER WORD THAN THE NEXT ONE");
    arguments.release_above(0);
    arguments.push("B");
    EXPECT_EQ(arguments.slot(1), "B");
    arguments.release_above(0);
    arguments.push("");
    EXPECT_EQ(arguments.slot(1), "");
    EXPECT_EQ(arguments.slot(2), "");  // above the top
}

}  // namespace
}  // namespace preprocessor
