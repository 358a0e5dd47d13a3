#include "translator/blank_squeezer.h"

#include <gtest/gtest.h>

#include <string>

namespace translator {
namespace {

// Each line as written and as the release build squeezes it: a blank goes
// only where the interpreter stores the same tokens without it.
TEST(BlankSqueezer, RemovesOnlyTheBlanksTheTokensDoNotNeed) {
    const struct {
        std::string_view text;
        std::string_view squeezed;
    } cases[] = {
        {"X = Y", "X=Y"},
        {"A = B + 1", "A=B+1"},
        {"  PRINT A ; B", "PRINT A;B"},
        // Without the blanks these are names: PRINTX, FORI, TO9, THEN20.
        {"PRINT X", "PRINT X"},
        {"FOR I = 1 TO 9", "FOR I=1TO 9"},
        {"IF A THEN 20", "IF A THEN 20"},
        // 1 2 is one single-precision 12; 12 would be an integer.
        {"PRINT 1 2", "PRINT 1 2"},
        // A line number stays one.
        {"ON X GOSUB 10 , 20", "ON X GOSUB 10,20"},
        // Strings, DATA items and comments keep theirs.
        {"PRINT \"A  B\" ; C$", "PRINT\"A  B\";C$"},
        {"DATA 1, two  words : X = 1", "DATA 1, two  words :X=1"},
        {"X = 1 : REM a  b", "X=1:REM a  b"},
        {"X = 1 ' a  b", "X=1' a  b"},
        // Two names stay two, though they differ only by the blank byte.
        {"PRINT AFTER BELL X", "PRINT AFTER BELL X"},
        {"PRINT A$ B", "PRINT A$ B"},
        // A name ends at a blank before a keyword.
        {"A = B AND C", "A=B AND C"},
    };
    const BlankSqueezer squeezer(common::gw_basic());
    for (const auto& c : cases) {
        EXPECT_EQ(squeezer.squeeze(c.text), c.squeezed) << c.text;
    }
}

}  // namespace
}  // namespace translator
