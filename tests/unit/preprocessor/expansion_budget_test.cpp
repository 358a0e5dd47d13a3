/*
 * Spends an ExpansionBudget one call or one block of characters at a time and checks where it
 * starts to refuse. The two limits come from the class itself, so the tests follow a changed
 * limit.
 */
#include "preprocessor/expansion_budget.h"

#include <gtest/gtest.h>

namespace preprocessor {
namespace {

constexpr std::size_t kMostCalls = ExpansionBudget::kMostCallsForOneLine;
constexpr std::size_t kMostCharacters = ExpansionBudget::kMostCharactersForOneLine;

TEST(MacroExpansionBudget, CallsUpToTheLimitAndNotOneMore) {
    ExpansionBudget budget;
    // Counting from 1 makes one call fewer than the limit, which leaves exactly one for the check
    // after the loop.
    for (std::size_t call = 1; call < kMostCalls; ++call) {
        ASSERT_TRUE(budget.spend_call()) << "call " << call;
    }
    EXPECT_TRUE(budget.spend_call());  // exactly the limit
    EXPECT_FALSE(budget.spend_call());
}

TEST(MacroExpansionBudget, CharactersUpToTheLimitAndNotOneMore) {
    ExpansionBudget budget;
    EXPECT_TRUE(budget.spend_characters(kMostCharacters - 1));
    EXPECT_TRUE(budget.spend_characters(1));  // exactly the limit
    EXPECT_FALSE(budget.spend_characters(1));
}

// The limits count what one line sets off, not what the run does.
TEST(MacroExpansionBudget, ANewLineHasTheWholeBudget) {
    ExpansionBudget budget;
    for (std::size_t call = 0; call < kMostCalls; ++call) {
        ASSERT_TRUE(budget.spend_call());
    }
    EXPECT_TRUE(budget.spend_characters(kMostCharacters));
    // Both allowances are used up here, so the two checks below pass only if both are renewed.
    budget.start_line();
    EXPECT_TRUE(budget.spend_call());
    EXPECT_TRUE(budget.spend_characters(kMostCharacters - 1));
}

}  // namespace
}  // namespace preprocessor
