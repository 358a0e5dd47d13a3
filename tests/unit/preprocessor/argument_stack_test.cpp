#include "preprocessor/argument_stack.h"

#include <gtest/gtest.h>

#include <string>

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

// A call's words are parts of the text held for it. An inner call's text,
// however long, leaves the outer call's words as they were, and once
// released gives its room to the next call.
TEST(ArgumentSlots, HeldTextsKeepTheWordsOfEveryOpenCall) {
    ArgumentStack arguments;
    arguments.hold("A1, \"B, C\",");
    EXPECT_EQ(arguments.push_held(0, 2), 1u);
    EXPECT_EQ(arguments.push_held(4, 6), 2u);
    EXPECT_EQ(arguments.push_held(11, 0), 3u);
    const std::string long_text(100'000, 'x');
    arguments.hold(long_text);
    EXPECT_EQ(arguments.push_held(99'990, 10), 4u);
    EXPECT_EQ(arguments.slot(1), "A1");
    EXPECT_EQ(arguments.slot(2), "\"B, C\"");
    EXPECT_EQ(arguments.slot(3), "");
    EXPECT_EQ(arguments.slot(4), std::string(10, 'x'));
    arguments.release_above(3);
    arguments.push("D");
    EXPECT_EQ(arguments.slot(4), "D");
    EXPECT_EQ(arguments.slot_at(1, 0.6), "\"B, C\"");
    arguments.release_above(0);
    EXPECT_EQ(arguments.slot(1), "");
}

}  // namespace
}  // namespace preprocessor
