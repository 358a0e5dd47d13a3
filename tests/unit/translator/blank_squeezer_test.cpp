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
        // A number ends at a keyword without the blank, past its exponent,
        // its type sign, and an E that comes before L or Q (pcbasic stores
        // these lines as the plain ones less their blanks).
        {"IF A = 3 THEN 10 ELSE 20", "IF A=3THEN 10ELSE 20"},
        {"A = 1.5E3 AND 2 OR 3", "A=1.5E3AND 2OR 3"},
        {"FOR I = 1E2 TO 1D3 STEP .5", "FOR I=1E2TO 1D3STEP .5"},
        {"FOR I = 1# TO 2! STEP 3%", "FOR I=1#TO 2!STEP 3%"},
        {"A = 1 EQV 2", "A=1EQV 2"},
        // A hexadecimal number would take the letter as a digit.
        {"A = &H1F AND 2", "A=&H1F AND 2"},
    };
    const BlankSqueezer squeezer(common::gw_basic());
    for (const auto& c : cases) {
        EXPECT_EQ(squeezer.squeeze(c.text), c.squeezed) << c.text;
    }
}

}  // namespace
}  // namespace translator
