#include "translator/line_preparation.h"

#include <gtest/gtest.h>

#include <string>

namespace translator {
namespace {

struct PrepareCase {
    const char* raw;
    const char* text;
    bool join;
};

void PrintTo(const PrepareCase& c, std::ostream* os) {
    *os << '"' << c.raw << '"';
}

class PrepareLineTable : public testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareLineTable, TextAndJoinFlag) {
    const PreparedLine prepared = prepare_line(GetParam().raw, common::gw_basic().comments);
    EXPECT_EQ(prepared.text, GetParam().text);
    EXPECT_EQ(prepared.join, GetParam().join);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PrepareLineTable,
    testing::Values(PrepareCase{"PRINT\tX", "PRINT X", false},      // a tab gives one blank
                    PrepareCase{"  \t x = 1 \t ", "x = 1", false},  // trimmed both ends
                    PrepareCase{"a\nb", "a b", false},              // an LF in a line is a blank
                    PrepareCase{"     ", "", false},                // only blanks: empty
                    PrepareCase{"  ' remark", "", false},           // comment lines emptied
                    PrepareCase{"REM x", "", false}, PrepareCase{"REMARK", "", false},
                    PrepareCase{"rem x", "rem x", false},  // only capital REM is a comment
                    PrepareCase{"PRINT X ' total", "PRINT X ' total", false},
                    PrepareCase{"PRINT A |", "PRINT A ", true},  // blank before "|" stays
                    PrepareCase{"X=1|", "X=1", true}, PrepareCase{"  |  ", "", true},
                    PrepareCase{"A||", "A|", true}));  // only one mark comes off

// The line is searched for tabs and line feeds in chunks of several sizes:
// one at any place of a line of any length is found.
TEST(PrepareLine, ATabOrLineFeedAnywhereBecomesABlank) {
    for (const char mark : {'\t', '\n'}) {
        for (std::size_t length = 3; length <= 70; ++length) {
            for (std::size_t at = 1; at + 1 < length; ++at) {
                std::string raw(length, 'X');
                raw[at] = mark;
                std::string expected = raw;
                expected[at] = ' ';
                EXPECT_EQ(prepare_line(raw, common::gw_basic().comments).text, expected)
                    << length << " " << at;
            }
        }
    }
}

// The blank a tab becomes changes a string, or an unquoted DATA item the
// tab stands inside, so such a tab is noted for a warning; blanks between
// words, around DATA items (READ skips both alike) and in comments do not
// matter.
TEST(PrepareLine, ATabThatChangesTextIsNoted) {
    const struct {
        const char* raw;
        TabChange noted;
    } cases[] = {
        {"PRINT \"A\tB\"", TabChange::kString},
        {"IF A$=\"\t\" THEN 10", TabChange::kString},
        {"PRINT\tX", TabChange::kNothing},
        {"PRINT \"A\":\tPRINT \"B\"", TabChange::kNothing},
        {"PRINT 1 ' a\ttab", TabChange::kNothing},
        {"PRINT \"x\" ' \"\t\"", TabChange::kNothing},
        {"PRINT \"A\" + \"\tB", TabChange::kString},  // an open string runs to the end
        {"DATA RED\tWINE, 2", TabChange::kDataItem},
        {"x = 1: data 1,a \t b", TabChange::kDataItem},
        {"DATA \"A\tB\"", TabChange::kString},
        {"DATA\tRED,\tWINE\t,ROSE\t", TabChange::kNothing},  // around the items
        {"DATA A\t:PRINT\tB", TabChange::kNothing},          // the statement has ended
        {"DATA A,B\t|", TabChange::kNothing},                // the join mark is no item text
        {"DATA A ' x\ty", TabChange::kNothing},
        {"DATAX = 1\t+ 2", TabChange::kNothing},  // a variable, not DATA
        {"PRINT \"DATA A\", 1\t+ 2", TabChange::kNothing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prepare_line(c.raw, common::gw_basic().comments).tab_change, c.noted) << c.raw;
    }
}

}  // namespace
}  // namespace translator
