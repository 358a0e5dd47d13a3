/*
 * Checks a label table through its public calls: names go in with their lines, a sort puts them in
 * order, and then the lookup, the dump and the question about jump targets are asked. One helper
 * keeps that order of calls for the tests. The expected values pin the byte order of names, the
 * exact match a lookup needs and which of several equal names it returns.
 */
#include "translator/label_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace translator {
namespace {

LabelTable sorted_table(const std::vector<std::pair<std::string, int>>& entries,
                        Numbering numbering = Numbering::kEveryLine) {
    LabelTable table(numbering);
    for (const auto& [name, line] : entries) {
        table.add(name, line);
    }
    table.sort();
    return table;
}

struct DuplicateCase {
    std::vector<std::pair<std::string, int>> entries;
    int found;
};

void PrintTo(const DuplicateCase& c, std::ostream* os) {
    *os << c.entries.size() << " entries";
}

class DuplicateNames : public testing::TestWithParam<DuplicateCase> {};

// Which of several equal names a lookup finds follows from the exchanges
// of equal names in the sort and from where the search first meets one.
TEST_P(DuplicateNames, LookupFindsTheEntryTheSortLeavesInTheWay) {
    EXPECT_EQ(sorted_table(GetParam().entries).find("a"), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Cases, DuplicateNames,
                         testing::Values(DuplicateCase{{{"a", 3}, {"a", 7}}, 7},
                                         DuplicateCase{{{"a", 3}, {"a", 5}, {"a", 7}}, 5},
                                         DuplicateCase{{{"a", 3}, {"b", 4}, {"a", 7}}, 3}));

TEST(LabelTable, SortsNamesAsUnsignedBytesWithoutFoldingCase) {
    const LabelTable table = sorted_table(
        {{"b", 1}, {"a", 2}, {"A", 3}, {"@2", 4}, {"@10", 5}, {"@1", 6}, {"10", 7}, {"\xe9", 8}});
    // "@10" stands before "@2" because names compare as text, not as numbers. A comparison of
    // signed chars would put \xe9 first instead of last.
    EXPECT_EQ(table.dump(), "10=7 @1=6 @10=5 @2=4 A=3 a=2 b=1 \xe9=8");
}

TEST(LabelTable, FindsEveryNameAndOnlyExactOnes) {
    std::vector<std::pair<std::string, int>> entries;
    for (int i = 1; i <= 600; ++i) {
        entries.emplace_back("@" + std::to_string(i), i);
    }
    entries.emplace_back("Again", 900);
    const LabelTable table = sorted_table(entries);
    for (int i = 1; i <= 600; ++i) {
        ASSERT_EQ(table.find("@" + std::to_string(i)), i);
    }
    EXPECT_EQ(table.find("again"), std::nullopt);
    EXPECT_EQ(table.find("Again"), 900);
    EXPECT_EQ(LabelTable().find("x"), std::nullopt);
}

TEST(LabelTable, TargetListAnswersWhichLinesAreJumpTargets) {
    const LabelTable table =
        sorted_table({{"x", 3}, {"y", 3}, {"b", 9}, {"a", 12}}, Numbering::kTargetsOnly);
    for (int line : {3, 9, 12}) {
        EXPECT_TRUE(table.is_target(line)) << line;
    }
    // One line below, one between and one above the targets.
    for (int line : {1, 4, 13}) {
        EXPECT_FALSE(table.is_target(line)) << line;
    }
    EXPECT_FALSE(sorted_table({}, Numbering::kTargetsOnly).is_target(1));
}

}  // namespace
}  // namespace translator
