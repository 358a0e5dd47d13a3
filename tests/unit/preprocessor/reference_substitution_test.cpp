#include "preprocessor/reference_substitution.h"

#include <gtest/gtest.h>

#include <string>

namespace preprocessor {
namespace {

// Two calls on the stack: the outer one with A and B (slots 1 and 2), the
// inner one with X and Y (slots 3 and 4, base 2).
class ReferenceSubstitution : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* word : {"A", "B", "X", "Y"}) {
            arguments_.push(word);
        }
    }
    ArgumentStack arguments_;
};

TEST_F(ReferenceSubstitution, ReplacesEachReferenceBySlotFromTheBase) {
    struct {
        const char* line;
        std::size_t base;
        const char* result;
    } const cases[] = {
        {"PRINT [1];[2]", 2, "PRINT X;Y"},
        {"[1][2]", 2, "XY"},
        {"[1][2]", 0, "AB"},
        {"[0]", 2, "B"},    // the last argument of the enclosing call
        {"[x]", 2, "B"},    // no number reads as 0
        {"[0]", 0, ""},     // slot 0 is always empty
        {"[1.5]", 0, "B"},  // rounded half away from zero
        {"[2.49]", 0, "B"},
        {"[-0.5]", 2, "B"},  // the sum 1.5 is rounded: slot 2
        {"[-1.5]", 3, "B"},  // the sum 1.5 again, from another base
        {"[3]", 2, ""},      // beyond the last argument
        {"[-5]", 0, ""},     // below slot 0
        {"[99999999999999999999]", 0, ""},
        {"[1E999]", 0, ""},
        {"[&H2]", 0, "B"},
        {"a[1", 2, "a[1"},  // no "]": the rest stays
        {"[1] and [2", 2, "X and [2"},
        {"[[1]]", 2, "B]"},  // the reference is "[[1]", which reads as 0
        {"x]y", 2, "x]y"},
        {"no reference", 2, "no reference"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("line: ") + c.line + ", base " + std::to_string(c.base));
        EXPECT_EQ(substitute_references(c.line, c.base, arguments_), c.result);
    }
}

// Where the first word of the expansion begins, found without expanding.
TEST_F(ReferenceSubstitution, FirstWordCharacterIsTheFirstOfTheExpansionAfterBlanks) {
    struct {
        const char* line;
        std::size_t base;
        char first;
    } const cases[] = {
        {"[1] = 2", 2, 'X'}, {"  [1]", 0, 'A'}, {"[0] \t[2]", 0, 'B'}, {"[0]  x", 0, 'x'},
        {"[3] \t", 2, '\0'}, {"P[1]", 2, 'P'},  {"[9] [x]", 0, '\0'},  {"[1", 0, '['},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("line: ") + c.line);
        const std::string expanded = substitute_references(c.line, c.base, arguments_);
        const std::size_t at = expanded.find_first_not_of(" \t");
        EXPECT_EQ(at == std::string::npos ? '\0' : expanded[at], c.first);  // the table is right
        EXPECT_EQ(first_word_character(plan_references(c.line), c.base, arguments_), c.first);
    }
}

TEST(ReferenceSubstitutionText, InsertedTextIsNotSearchedAgain) {
    ArgumentStack arguments;
    arguments.push("[2]");
    arguments.push("B");
    EXPECT_EQ(substitute_references("[1][2]", 0, arguments), "[2]B");
}

// Both the text a reference brings in and the rest of the line after the
// last reference are held to the longest expansion.
TEST(ReferenceSubstitutionText, GrowsUpToTheLongestExpansionAndNotOneCharacterMore) {
    ArgumentStack arguments;
    arguments.push(std::string(kLongestExpansion - 1, 'x'));
    std::string result;
    EXPECT_TRUE(substitute_references("y[1]", 0, arguments, result));
    EXPECT_EQ(result.size(), kLongestExpansion);
    EXPECT_FALSE(substitute_references("yz[1]", 0, arguments, result));
    EXPECT_TRUE(substitute_references("[1]y", 0, arguments, result));
    EXPECT_EQ(result.size(), kLongestExpansion);
    EXPECT_FALSE(substitute_references("[1]yz", 0, arguments, result));
}

}  // namespace
}  // namespace preprocessor
