#include "translator/line_tokenizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace translator {
namespace {

std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::string tokens_of(std::string_view line) {
    return hex(LineTokenizer(common::gw_basic()).tokenize(line).bytes);
}

// What pcbasic stores for each line (seen with --convert=B).
TEST(LineTokenizer, StoresLinesAsTheInterpreterDoes) {
    const struct {
        std::string_view line;
        std::string_view bytes;
    } cases[] = {
        // Keywords are whole words; names go to upper case.
        {"10 FORI=1TO9", "464f5249e712544f39"},
        {"10 for i = 1 to 9", "82204920e7201220cc201a"},
        {"10 PRINT a$;CHR$(65);TAB(3);INKEY$", "912041243bff96280f41293bce14293bde"},
        // A keyword's $ with letters after it makes a name; a name's does not.
        {"10 X=CHR$IF+B$ELSE", "58e7434852244946e942243aa1"},
        {"10 A=FNB(1)+USR0(2)", "41e7d142281229e9d011281329"},
        {"10 GO TO 10:GO SUB 20:GOX", "89200e0a003a8d200e14003a474f58"},
        // `?` is PRINT; the blank after the number is not stored, others are.
        {"10   ?\"HI\"", "20209122484922"},
        // Comments, strings and DATA stay as written.
        {"10 PRINT 'x: y", "91203a8fd9783a2079"},
        {"10 REM a:b", "8f20613a62"},
        {"10 DATA 1, \"a:b\" ,x:PRINT", "8420312c2022613a6222202c783a91"},
        {"10 A$=\"open", "4124e7226f70656e"},
        // ELSE gets a colon before it, WHILE a + token after it.
        {"10 IF X THEN 10:ELSE 20", "8b205820cd200e0a003a3aa1200e1400"},
        {"10 WHILE A", "b1e92041"},
        // Line numbers after the words that name lines, through lists.
        {"10 ON X GOTO 10, 20,30", "9520582089200e0a002c200e14002c0e1e00"},
        {"10 IF ERL=100 THEN 5", "8b20d4e70e640020cd200e0500"},
        {"10 RESTORE 100:RUN 10:PRINT 10", "8c200e64003a8a200e0a003a91200f0a"},
        // ... up to the next word or colon, and up to 65529.
        {"10 GOTO 10;20+(1.5):20", "89200e0a003b0e1400e9280e01002e0e0500293a3230"},
        {"10 GOTO 65530:RESTORE 1 2", "89200e99190e00003a8c200e0c00"},
        {"10 GOSUB ?.5", "8d20912e0e0500"},
        {"10 GOTO &H1F*1 2:RETURN 32768 1", "89200c1f00eb0e0c003a8e200e0080200e0100"},
        // Digits at the start of a statement stay text.
        {"10 A: 1:-1", "413a20313aea12"},
        // Integers by size.
        {"10 A=1:B=255:C=32767:D=32768", "41e7123a42e70fff3a43e71cff7f3a44e71d00000090"},
        // A number with blanks in it is single precision ("1 2" is 12!).
        {"10 PRINT 1 2:A=1 :B=1%", "91201d000040843a41e712203a42e712"},
        {"10 A=&HFFFF+&O17+&17", "41e70cffffe90b0f00e90b0f00"},
        // Blanks after an octal number are dropped, after others kept.
        {"10 A=&7 :B=&H1 :C=&O7  +1", "41e70b07003a42e70c0100203a43e70b0700e912"},
        // Digits after a name, through blanks, its type and strings, stay
        // text; # or any other sign ends the name.
        {"10 PRINT A$ \"X\" 1.5;A# 1;A 2;B &H1F 2",
         "912041242022582220312e353b412320123b4120323b42200c1f002032"},
        // Floating-point forms: suffixes, exponents, many digits.
        {"10 A=2.5:B=1.5#:C=.", "41e71d000020823a42e71f00000000000040813a43e71d00000000"},
        {"10 A=12345678:B=1D300", "41e71f000000004e613c983a42e71fffffffffffff7fff"},
        {"10 X=Y*-1.5E-3", "58e759ebea1da69b4477"},
        // E before L or Q is not an exponent (ELSE, EQV); before others it is.
        {"10 A=1ELK:B=1EQV 2:C=1EAND 2", "41e712454c4b3a42e712f120133a43e71d00000081ee2013"},
    };
    for (const auto& [line, bytes] : cases) {
        EXPECT_EQ(tokens_of(line), bytes) << line;
    }
}

TEST(LineTokenizer, ReadsTheNumberAndTheListedLength) {
    const TokenizedLine line = LineTokenizer(common::gw_basic()).tokenize("65529 ?:?");
    EXPECT_EQ(line.number, 65529U);
    EXPECT_EQ(line.listed_length, std::string_view("65529 PRINT:PRINT").size());
}

// The table of constants that make_table.py had pcbasic store: digits of
// every length, exponents, suffixes, and the edges of the forms' range.
TEST(LineTokenizer, StoresConstantsAsTheInterpreterDoes) {
    std::ifstream table(CONSTANTS_DIR "/constants.txt");
    ASSERT_TRUE(table) << "cannot read the table of constants";
    std::string row;
    std::size_t rows = 0;
    std::size_t differences = 0;
    while (std::getline(table, row)) {
        if (row.empty() || row.front() == '#') {
            continue;
        }
        std::istringstream fields(row);
        std::string constant;
        std::string stored;
        fields >> constant >> stored;
        ++rows;
        const std::string tokens = tokens_of("1 A=" + constant);
        if (tokens != "41e7" + stored && ++differences <= 20) {
            ADD_FAILURE() << constant << ": pcbasic stores " << stored << ", we store "
                          << tokens.substr(4);
        }
    }
    EXPECT_GT(rows, 20000U);
    EXPECT_EQ(differences, 0U);
}

}  // namespace
}  // namespace translator
