// Bytes that would break a translated line: CHR$ joined in where a string
// stands for its value, left out of comments, refused elsewhere.
#include "importer/line_breaking_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace importer {
namespace {

// Checks what becomes of a BASIC line holding a byte, such as a carriage return or 0x1A, that
// would break the translated text. Each test gives lines to mend_line_breaking_bytes and reads the
// returned text, warnings and errors, which tell the outcomes apart: the byte is joined in as
// CHR$, dropped from a comment with a warning, or refused with an error. The dialect's reserved
// words help to decide which applies.
struct MendCase {
    std::string basic;
    std::string mended;
};

TEST(LineBreakingBytes, JoinsChrInWhereAStringIsAnExpression) {
    // A join of several parts is put in parentheses, so that it stays one operand beside = or OR;
    // a lone CHR$ needs none. The tab in the last case breaks no line and stays.
    const MendCase cases[] = {
        {"A$=\"A\rB\"", "A$=(\"A\"+CHR$(13)+\"B\")"},
        {"PRINT \"\n\";X", "PRINT CHR$(10);X"},
        {"? \"A\x1a\r\"", "? (\"A\"+CHR$(26)+CHR$(13))"},
        {"IF \"\r\"=A$ OR \"X\n\"=B$ THEN 10", "IF CHR$(13)=A$ OR (\"X\"+CHR$(10))=B$ THEN 10"},
        {"PRINT INSTR(A$,\"B\r", "PRINT INSTR(A$,(\"B\"+CHR$(13))"},  // open at the end
        {"KEY 1,\"LIST\r\":PRINT USING \"#\r\";1",
         "KEY 1,(\"LIST\"+CHR$(13)):PRINT USING (\"#\"+CHR$(13));1"},
        {"PRINT \"A\tB\" ' \"\r\"", "PRINT \"A\tB\" ' \"\""},
    };
    for (const MendCase& c : cases) {
        const MendedText mended = mend_line_breaking_bytes(c.basic);
        EXPECT_EQ(mended.text, c.mended);
        EXPECT_TRUE(mended.errors.empty()) << c.mended;
    }
}

TEST(LineBreakingBytes, LeavesThemOutOfCommentsWithAWarning) {
    // Two bytes are dropped, and each has its own warning.
    const MendedText mended = mend_line_breaking_bytes("X=1:REM A\x1a\rB");
    EXPECT_EQ(mended.text, "X=1:REM AB");
    ASSERT_EQ(mended.warnings.size(), 2u);
    EXPECT_EQ(common::message_text(mended.warnings[0]),
              "the byte 0x1A in a comment, which ends kirn's text in the translation, is left out");
    EXPECT_TRUE(mended.errors.empty());
}

TEST(LineBreakingBytes, RefusesThemWhereNoChrCanStand) {
    for (const char* basic : {"DATA A\rB", "INPUT \"NAME\n\";N$", "INPUT;\"A\x1a\";N$",
                              "LINE INPUT \"\r\";A$", "OPEN \"F\r\" FOR INPUT AS 1"}) {
        const MendedText mended = mend_line_breaking_bytes(basic);
        ASSERT_EQ(mended.errors.size(), 1u) << basic;
        EXPECT_NE(common::message_text(mended.errors[0]).find("no CHR$ can stand for it there"),
                  std::string::npos);
    }
    EXPECT_EQ(common::message_text(mend_line_breaking_bytes("DATA A\rB").errors[0]),
              "a DATA item holds the byte 0x0D, which ends a line in the translation, and no "
              "CHR$ can stand for it there");
}

// A dialect that reserves PRINT alone: WRITE is a name there, and a string
// after a name is no expression.
constexpr std::array<common::ReservedWord, 1> kPrintAlone = {
    {{"print", common::WordRole::kKeyword}}};

TEST(LineBreakingBytes, ReadTheLineWithTheDialectsWords) {
    common::Dialect print_alone = common::gw_basic();
    // Only the word table is replaced; the rest stays as in GW-BASIC, so the differing results for
    // WRITE come from the words alone.
    print_alone.words = kPrintAlone;
    EXPECT_EQ(mend_line_breaking_bytes("WRITE \"A\rB\"").text, "WRITE (\"A\"+CHR$(13)+\"B\")");
    EXPECT_EQ(mend_line_breaking_bytes("WRITE \"A\rB\"", print_alone).errors.size(), 1u);
    EXPECT_EQ(mend_line_breaking_bytes("PRINT \"A\rB\"", print_alone).text,
              "PRINT (\"A\"+CHR$(13)+\"B\")");
}

}  // namespace
}  // namespace importer
