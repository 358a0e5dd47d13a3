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

}  // namespace
}  // namespace preprocessor
