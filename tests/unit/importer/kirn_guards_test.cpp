// Each of kirn's line rules that would read a program line otherwise is
// guarded: the real kirn, run on the import, must write the statement of
// the input, with the smallest change to the structured line.
#include "importer/kirn_guards.h"

#include <gtest/gtest.h>

#include "import_fixture.h"

namespace importer {
namespace {

struct GuardCase {
    const char* basic;       // the text of line 10
    const char* structured;  // the line bas2p writes
    const char* kirn;        // what kirn makes of it, after its line number
};

class Guard : public testing::TestWithParam<GuardCase> {};

TEST_P(Guard, KeepsTheStatementThroughKirn) {
    const GuardCase& guard = GetParam();
    const RoundTrip trip = import_and_translate(std::string("10 ") + guard.basic + "\r\n");
    ASSERT_EQ(trip.import.status, common::ExitStatus::kDone) << trip.import.errors;
    EXPECT_EQ(trip.structured, std::string(guard.structured) + "\r\n\x1a");
    EXPECT_EQ(trip.kirn_errors, "");
    EXPECT_EQ(trip.basic, std::string("1 ") + guard.kirn + "\r\n\x1a");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Guard,
    testing::Values(
        // Read as a structure keyword or a comment line.
        GuardCase{"LOOP=5", "LET LOOP=5", "LET LOOP=5"},
        GuardCase{"case = 2:PRINT CASE", "LET case = 2:PRINT CASE", "LET case = 2:PRINT CASE"},
        GuardCase{"T.LOOP=1", "LET T.LOOP=1", "LET T.LOOP=1"},
        GuardCase{"ELSE PRINT 1", ":ELSE PRINT 1", ":ELSE PRINT 1"},
        GuardCase{"REMARK=3", "LET REMARK=3", "LET REMARK=3"},
        // Read as a label.
        GuardCase{"CLS: PRINT", "CLS : PRINT", "CLS : PRINT"},
        GuardCase{"BEEP:", "BEEP :", "BEEP :"},
        GuardCase{"PRINT\"A:", "PRINT\"A:\"", "PRINT\"A:\""},
        // Read as an include line.
        GuardCase{"-1", ":-1", ":-1"}, GuardCase{"+X", ":+X", ":+X"},
        // Dropped as too short.
        GuardCase{"?", "  ?", "?"}, GuardCase{"?X", "? X", "? X"},
        // Joined to the next line, or trimmed inside a string.
        GuardCase{"PRINT A:' A OR B |", "PRINT A:' A OR B |:", "PRINT A:' A OR B |:"},
        GuardCase{"DATA A|", "DATA A|:", "DATA A|:"},
        GuardCase{"PRINT \"A|", "PRINT \"A|\"", "PRINT \"A|\""},
        GuardCase{"PRINT \"A  ", "PRINT \"A  \"", "PRINT \"A  \""},
        // Nothing to guard.
        GuardCase{"PRINT \"OPEN", "PRINT \"OPEN", "PRINT \"OPEN"},
        GuardCase{"CLS:PRINT", "CLS:PRINT", "CLS:PRINT"}));

TEST(Guard, LeavesWholeCommentLinesToKirn) {
    EXPECT_EQ(guard_for_kirn("REM THE END:"), "REM THE END:");
    EXPECT_EQ(guard_for_kirn("' A|"), "' A|");
}

TEST(Guard, RefusesALineKirnWouldReadInPieces) {
    EXPECT_EQ(guard_for_kirn("PRINT \"" + std::string(248, 'A') + "\""), std::nullopt);
    EXPECT_TRUE(guard_for_kirn("PRINT \"" + std::string(247, 'A') + "\"").has_value());
}

TEST(Guard, TakesWordsApartOnlyAsFarAsALongLineAllows) {
    // "?1:" 80 times fits; with a blank after each "?" it would not.
    std::string text;
    for (int i = 0; i < 80; ++i) {
        text += "?1:";
    }
    text.pop_back();
    const RoundTrip trip = import_and_translate("10 " + text + "\r\n");
    ASSERT_EQ(trip.import.status, common::ExitStatus::kDone) << trip.import.errors;
    EXPECT_EQ(trip.structured, text + "\r\n\x1a");
    EXPECT_EQ(import_and_translate("10 ?1:?1\r\n").structured, "? 1:? 1\r\n\x1a");
}

}  // namespace
}  // namespace importer
