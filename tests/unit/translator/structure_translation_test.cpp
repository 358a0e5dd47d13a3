// Whole structured sources through pass one: the scratch lines written and
// the labels defined, as the translator's worked examples give them.
#include <gtest/gtest.h>

#include "pass_one_fixture.h"

namespace translator {
namespace {

using testing_support::run_pass_one;
using Lines = std::vector<std::string>;

// One worked example. Source and scratch lines do not pair off one to one: prog, endw and endu
// write nothing, while a label or a proc writes a comment line that takes a number of its own.
struct TranslationCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    // One element for each line, without line ends. Keywords are found as the first word, in
    // either case: WHEN and When. open a block, while whenever and when(x>0) are copied as plain
    // text. A line of a single character, such as y in condition_keeps_its_blanks, yields no
    // scratch line.
    Lines source;
    // Each line is its number, a blank and the text; a label comment has three blanks before its
    // quote. Jumps still hold label names here, such as GOTO @2, not line numbers. A condition
    // loses only one blank after its keyword, so three blanks after when leave two inside the
    // parentheses.
    Lines scratch;
    const char* labels;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TranslationCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TranslationCase& c, std::ostream* os) {
    *os << c.name;
}

class StructureTranslation : public testing::TestWithParam<TranslationCase> {};

TEST_P(StructureTranslation, PassOneLinesAndLabels) {
    const auto result = run_pass_one(GetParam().source);
    // EXPECT rather than ASSERT, so that a wrong scratch line does not hide what happened to the
    // labels and the console.
    EXPECT_EQ(result.scratch, GetParam().scratch);
    EXPECT_EQ(result.labels, GetParam().labels);
    EXPECT_EQ(result.console, "");
}

INSTANTIATE_TEST_SUITE_P(
    Examples, StructureTranslation,
    testing::Values(
        TranslationCase{
            "label_and_when",
            {"start:", "x = 1", "when x > 0", "print x", "endw", "GOTO start"},
            {"1   'start", "2 x = 1", "3 IF NOT(x > 0) GOTO @2", "4 print x", "5 GOTO start"},
            "start=2 @2=5 @1=5"},
        TranslationCase{"when_else",
                        {"when a > b", "m = a", "else", "m = b", "endw", "print m"},
                        {"1 IF NOT(a > b) GOTO @2", "2 m = a", "3 GOTO @1", "4 m = b", "5 print m"},
                        "@2=4 @1=5"},
        TranslationCase{"else_chain",
                        {"when k = 1", "x = 10", "else when k = 2", "x = 20", "else unless k > 9",
                         "x = 5", "else", "x = 99", "endw", "y = x"},
                        {"1 IF NOT(k = 1) GOTO @2", "2 x = 10", "3 GOTO @1",
                         "4 IF NOT(k = 2) GOTO @3", "5 x = 20", "6 GOTO @1", "7 IF(k > 9) GOTO @4",
                         "8 x = 5", "9 GOTO @1", "10 x = 99", "11 y = x"},
                        "@2=4 @3=7 @4=10 @1=11"},
        TranslationCase{"unless",
                        {"unless ok", "e = e + 1", "endu", "n = 0"},
                        {"1 IF(ok) GOTO @2", "2 e = e + 1", "3 n = 0"},
                        "@2=3 @1=3"},
        TranslationCase{"condition_keeps_its_blanks",
                        {"when   x", "y", "endw", "z = 1"},
                        {"1 IF NOT(  x) GOTO @2", "2 z = 1"},
                        "@2=2 @1=2"},
        TranslationCase{"nested_blocks_close_inner_first",
                        {"when a", "when b", "x = 1", "endw", "endw", "y = 2"},
                        {"1 IF NOT(a) GOTO @2", "2 IF NOT(b) GOTO @4", "3 x = 1", "4 y = 2"},
                        "@4=4 @3=4 @2=4 @1=4"},
        TranslationCase{"repeat_until",
                        {"i = 0", "repeat", "i = i + 1", "until i >= 10", "print i"},
                        {"1 i = 0", "2 i = i + 1", "3 IF NOT(i >= 10) GOTO @1", "4 print i"},
                        "@1=2"},
        TranslationCase{"loop_when_endl",
                        {"loop when n > 0", "n = n - 1", "endl", "print n"},
                        {"1 IF NOT(n > 0) GOTO @2", "2 n = n - 1", "3 GOTO @1", "4 print n"},
                        "@1=1 @2=4"},
        TranslationCase{"loop_endl_unless",
                        {"loop", "input x", "endl unless x = 0"},
                        {"1 input x", "2 IF(x = 0) GOTO @1"},
                        "@1=1"},
        TranslationCase{
            "loop_unless_endl_when",
            {"loop unless done", "x = x + 1", "endl when x > 3", "print x"},
            {"1 IF(done) GOTO @2", "2 x = x + 1", "3 IF NOT(x > 3) GOTO @1", "4 print x"},
            "@1=1 @2=4"},
        TranslationCase{"repeat_forever_drops_the_word",
                        {"repeat forever", "x = 1", "until x"},
                        {"1 x = 1", "2 IF NOT(x) GOTO @1"},
                        "@1=1"},
        TranslationCase{"nested_loops",
                        {"repeat", "repeat", "a = 1", "until b", "until c"},
                        {"1 a = 1", "2 IF NOT(b) GOTO @2", "3 IF NOT(c) GOTO @1"},
                        "@1=1 @2=1"},
        TranslationCase{"procedures",
                        {"prog", "GOSUB greet", "pend", "proc greet", "print x", "endp"},
                        {"1 GOSUB greet", "2 END", "3   'greet", "4 print x", "5 RETURN"},
                        "greet=4"},
        TranslationCase{"block_before_proc_labels_its_first_statement",
                        {"when a", "b = 1", "endw", "proc p", "c = 2", "endp"},
                        {"1 IF NOT(a) GOTO @2", "2 b = 1", "3   'p", "4 c = 2", "5 RETURN"},
                        "p=4 @2=4 @1=4"},
        TranslationCase{"block_before_endp_labels_the_return",
                        {"proc p", "when a", "b = 1", "endw", "endp"},
                        {"1   'p", "2 IF NOT(a) GOTO @2", "3 b = 1", "4 RETURN"},
                        "p=2 @2=4 @1=4"},
        TranslationCase{
            "switch_with_break",
            {"switch k", "case 1", "x = 10", "break", "case 2", "x = 20", "endc", "y = x"},
            {"1 IF(k<>1) GOTO @4", "2 x = 10", "3 GOTO @2", "4 IF(k<>2) GOTO @5", "5 x = 20",
             "6 y = x"},
            "@3=1 @4=4 @5=6 @2=6"},
        // endc on the last line: its labels wait for the final comment line
        TranslationCase{"switch_operand_and_value_as_written",
                        {"switch n + 1", "case 2 * m", "endc", "z"},
                        {"1 IF(n + 1<>2 * m) GOTO @4", "2 '"},
                        "@3=1 @4=2 @2=2"},
        TranslationCase{"switch_without_case",
                        {"switch k", "x = 1", "endc", "y = 2"},
                        {"1 x = 1", "2 y = 2"},
                        "@3=2 @2=2"},
        TranslationCase{"nested_switch_tests_the_inner_operand",
                        {"switch a", "case 1", "switch b", "case 2", "endc", "endc", "q = 0"},
                        {"1 IF(a<>1) GOTO @4", "2 IF(b<>2) GOTO @8", "3 q = 0"},
                        "@3=1 @7=2 @8=3 @6=3 @4=3 @2=3"},
        TranslationCase{"two_label_comment_lines_in_a_row",
                        {"aa:", "bb:", "x = 1"},
                        {"1   'aa", "2   'bb", "3 x = 1"},
                        "aa=2 bb=3"},
        TranslationCase{
            "worked_program",
            {"prog", "x = 1", "again:", "print x", "x = x + 1", "gosub show",
             "if x < 3 then goto again", "pend", "proc show", "print y", "endp"},
            {"1 x = 1", "2   'again", "3 print x", "4 x = x + 1", "5 gosub show",
             "6 if x < 3 then goto again", "7 END", "8   'show", "9 print y", "10 RETURN"},
            "again=3 show=9"},
        TranslationCase{
            "keywords_as_first_words",
            {"WHEN x > 0", "whenever x", "end", "When.  y", "ENDW", "endw", "q = 1"},
            {"1 IF NOT(x > 0) GOTO @2", "2 whenever x", "3 end", "4 IF NOT( y) GOTO @4", "5 q = 1"},
            "@4=5 @3=5 @2=5 @1=5"},
        TranslationCase{"parenthesised_keyword_is_plain_text",
                        {"when(x>0)", "loop = 1", "x", "until 1"},
                        {"1 when(x>0)", "2 IF NOT(1) GOTO @1"},
                        "@1=2"}),
    [](const testing::TestParamInfo<TranslationCase>& param) { return param.param.name; });

}  // namespace
}  // namespace translator
