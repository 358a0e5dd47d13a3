// One program line as structured source: references become labels, words
// are taken apart where kirn must see them, and what cannot be carried
// over is warned of at the input line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "importer/program_conversion.h"

namespace importer {
namespace {

// Lines 10 to 90 exist, so that every reference of the cases below leads
// somewhere; the line under test is line 5, the first.
struct Converted {
    std::string line;      // what line 5 becomes
    std::string warnings;  // the diagnostics
    long long errors = 0;
};

Converted convert_line(const std::string& text, const std::string& prefix = "L") {
    BasicProgram program;
    program.lines.push_back({5, text, 1});
    for (int number = 10; number <= 90; number += 10) {
        program.lines.push_back({number, "END", number / 10 + 1});
    }
    std::ostringstream errors;
    common::DiagnosticEngine diagnostics(errors);
    const std::vector<SourceLine> source =
        ProgramConversion(program, "OLD.BAS", prefix, diagnostics).convert();
    return {source.front().text, errors.str(), diagnostics.error_count()};
}

struct LineCase {
    const char* basic;
    const char* structured;
};

class Conversion : public testing::TestWithParam<LineCase> {};

// The diagnostics must be empty as well, so a case that comes out right but draws a warning or an
// error still fails.
TEST_P(Conversion, WritesTheLineAsStructuredSource) {
    const Converted converted = convert_line(GetParam().basic);
    EXPECT_EQ(converted.line, GetParam().structured);
    EXPECT_EQ(converted.warnings, "");
}

INSTANTIATE_TEST_SUITE_P(
    References, Conversion,
    testing::Values(
        LineCase{"GOTO 10", "GOTO L10"}, LineCase{"GO TO 20:GO SUB 30", "GO TO L20:GO SUB L30"},
        LineCase{"GOSUB 010", "GOSUB L10"},
        LineCase{"IF X THEN 10 ELSE 20", "IF X THEN L10 ELSE L20"},
        LineCase{"IF X GOTO 10", "IF X GOTO L10"},
        LineCase{"ON X GOTO 10, 20,30", "ON X GOTO L10, L20,L30"},
        LineCase{"ON X GOSUB 10:ON Y GOTO 20", "ON X GOSUB L10:ON Y GOTO L20"},
        LineCase{"RESTORE 40:RESTORE", "RESTORE L40:RESTORE"},
        LineCase{"RESUME 50:RESUME:RESUME NEXT:RESUME 0", "RESUME L50:RESUME:RESUME NEXT:RESUME 0"},
        LineCase{"RETURN 60:RETURN", "RETURN L60:RETURN"},
        LineCase{"RUN 70:RUN:RUN \"GAME\"", "RUN L70:RUN:RUN \"GAME\""},
        LineCase{"ON ERROR GOTO 80:ON ERROR GOTO 0", "ON ERROR GOTO L80:ON ERROR GOTO 0"},
        LineCase{"ON KEY(1) GOSUB 10:ON TIMER(5) GOSUB 20",
                 "ON KEY(1) GOSUB L10:ON TIMER(5) GOSUB L20"},
        LineCase{"ON COM(1) GOSUB 30:ON PEN GOSUB 40:ON PLAY(8) GOSUB 50:ON STRIG(0) GOSUB 0",
                 "ON COM(1) GOSUB L30:ON PEN GOSUB L40:ON PLAY(8) GOSUB L50:ON STRIG(0) GOSUB 0"},
        // Text straight after a target stays apart from its label.
        LineCase{"GOTO 10+X", "GOTO L10 +X"}, LineCase{"GOTO 10'BACK", "GOTO L10 'BACK"},
        // Nothing in strings, comments or DATA, nor numbers that name no line.
        LineCase{"PRINT \"GOTO 10\":REM GOTO 20", "PRINT \"GOTO 10\":REM GOTO 20"},
        LineCase{"DATA GOTO 10:X=GOTO2", "DATA GOTO 10:X=GOTO2"},
        LineCase{"FOR I=10 TO 20 STEP 10", "FOR I=10 TO 20 STEP 10"}));

// A blank goes in where a reserved word touches a number, a name, a string's closing quote or a
// closing parenthesis: 5THEN becomes 5 THEN. An opening parenthesis is parted from ON but not from
// IF or CHR$, and PRINT stays against its quote.
INSTANTIATE_TEST_SUITE_P(
    WordSeparation, Conversion,
    testing::Values(LineCase{"IF X=5THEN 10ELSE 20", "IF X=5 THEN L10 ELSE L20"},
                    LineCase{"IF(X>0)THEN 10", "IF(X>0) THEN L10"},
                    LineCase{"IF A$=\"Y\"THEN 10", "IF A$=\"Y\" THEN L10"},
                    LineCase{"ON(X)GOTO 10,20", "ON (X) GOTO L10,L20"},
                    LineCase{"FOR I=1TO 9:PRINT I;:NEXT", "FOR I=1 TO 9:PRINT I;:NEXT"},
                    LineCase{"?X;FNA(1)", "? X;FNA(1)"},
                    LineCase{"IF A$THEN PRINT", "IF A$ THEN PRINT"},
                    // Names that hold reserved words are names to the interpreter.
                    LineCase{"TOTAL=TOTAL+1:ONE=1", "TOTAL=TOTAL+1:ONE=1"},
                    LineCase{"PRINT\"A\";CHR$(65)", "PRINT\"A\";CHR$(65)"}));

struct WarningCase {
    const char* basic;
    const char* warning;
};

class Warning : public testing::TestWithParam<WarningCase> {};

TEST_P(Warning, IsGivenAtTheInputLine) {
    const Converted converted = convert_line(GetParam().basic);
    // These cases are only warned of; the error count stays 0.
    EXPECT_EQ(converted.errors, 0);
    EXPECT_NE(converted.warnings.find(std::string("OLD.BAS:1: warning: ") + GetParam().warning),
              std::string::npos)
        << converted.warnings;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Warning,
    testing::Values(WarningCase{"IF ERL=470 THEN 10", "ERL is compared with a line number"},
                    WarningCase{"IF 470<>ERL THEN 10", "ERL is compared with a line number"},
                    WarningCase{"LIST 10-20", "LIST names lines by their numbers"},
                    WarningCase{"DELETE 10", "DELETE names lines"},
                    WarningCase{"CHAIN \"NEXT\",1000", "CHAIN names lines"},
                    WarningCase{"RENUM 100,,10", "RENUM names lines"},
                    WarningCase{"GOTO X", "GOTO is followed by 'X', not a line number"},
                    WarningCase{"GOSUB", "GOSUB is followed by nothing"},
                    WarningCase{"ON X GOTO 10,Y", "GOTO is followed by 'Y'"},
                    WarningCase{"RETURN X", "RETURN is followed by 'X'"}));

// These are near neighbours of the warned cases: ERL is assigned or printed but not compared with
// a number, LIST names no line, RUN takes a string variable, and THEN is followed by a statement.
TEST(Conversion, LeavesWhatNeedsNoWarningUnwarned) {
    for (const char* quiet : {"PRINT ERL", "X=ERL:IF X>ERR THEN 10", "LIST", "RUN A$",
                              "IF X THEN PRINT", "RESUME NEXT"}) {
        EXPECT_EQ(convert_line(quiet).warnings, "") << quiet;
    }
}

// A jump to no line becomes the error that the jump raises, where it
// stood; each is warned of.
TEST(Conversion, AJumpToNoLineStopsTheProgramWhereItStands) {
    const LineCase cases[] = {
        {"GOTO 15", "ERROR 8"},
        {"PRINT:GOSUB 15:PRINT", "PRINT:ERROR 8:PRINT"},
        {"GO TO 15:GO SUB 99999", "ERROR 8:ERROR 8"},
        {"IF X THEN 10 ELSE 15", "IF X THEN L10 ELSE ERROR 8"},
        {"IF X THEN 15ELSE 10", "IF X THEN ERROR 8 ELSE L10"},
        {"IF X GOTO 15", "IF X THEN ERROR 8"},
        {"IF X THEN GOTO 15", "IF X THEN ERROR 8"},
        {"RESTORE 15:READ A", "ERROR 8:READ A"},
        {"ON ERROR GOTO 15:ON KEY(1) GOSUB 15", "ERROR 8:ERROR 8"},
        {"IF X THEN ON ERROR GOTO 15", "IF X THEN ERROR 8"},
    };
    for (const LineCase& c : cases) {
        const Converted converted = convert_line(c.basic);
        EXPECT_EQ(converted.line, c.structured) << c.basic;
        EXPECT_EQ(converted.errors, 0) << c.basic;
        EXPECT_NE(converted.warnings.find("OLD.BAS:1: warning: line "), std::string::npos)
            << c.basic;
        EXPECT_NE(converted.warnings.find(" does not exist: the jump is written as ERROR 8"),
                  std::string::npos)
            << c.basic;
    }
}

// Where the interpreter's error would depend on the other lines of a list
// or on what ran before, no stop stands for the jump: an error.
TEST(Conversion, AReferenceToNoLineWithoutAStopIsAnErrorAtTheInputLine) {
    for (const char* basic :
         {"ON X GOTO 10,15", "ON X GOSUB 15,10", "RETURN 15", "RESUME 15", "RUN 15"}) {
        const Converted converted = convert_line(basic);
        EXPECT_EQ(converted.errors, 1) << basic;
        EXPECT_EQ(converted.warnings.rfind("OLD.BAS:1: error: line 15 does not exist: the "
                                           "reference has no line to lead to",
                                           0),
                  0u)
            << converted.warnings;
    }
}

TEST(Conversion, LabelsTakeThePrefixAndGoBeforeTheirTargets) {
    BasicProgram program;
    program.lines = {{10, "GOSUB 30", 1}, {20, "END", 2}, {30, "RETURN", 3}};
    std::ostringstream errors;
    common::DiagnosticEngine diagnostics(errors);
    const std::vector<SourceLine> source =
        ProgramConversion(program, "OLD.BAS", "Line.", diagnostics).convert();
    ASSERT_EQ(source.size(), 4u);
    EXPECT_EQ(source[0].text, "GOSUB Line.30");
    EXPECT_EQ(source[2].text, "Line.30:");
    EXPECT_EQ(source[2].from->number, 30);  // a label maps to the line it labels
    EXPECT_EQ(source[3].from->number, 30);
}

}  // namespace
}  // namespace importer
