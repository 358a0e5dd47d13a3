/*
 * Pins how a jump's condition is negated for a block, by reversing its one comparison or else by
 * comparing the whole with zero, and which conditions may be handed to kirn as they stand.
 */
#include "importer/condition_text.h"

#include <gtest/gtest.h>

namespace importer {
namespace {

TEST(NegatedCondition, TurnsASingleComparisonRound) {
    // Only an operator outside strings and parentheses counts: in A$ = "<" the equals sign turns,
    // in FNA(X=1)+2>Y the greater sign.
    const std::pair<const char*, const char*> cases[] = {
        {"X=1", "X<>1"},
        {"X<>1", "X=1"},
        {"X><1", "X=1"},
        {"X<1", "X>=1"},
        {"X>1", "X<=1"},
        {"X<=1", "X>1"},
        {"X=<1", "X>1"},
        {"X>=1", "X<1"},
        {"X=>1", "X<1"},
        {"A$ = \"<\"", "A$ <> \"<\""},
        {"FNA(X=1)+2>Y", "FNA(X=1)+2<=Y"},
    };
    for (const auto& [condition, negated] : cases) {
        EXPECT_EQ(negated_condition(condition), negated) << condition;
    }
}

// NOT, AND and the others bind after the comparison; two comparisons or
// none leave nothing to turn round.
TEST(NegatedCondition, ComparesAnythingElseWithZero) {
    // The blank in "X < = 1" keeps the two signs from being one operator, and the parentheses of
    // "(X>1)" hide its comparison.
    for (const char* condition : {"X", "X>1 AND Y<2", "NOT X=1", "A<B<C", "X < = 1", "(X>1)"}) {
        EXPECT_EQ(negated_condition(condition), "(" + std::string(condition) + ")=0") << condition;
    }
}

TEST(KirnCopiesCondition, RefusesWhatKirnReadsOtherwise) {
    EXPECT_TRUE(kirn_copies_condition("X>1"));
    EXPECT_FALSE(kirn_copies_condition(""));
    EXPECT_FALSE(kirn_copies_condition("REMAIN>0"));
    EXPECT_FALSE(kirn_copies_condition(std::string(201, 'X')));
}

}  // namespace
}  // namespace importer
