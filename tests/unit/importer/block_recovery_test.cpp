// --structure on whole imports: the blocks recovered, the jumps left
// alone, and what the real kirn writes from the blocks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/memory_file_system.h"
#include "importer/import_run.h"
#include "translator/translator_run.h"

namespace importer {
namespace {

// Imports small BASIC listings held in memory, with block recovery on or off, and compares the
// resulting text exactly. import_program is the shared path: it stores the listing, runs the
// importer, hands the result to kirn if there is one and returns both texts. The Recovery cases
// spell out the blocks expected, the Refusal cases require that the option changes nothing, and
// the last test reads kirn's BASIC. Each run builds its own file system and streams, so no case
// depends on another.
std::string lines_of(const std::vector<std::string>& lines, std::string_view end) {
    std::string text;
    // The end follows the last line too: {"A", "B"} with CR LF gives A CR LF B CR LF, and an empty
    // list gives an empty text.
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// The program imported with or without --structure, and kirn's BASIC of
// the import.
struct Imported {
    // NEW.P without its closing 0x1A byte; empty when the import wrote no such file.
    std::string structured;
    // NEW.BAS as kirn wrote it, closing 0x1A included; empty when there is none.
    std::string basic;
};

// Both tools work on one memory file system, so the NEW.P that the import writes is what kirn
// reads. They also share the error stream, which must stay empty: a diagnostic from either fails
// the calling test even when the blocks are right.
Imported import_program(const std::vector<std::string>& program, bool structure) {
    common::MemoryFileSystem files;
    files.put("OLD.BAS", lines_of(program, "\r\n"));
    // With no input at all, a question at the console would meet the end of the stream instead of
    // waiting.
    std::istringstream no_answers;
    std::ostringstream console_text;
    std::ostringstream errors;
    common::Console console(no_answers, console_text, common::LineEndEcho::kByConsole);
    common::StopRequest never_stop;
    ImportJob job;
    job.input = "OLD.BAS";
    job.output = "NEW.P";
    job.structure = structure;
    ImportRun({console, errors, files, never_stop}).import(job);
    translator::TranslationJob translation;
    translation.input = "NEW.P";
    translation.output = "NEW.BAS";
    // After a failed import there is nothing to translate; both texts then come back empty and the
    // error text reports the failure.
    if (files.holds("NEW.P")) {
        translator::TranslatorRun({console, errors, files, never_stop}).translate(translation);
    }
    // A fatal ASSERT cannot be used here, because GoogleTest allows it only in functions that
    // return void. The failure is recorded and the texts are still returned for the caller to
    // compare.
    EXPECT_EQ(errors.str(), "");
    std::string structured = files.holds("NEW.P") ? files.bytes("NEW.P") : "";
    // The end-of-file byte goes, so that callers can compare with plain lines_of text. The test
    // for empty must come first, since back() on an empty string is undefined.
    if (!structured.empty() && structured.back() == '\x1a') {
        structured.pop_back();
    }
    return {structured, files.holds("NEW.BAS") ? files.bytes("NEW.BAS") : ""};
}

// A test's name from the words of its case.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& param) {
    // GoogleTest takes only letters, digits and underscores in these names, so blanks and
    // punctuation of the description are dropped.
    std::string name;
    for (const char c : std::string(param.param.what)) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            name += c;
        }
    }
    // Names within a suite must be unique, and the index makes them so even where two descriptions
    // have the same letters: the first case, "unless", becomes unless0.
    return name + std::to_string(param.index);
}

struct RecoveryCase {
    const char* what;
    std::vector<std::string> program;
    // The expected NEW.P, one entry for each line; labels and block ends are lines of their own.
    std::vector<std::string> structured;
};

class Recovery : public testing::TestWithParam<RecoveryCase> {};

// The whole text is compared, so a label left behind, a missing block end or a changed statement
// fails the case.
TEST_P(Recovery, WritesTheBlock) {
    const RecoveryCase& c = GetParam();
    EXPECT_EQ(import_program(c.program, true).structured, lines_of(c.structured, "\r\n"));
}

// A forward jump becomes unless with its condition as written, since the body runs when the jump
// is not taken. When a GOTO ends the skipped part, the result is when and else, and the condition
// must be reversed: X>=1 gives X<1, while X AND 2, which has no opposite comparison, gives (X AND
// 2)=0. A backward jump closes a repeat. In a procedure only the last RETURN turns into endp; the
// one inside an IF stays. A label disappears only if no remaining jump needs it, as L20 shows.
INSTANTIATE_TEST_SUITE_P(
    Blocks, Recovery,
    testing::Values(
        RecoveryCase{"unless",
                     {"10 IF X>1 THEN 40", "20 PRINT 1", "30 PRINT 2", "40 END"},
                     {"unless X>1", "PRINT 1", "PRINT 2", "endu", "END"}},
        RecoveryCase{"unless from IF c GOTO n, over nothing",
                     {"10 IF A$=\"Y\" GOTO 20", "20 END"},
                     {"unless A$=\"Y\"", "endu", "END"}},
        RecoveryCase{"when and else, the comparison turned round",
                     {"10 IF X>=1 THEN 40", "20 PRINT 1", "30 GOTO 50", "40 PRINT 2", "50 END"},
                     {"when X<1", "PRINT 1", "else", "PRINT 2", "endw", "END"}},
        RecoveryCase{"when and else, a condition that is no single comparison",
                     {"10 IF X AND 2 THEN 40", "20 PRINT 1", "30 GOTO 50", "40 PRINT 2", "50 END"},
                     {"when (X AND 2)=0", "PRINT 1", "else", "PRINT 2", "endw", "END"}},
        RecoveryCase{"repeat",
                     {"10 X=X+1", "20 PRINT X", "30 IF X<3 THEN 10", "40 END"},
                     {"repeat", "X=X+1", "PRINT X", "endl unless X<3", "END"}},
        RecoveryCase{"loop with its test at the top",
                     {"10 IF X>3 THEN 40", "20 X=X+1", "30 GOTO 10", "40 END"},
                     {"loop unless X>3", "X=X+1", "endl", "END"}},
        RecoveryCase{"procedure, its name the label, a FOR loop inside",
                     {"10 GOSUB 100", "20 END", "100 FOR I=1 TO 2:PRINT I:NEXT",
                      "110 IF I>9 THEN RETURN", "120 RETURN"},
                     {"GOSUB L100", "END", "proc L100", "FOR I=1 TO 2:PRINT I:NEXT",
                      "IF I>9 THEN RETURN", "endp"}},
        RecoveryCase{"nested: unless in repeat in a procedure, ends innermost first",
                     {"10 GOSUB 100", "20 END", "100 PRINT 0", "105 X=X+1", "110 IF X>2 THEN 130",
                      "120 PRINT X", "130 IF X<5 THEN 105", "140 RETURN"},
                     {"GOSUB L100", "END", "proc L100", "PRINT 0", "repeat", "X=X+1", "unless X>2",
                      "PRINT X", "endu", "endl unless X<5", "endp"}},
        RecoveryCase{"a jump to the head of a block keeps its label",
                     {"10 GOTO 20", "20 IF X>1 THEN 40", "30 PRINT 1", "40 END"},
                     {"GOTO L20", "L20:", "unless X>1", "PRINT 1", "endu", "END"}},
        RecoveryCase{
            "unless at the head of a repeat",
            {"10 IF X>1 THEN 30", "20 PRINT 1", "30 X=X+1", "40 IF X<3 THEN 10", "50 END"},
            {"repeat", "unless X>1", "PRINT 1", "endu", "X=X+1", "endl unless X<3", "END"}}),
    case_name<RecoveryCase>);

// The longest condition that kirn's IF line takes with room to spare; one
// character more keeps the jumps (KeepsTheJumps, LongestCondition).
const std::string kLongestCondition = "X>" + std::string(198, '1');

// The condition is 200 characters: "X>" and 198 digits. The unless case carries it over unchanged,
// while the when case writes "X<=", one character longer, and must still be accepted.
INSTANTIATE_TEST_SUITE_P(
    LongestCondition, Recovery,
    testing::Values(RecoveryCase{"unless",
                                 {"10 IF " + kLongestCondition + " THEN 30", "20 PRINT 1",
                                  "30 END"},
                                 {"unless " + kLongestCondition, "PRINT 1", "endu", "END"}},
                    RecoveryCase{"when, turned round",
                                 {"10 IF " + kLongestCondition + " THEN 40", "20 PRINT 1",
                                  "30 GOTO 50", "40 PRINT 2", "50 END"},
                                 {"when X<=" + std::string(198, '1'), "PRINT 1", "else", "PRINT 2",
                                  "endw", "END"}}),
    case_name<RecoveryCase>);

// The jump ends a line of several statements: the statements before it
// stay one line, the jump becomes the block's line.
INSTANTIATE_TEST_SUITE_P(
    JumpsEndingLines, Recovery,
    testing::Values(RecoveryCase{"unless",
                                 {"10 PRINT 0:IF X>1 THEN 30", "20 PRINT 1", "30 END"},
                                 {"PRINT 0", "unless X>1", "PRINT 1", "endu", "END"}},
                    RecoveryCase{"when and else, both jumps ending lines",
                                 {"10 PRINT 0: IF X>=1 THEN 40", "20 PRINT 1",
                                  "30 PRINT 3: GOTO 50", "40 PRINT 2", "50 END"},
                                 {"PRINT 0", "when X<1", "PRINT 1", "PRINT 3", "else", "PRINT 2",
                                  "endw", "END"}},
                    RecoveryCase{"repeat of the line itself, which begins before the statements",
                                 {"10 X=X+1: IF X<3 THEN 10", "20 END"},
                                 {"repeat", "X=X+1", "endl unless X<3", "END"}},
                    RecoveryCase{"loop",
                                 {"10 IF X>3 THEN 40", "20 PRINT X", "30 X=X+1: GOTO 10", "40 END"},
                                 {"loop unless X>3", "PRINT X", "X=X+1", "endl", "END"}},
                    RecoveryCase{"procedure",
                                 {"10 GOSUB 100", "20 END", "100 PRINT 1:RETURN"},
                                 {"GOSUB L100", "END", "proc L100", "PRINT 1", "endp"}},
                    RecoveryCase{"colons in strings and DATA are no statement ends",
                                 {"10 READ A$:PRINT \"A:\";A$:IF A$<>\"B:C\" THEN 10",
                                  "20 DATA \"A:B\",\"B:C\":END"},
                                 {"repeat", "READ A$:PRINT \"A:\";A$", "endl unless A$<>\"B:C\"",
                                  "DATA \"A:B\",\"B:C\":END"}},
                    RecoveryCase{"the statements before the jump guarded as any line",
                                 {"10 LOOP=LOOP+1:IF LOOP<3 THEN 10", "20 END"},
                                 {"repeat", "LET LOOP=LOOP+1", "endl unless LOOP<3", "END"}},
                    RecoveryCase{"a line split for no block stays whole",
                                 {"10 X=1:GOTO 30", "20 PRINT 1", "30 X=X+1:IF X<3 THEN 30"},
                                 {"X=1:GOTO L30", "PRINT 1", "L30:", "X=X+1:IF X<3 THEN L30"}}),
    case_name<RecoveryCase>);

// Each program keeps every label and jump: --structure writes what the
// plain import writes.
struct RefusalCase {
    const char* what;
    std::vector<std::string> program;
};

// Holds no state; the class gives the suites below one test body to share.
class Refusal : public testing::TestWithParam<RefusalCase> {};

// The expected text is the plain import of the same listing, so a case needs only its program, and
// a change in how plain imports are written does not touch the table.
TEST_P(Refusal, KeepsTheJumps) {
    const RefusalCase& c = GetParam();
    const Imported plain = import_program(c.program, false);
    // Without this check a listing that fails to import would give two empty texts, which are
    // equal, and the case would pass without testing anything.
    ASSERT_NE(plain.structured, "");
    EXPECT_EQ(import_program(c.program, true).structured, plain.structured);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, Refusal,
    testing::Values(
        RefusalCase{"another entry into the region",
                    {"10 IF X>1 THEN 40", "20 PRINT 1", "30 PRINT 2", "40 GOTO 20"}},
        RefusalCase{"the end also reached by GOSUB",
                    {"10 IF X>1 THEN 30", "20 PRINT 1", "30 PRINT 2", "40 GOSUB 30", "50 END"}},
        RefusalCase{"two jumps to one end",
                    {"10 IF X>1 THEN 40", "20 IF X>2 THEN 40", "30 PRINT 1", "40 END"}},
        RefusalCase{"a FOR loop crossing the region's end",
                    {"10 IF X>1 THEN 30", "20 FOR I=1 TO 2", "30 PRINT I", "40 NEXT", "50 END"}},
        RefusalCase{"a NEXT in the region of a loop opened before it",
                    {"10 FOR I=1 TO 2", "20 IF I>1 THEN 40", "30 NEXT", "40 END"}},
        RefusalCase{"a WHILE loop crossing the end of a repeat",
                    {"10 WHILE X<2", "20 X=X+1", "30 WEND", "40 IF X<5 THEN 20", "50 END"}},
        RefusalCase{"an ELSE on the jump line",
                    {"10 IF X>1 THEN 30 ELSE PRINT 0", "20 PRINT 1", "30 END"}},
        RefusalCase{"a comment after the jump",
                    {"10 IF X>1 THEN 30 ' skip", "20 PRINT 1", "30 END"}},
        RefusalCase{"an event trap into the region",
                    {"10 ON TIMER(1) GOSUB 30", "20 IF X>1 THEN 40", "30 PRINT 1", "40 END"}},
        RefusalCase{"an error trap into the region",
                    {"10 IF X>1 THEN 40", "20 ON ERROR GOTO 30", "30 PRINT 1", "40 END"}},
        RefusalCase{"a RESUME into the region",
                    {"10 IF X>1 THEN 30", "20 PRINT 1", "30 PRINT 2", "40 END", "50 RESUME 20"}},
        RefusalCase{"a repeat entered from outside",
                    {"10 GOTO 30", "20 PRINT 1", "30 PRINT 2", "40 IF X<3 THEN 20", "50 END"}},
        RefusalCase{"a subroutine that the line before runs into",
                    {"10 GOSUB 30", "20 PRINT 0", "30 PRINT 1", "40 RETURN"}},
        RefusalCase{"a subroutine also reached by GOTO",
                    {"10 GOSUB 30", "20 GOTO 30", "30 PRINT 1", "40 RETURN"}},
        RefusalCase{"a subroutine that an event trap calls",
                    {"10 ON KEY(1) GOSUB 30", "20 END", "30 PRINT 1", "40 RETURN"}},
        RefusalCase{"a subroutine that jumps out",
                    {"10 GOSUB 30", "20 END", "30 GOTO 50", "40 RETURN", "50 PRINT 2:RETURN"}},
        RefusalCase{"a subroutine that a labelled comment runs into",
                    {"10 GOSUB 40", "20 GOTO 30", "25 END", "30 REM", "40 PRINT 1", "50 RETURN"}}),
    case_name<RefusalCase>);

// The extra digit makes the condition 201 characters. Both programs otherwise match the accepted
// ones above, so length alone causes the refusal, and the two suites hold the limit from both
// sides. Change them together if the limit moves.
INSTANTIATE_TEST_SUITE_P(LongestCondition, Refusal,
                         testing::Values(RefusalCase{"unless",
                                                     {"10 IF " + kLongestCondition + "1 THEN 30",
                                                      "20 PRINT 1", "30 END"}},
                                         RefusalCase{
                                             "when",
                                             {"10 IF " + kLongestCondition + "1 THEN 40",
                                              "20 PRINT 1", "30 GOTO 50", "40 PRINT 2", "50 END"}}),
                         case_name<RefusalCase>);

// A jump that ends a line is left where splitting the line before it
// would change what a colon means or what runs.
INSTANTIATE_TEST_SUITE_P(
    JumpsEndingLines, Refusal,
    testing::Values(RefusalCase{"an IF before the jump, whose THEN owns it",
                                {"10 IF X THEN PRINT 0:IF X>1 THEN 30", "20 PRINT 1", "30 END"}},
                    RefusalCase{"an ELSE before the jump",
                                {"10 X=1:ELSE X=2:IF X>1 THEN 30", "20 PRINT 1", "30 END"}},
                    RefusalCase{"a comment that holds the colon",
                                {"10 X=1 ' GO ON:IF X>1 THEN 30", "20 PRINT 1", "30 END"}},
                    RefusalCase{"a comment after the jump",
                                {"10 PRINT 0:IF X>1 THEN 30 ' skip", "20 PRINT 1", "30 END"}},
                    RefusalCase{"a string that holds the colon",
                                {"10 X=X+1:PRINT \":IF X<3 THEN 10\"", "20 END"}},
                    RefusalCase{"DATA whose last item ends in a blank, which kirn would trim",
                                {"10 DATA A :IF X>1 THEN 30", "20 PRINT 1", "30 END"}},
                    RefusalCase{"nothing before the jump but an empty statement",
                                {"10 :IF X>1 THEN 30", "20 PRINT 1", "30 END"}},
                    RefusalCase{"a jump that nothing runs into",
                                {"10 X=X+1", "20 END:IF X<3 THEN 10"}}),
    case_name<RefusalCase>);

// kirn writes the jumps the blocks stand for: the same IF and GOTO lines
// as the plain import, without the label lines.
TEST(BlockRecoveryKirn, WritesTheOriginalJumps) {
    const std::vector<std::string> program = {"10 IF X>3 THEN 40", "20 X=X+1",   "30 GOTO 10",
                                              "40 IF X=4 THEN 70", "50 PRINT 1", "60 GOTO 80",
                                              "70 PRINT 2",        "80 END"};
    // kirn numbers from 1, and as no label lines are left, the eight lines stay eight: the jump to
    // 40 becomes GOTO 4, and the one to 70 becomes GOTO 7. The test X=4 returns as NOT(X<>4),
    // because the import reverses it for when and kirn negates it again to jump to the else part.
    // The closing 0x1A is expected here, as import_program strips it only from the structured
    // text.
    EXPECT_EQ(import_program(program, true).basic,
              lines_of({"1 IF(X>3) GOTO 4 ", "2 X=X+1", "3 GOTO 1 ", "4 IF NOT(X<>4) GOTO 7 ",
                        "5 PRINT 1", "6 GOTO 8 ", "7 PRINT 2", "8 END"},
                       "\r\n") +
                  "\x1a");
}

}  // namespace
}  // namespace importer
