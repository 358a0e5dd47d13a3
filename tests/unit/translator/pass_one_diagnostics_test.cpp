// Errors pass one finds: the diagnostics on the console, where they stand
// in the error listing, and which line they name.
#include <gtest/gtest.h>

#include "pass_one_fixture.h"

namespace translator {
namespace {

using testing_support::dos_text;
using testing_support::run_pass_one;
using Lines = std::vector<std::string>;

TEST(ErrorListing, DiagnosticsStandBeforeTheListingLineOfTheirLine) {
    const auto result = run_pass_one(Lines{"proc main", "when x > 0", "print x", "endp"});
    EXPECT_EQ(result.listing, (Lines{" 1 proc main", " 2 when x > 0", " 3 print x",
                                     "ERR# 1 MISSING (endw...) PROC <main> AT 2", " 4 endp"}));
    EXPECT_EQ(result.console, "ERR# 1 MISSING (endw...) PROC <main> AT 2\n");
    EXPECT_EQ(result.errors, 1);
}

TEST(ErrorListing, ShortLinesAreDroppedAndCommentsListedRawly) {
    const auto result = run_pass_one(Lines{"X", "?A", "   ", "\tREM x|", "PRINT\t1"});
    EXPECT_EQ(result.listing, (Lines{" 1    ", " 2 \tREM x|", " 3 PRINT\t1"}));
    EXPECT_EQ(result.scratch, (Lines{"1 PRINT 1"}));
}

// The name becomes the last part of the GoogleTest test name, so it must be unique in the table
// and hold only letters, digits and underscores.
struct DiagnosticCase {
    const char* name;
    Lines source;
    const char* console;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DiagnosticCase; failures then show the case name instead of raw bytes.
void PrintTo(const DiagnosticCase& c, std::ostream* os) {
    *os << c.name;
}

class PassOneDiagnostics : public testing::TestWithParam<DiagnosticCase> {};

TEST_P(PassOneDiagnostics, Console) {
    // The whole console text is compared, so a case fixes the number, order and wording of its
    // errors, and one extra error fails it.
    EXPECT_EQ(run_pass_one(GetParam().source).console, GetParam().console);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassOneDiagnostics,
    testing::Values(
        DiagnosticCase{"open_when_at_end_of_file",
                       {"x = 1", "when x"},
                       "ERR# 1 MISSING (endw...) PROC <> AT 2\n"},
        DiagnosticCase{"innermost_first",
                       {"loop", "when a", "b = 1"},
                       "ERR# 1 MISSING (endw...) PROC <> AT 2\n"
                       "ERR# 2 MISSING (endl...) PROC <> AT 1\n"},
        DiagnosticCase{"loop_with_top_test_reported_twice",
                       {"repeat when i < 10", "i = i + 1"},
                       "ERR# 1 MISSING (until..) PROC <> AT 1\n"
                       "ERR# 2 MISSING (until..) PROC <> AT 1\n"},
        DiagnosticCase{
            "open_switch_once", {"switch k", "case 1"}, "ERR# 1 MISSING (endc...) PROC <> AT 1\n"},
        DiagnosticCase{"else_in_unless",
                       {"x = 0", "unless a", "else", "endu"},
                       "ERR# 1 MISSING (when...) PROC <> AT 2\n"},
        DiagnosticCase{"when_closed_by_endu",
                       {"when a", "endu"},
                       "ERR# 1 MISSING (unless.) PROC <> AT 1\n"
                       "ERR# 2 MISSING (endw...) PROC <> AT 1\n"},
        DiagnosticCase{"endw_on_empty_file_names_the_bottom_line",
                       {"x = 1", "y = 2", "endw"},
                       "ERR# 1 MISSING (when...) PROC <> AT 1\n"},
        DiagnosticCase{"missing_conditions",
                       {"when", "endw", "loop", "x = 1", "until", "repeat unless", "endl"},
                       "ERR# 1 MISSING (condition) PROC <> AT 1\n"
                       "ERR# 2 MISSING (condition) PROC <> AT 3\n"
                       "ERR# 3 MISSING (condition) PROC <> AT 6\n"},
        DiagnosticCase{"loops_closed_without_a_loop",
                       {"until x", "endl", "loop", "x = 1", "endl"},
                       "ERR# 1 MISSING (repeat.) PROC <> AT 1\n"
                       "ERR# 2 MISSING (loop...) PROC <> AT 2\n"
                       "ERR# 3 MISSING (when...) PROC <> AT 3\n"},
        DiagnosticCase{"until_inside_an_open_block",
                       {"repeat", "when a", "until b", "endw", "until c"},
                       "ERR# 1 MISSING (repeat.) PROC <> AT 2\n"},
        DiagnosticCase{
            "procedures",
            {"pend", "endp", "proc", "proc first", "when q", "endp", "proc second", "loop"},
            "ERR# 1 MISSING (prog...) PROC <> AT 1\n"
            "ERR# 2 MISSING (proc...) PROC <> AT 1\n"
            "ERR# 3 MISSING (procedure name) PROC <> AT 3\n"
            "ERR# 4 MISSING (endp...) PROC <> AT 3\n"
            "ERR# 5 MISSING (endw...) PROC <first> AT 5\n"
            "ERR# 6 MISSING (endl...) PROC <second> AT 8\n"
            "ERR# 7 MISSING (endp...) PROC <second> AT 7\n"},
        DiagnosticCase{"switch_errors",
                       {"switch", "case 1", "break", "endc", "switch k", "case", "when a", "break",
                        "endw", "endc"},
                       "ERR# 1 MISSING (operand) PROC <> AT 1\n"
                       "ERR# 2 MISSING (switch.) PROC <> AT 1\n"
                       "ERR# 3 MISSING (switch.) PROC <> AT 1\n"
                       "ERR# 4 MISSING (switch.) PROC <> AT 1\n"
                       "ERR# 5 MISSING (operand) PROC <> AT 5\n"
                       "ERR# 6 MISSING (switch.) PROC <> AT 7\n"},
        DiagnosticCase{"include_missing_names_the_last_structure_line",
                       {"+LIB", "when a", "endw", "+ ", "+ X", "-GONE.TXT"},
                       "ERR# 1 MISSING (include LIB.INC) PROC <> AT 1\n"
                       "ERR# 2 MISSING (include .INC) PROC <> AT 2\n"
                       "ERR# 3 MISSING (include GONE.TXT) PROC <> AT 2\n"}),
    [](const testing::TestParamInfo<DiagnosticCase>& param) { return param.param.name; });

// Pass one drops some text without translating it; where that text was
// most likely meant as code, a warning says so at its line.
TEST(Warnings, DroppedCodeIsWarnedOf) {
    const struct {
        const char* line;
        const char* warning;  // empty: none
    } cases[] = {
        {"? ",
         "PROG.P:1: warning: a line of one or two characters is dropped: '? ' is not "
         "translated\n"},
        {"X",
         "PROG.P:1: warning: a line of one or two characters is dropped: 'X' is not "
         "translated\n"},
        {"--", ""},
        {"'x", ""},
        {"ab: x", "PROG.P:1: warning: text after the label 'ab' is ignored: 'x'\n"},
        {"ab:", ""},
    };
    for (const auto& c : cases) {
        // Warnings are read from diagnostics, apart from the numbered errors on the console.
        EXPECT_EQ(run_pass_one(Lines{c.line}).diagnostics, c.warning) << c.line;
    }
}

TEST(Joining, JoinedLinesBecomeOneStatement) {
    // The blank before "|" survives, giving "PRINT A :PRINT B". A label ends a pending join, so
    // W=1 is written without a colon before the line for here. An empty joined line, a comment and
    // a "-" include do not end it, so V=1 still meets U=2.
    const auto result =
        run_pass_one(Lines{"PRINT A |", "PRINT B", "X=1|", "Y=2|", "Z=3", "W=1|", "here:", "V=1|",
                           "  |", "' note", "-MISSING.INC", "U=2"});
    EXPECT_EQ(result.scratch,
              (Lines{"1 PRINT A :PRINT B", "2 X=1:Y=2:Z=3", "3 W=1", "4   'here", "5 V=1:U=2"}));
}

TEST(Joining, AStatementNeverGrowsPastTheJoinLimit) {
    const std::string long_part(239, 'a');
    const std::string tail(20, 'b');
    const auto result = run_pass_one(Lines{long_part + "|", tail});
    EXPECT_EQ(result.scratch, (Lines{"1 " + long_part, "2 " + tail}));
    // a joined line that does not fit is written at once, on its own
    const auto overflow = run_pass_one(Lines{long_part + "|", tail + "|", "c = 1"});
    // The tail's own "|" has no effect here: c = 1 would easily fit after it but still gets a line
    // of its own.
    EXPECT_EQ(overflow.scratch, (Lines{"1 " + long_part, "2 " + tail, "3 c = 1"}));
}

// A statement is joined up to 250 characters, colons included, whether
// the part that reaches the limit joins the next line or ends the
// statement; one character more starts a new line, with a warning.
TEST(Joining, TheJoinLimitIsTwoHundredAndFiftyCharacters) {
    // With the colon, 124 + 1 + 125 is exactly 250, so these two parts just fit and one more b
    // makes 251.
    const std::string a(124, 'a');
    const std::string b(125, 'b');
    const std::string split_warning = "warning: joined statement would pass 250 characters";
    const struct {
        Lines source;
        Lines scratch;
        bool warned;
    } cases[] = {
        {{a + "|", b}, {"1 " + a + ":" + b}, false},
        {{a + "|", b + "b"}, {"1 " + a, "2 " + b + "b"}, true},
        {{a + "|", b + "|", "c=1"}, {"1 " + a + ":" + b, "2 c=1"}, true},
        {{a + "|", b + "b|", "c=1"}, {"1 " + a, "2 " + b + "b", "3 c=1"}, true},
    };
    for (const auto& c : cases) {
        const auto result = run_pass_one(c.source);
        EXPECT_EQ(result.scratch, c.scratch) << c.source[1];
        // Only the presence of the warning is tested, not how often it appears or which line it
        // names.
        EXPECT_EQ(result.diagnostics.find(split_warning) != std::string::npos, c.warned)
            << result.diagnostics;
    }
}

TEST(Joining, AtTheEndOfAFileTheStatementKeepsItsColon) {
    // X=1 is still waiting for a partner when LIB.INC ends. It is written there with its colon and
    // does not join Y=2 from the including file.
    const auto result = run_pass_one(std::map<std::string, std::string>{
        {"PROG.P", dos_text({"+LIB", "Y=2"})}, {"LIB.INC", dos_text({"X=1|"})}});
    EXPECT_EQ(result.scratch, (Lines{"1 X=1:", "2 Y=2"}));
    // ... where it fits: a statement of 250 characters cannot keep it
    const std::string full(250, 'q');
    const auto at_limit = run_pass_one(Lines{full + "|"});
    EXPECT_EQ(at_limit.scratch, (Lines{"1 " + full}));
    // 249 characters and the colon make 250, so here the colon stays.
    const auto below_limit = run_pass_one(Lines{full.substr(1) + "|"});
    EXPECT_EQ(below_limit.scratch, (Lines{"1 " + full.substr(1) + ":"}));
}

TEST(Includes, PlusReadsInPlaceAndMinusQueuesEachNameOnce) {
    // "+PART" is read where it stands, while "-" names wait until PROG.P is finished. LIB is asked
    // for three times, once from PART.INC with its extension written out, but is read once because
    // the names agree after .INC is added. Names are compared by case, so lib.INC is a separate
    // file.
    const auto result = run_pass_one(std::map<std::string, std::string>{
        {"PROG.P", dos_text({"-LIB", "+PART", "top = 1", "-LIB", "-lib"})},
        {"PART.INC", dos_text({"part = 1", "-LIB.INC"})},
        {"LIB.INC", dos_text({"lib = 1"})},
        {"lib.INC", dos_text({"lower = 1"})}});
    EXPECT_EQ(result.scratch, (Lines{"1 part = 1", "2 top = 1", "3 lib = 1", "4 lower = 1"}));
    // Files are listed in the order they are read, not the order they are named: PART.INC comes
    // first although -LIB stands above it.
    EXPECT_EQ(result.included_files, (Lines{"PART.INC", "LIB.INC", "lib.INC"}));
    EXPECT_EQ(result.errors, 0);
}

TEST(Includes, ABlockCannotSpanTheEndOfAnIncludedFile) {
    // The end of LIB.INC reports and closes the when opened in PROG.P, so the later endw finds
    // nothing to close and gives the second error.
    const auto result = run_pass_one(std::map<std::string, std::string>{
        {"PROG.P", dos_text({"when a", "+LIB", "endw"})}, {"LIB.INC", dos_text({"x = 1"})}});
    EXPECT_EQ(result.console,
              "ERR# 1 MISSING (endw...) PROC <> AT 1\nERR# 2 MISSING (when...) PROC <> AT 1\n");
}

TEST(Limits, AnIncludeNestedPastTheLimitEndsThePassWithOneError) {
    // SELF.INC includes itself without end, so only the nesting limit stops it. The error ends the
    // whole pass instead of one level: "never = 1" is not reached, and the files still open add no
    // errors of their own.
    const auto result = run_pass_one(std::map<std::string, std::string>{
        {"PROG.P", dos_text({"+SELF", "never = 1"})}, {"SELF.INC", dos_text({"+SELF"})}});
    EXPECT_EQ(result.console, "ERR# 1 INCLUDE FILES NESTED TOO DEEPLY (SELF.INC) PROC <> AT 1\n");
    EXPECT_EQ(result.listing.size(), 126u);  // 125 "+" lines, then the diagnostic
    EXPECT_TRUE(result.scratch.empty());
}

TEST(Limits, LineNumbersPast32767AreOneCountedError) {
    // One line more than the limit, so just the last PRINT cannot be numbered. The error says AT 1
    // because it too names a block line, and this source opens no block.
    Lines source(32768, "PRINT 1");
    const auto result = run_pass_one(source);
    EXPECT_EQ(result.errors, 1);
    EXPECT_EQ(result.console, "ERR# 1 TOO MANY LINES (MORE THAN 32767) PROC <> AT 1\n");
    // The run cannot reach pass two, so lines past the limit are not kept.
    EXPECT_EQ(result.scratch.size(), 32767u);
    EXPECT_EQ(result.scratch.back(), "32767 PRINT 1");
}

TEST(Limits, TablesGrowPastTheirHistoricCapacities) {
    Lines source;
    // Each round opens a switch inside a when inside all earlier rounds, so 300 blocks are open at
    // once.
    for (int i = 0; i < 150; ++i) {
        source.push_back("when a" + std::to_string(i));
        source.push_back("switch s" + std::to_string(i));
    }
    source.push_back("x = 1");
    // Closing runs in reverse, endc before endw, because each switch was opened inside its when.
    for (int i = 0; i < 150; ++i) {
        source.push_back("endc");
        source.push_back("endw");
    }
    source.push_back("y = 2");
    const auto result = run_pass_one(source);
    EXPECT_EQ(result.errors, 0);
    // x = 1 and y = 2 take two of these lines, which leaves 150, one for each when and switch
    // pair.
    EXPECT_EQ(result.scratch.size(), 152u);
}

}  // namespace
}  // namespace translator
