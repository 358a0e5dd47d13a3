/*
 * Checks the reader of tokenized BASIC programs in two ways: against byte strings built by hand,
 * with the expected text or error beside them, and against pcbasic. For the first, small helpers
 * wrap token bytes in links, line numbers and an end mark, and turn the reader's result into a
 * string a table can hold. For the second, a fixture writes a typed program to a temporary folder,
 * has pcbasic tokenize it and then list the tokenized file, and compares that listing with the
 * reader's lines. The pcbasic tests are skipped where it is not installed.
 */
#include "importer/tokenized_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../chain/temp_folder.h"

namespace importer {
namespace {

using namespace std::string_literals;

// The tokens are the body of the line alone; tokenized_file adds the link, the number and the
// closing zero byte.
struct Line {
    int number;
    std::string tokens;
};

// Low byte first, as the file stores its numbers: 0x126E becomes 6E 12. Bits above the sixteenth
// are dropped.
std::string two_bytes(unsigned value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

// The leading FF of the file has no place among the lines, so the byte at file offset n sits at
// address kLoadAddress - 1 + n.
constexpr unsigned kLoadAddress = 0x126E;  // where the first line sits in memory

// A tokenized file as the interpreter saves it: each link holds the memory
// address of the line after it.
std::string tokenized_file(const std::vector<Line>& lines) {
    std::string file = "\xFF";
    for (const Line& line : lines) {
        // The offset of the next line: two bytes of link, two of number, the tokens and a zero
        // byte. A first line with one token starts at offset 1, so the next is at 1 + 4 + 1 + 1 =
        // 7 and the link is 0x126D + 7 = 0x1274.
        const std::size_t next = file.size() + 4 + line.tokens.size() + 1;
        file += two_bytes(kLoadAddress - 1 + static_cast<unsigned>(next)) +
                two_bytes(static_cast<unsigned>(line.number)) + line.tokens + '\0';
    }
    // A link of zero ends the chain, and the byte 1A ends the file. Without the s suffix the
    // literal would stop at its first zero byte.
    return file + "\0\0\x1A"s;
}

// An ASSERT cannot be used in a function that returns a value, so the count is only expected, and
// the empty case is caught before front(), which needs an element.
std::string first_line_text(const std::string& tokens) {
    const BasicProgram program = read_tokenized_program(tokenized_file({{10, tokens}}));
    EXPECT_EQ(program.lines.size(), 1U);
    return program.lines.empty() ? "" : program.lines.front().text;
}

// Only ProgramFormatError is turned into text; another exception goes on to the test and fails it.
// Input that is read without complaint gives "no error", which matches none of the expected
// messages.
std::string error_of(const std::string& bytes) {
    try {
        read_tokenized_program(bytes);
    } catch (const ProgramFormatError& error) {
        return error.what();
    }
    return "no error";
}

// A listing is known by a digit after optional blanks, empty lines or a UTF-8 byte order mark, but
// zero bytes further on rule it out. Some literals are split so that a following digit or letter
// is not read as part of the hex escape.
TEST(ProgramFileKind, TellsTheKindFromTheFirstBytes) {
    const struct {
        std::string bytes;
        ProgramFile kind;
    } cases[] = {
        {"", ProgramFile::kNotAProgram},
        {"\xFF\x00\x00\x1A"s, ProgramFile::kTokenized},
        {"\xFE\x12\x34", ProgramFile::kProtected},
        {"10 PRINT \"HI\"\r\n", ProgramFile::kListing},
        {"  \t\r\n\r\n20 END\n", ProgramFile::kListing},
        {"\xEF\xBB\xBF"
         "10 END\n",
         ProgramFile::kListing},
        {"PRINT \"HI\"\n", ProgramFile::kNotAProgram},
        {"   \n", ProgramFile::kNotAProgram},
        {"1\x00\x02\x03"s, ProgramFile::kNotAProgram},  // binary that happens to start with a digit
        {"\x7F"
         "ELF",
         ProgramFile::kNotAProgram},
    };
    for (const auto& [bytes, kind] : cases) {
        EXPECT_EQ(program_file_kind(bytes), kind) << bytes;
    }
}

// The lines come out in the order stored, with their place in the file.
TEST(TokenizedProgram, ReadsTheLinesInOrder) {
    const BasicProgram program = read_tokenized_program(
        tokenized_file({{10, "\x91 \"HI\""}, {20, "\x89 \x0E\x0A\x00"s}, {65529, "\x81"}}));
    ASSERT_EQ(program.lines.size(), 3U);
    EXPECT_EQ(program.lines[0].number, 10);
    EXPECT_EQ(program.lines[0].text, "PRINT \"HI\"");
    EXPECT_EQ(program.lines[1].number, 20);
    EXPECT_EQ(program.lines[1].text, "GOTO 10");
    EXPECT_EQ(program.lines[2].number, 65529);
    EXPECT_EQ(program.lines[2].text, "END");
    for (int i = 0; i < 3; ++i) {
        // A tokenized file has no text lines, so input_line is the place of the line in the stored
        // order, counted from 1.
        EXPECT_EQ(program.lines[static_cast<std::size_t>(i)].input_line, i + 1);
    }
    // Comparing addresses shows that find gives the element of the program itself, not a copy.
    EXPECT_EQ(program.find(20), &program.lines[1]);
}

// The second form lacks the byte 1A: the zero link alone is enough to end a program.
TEST(TokenizedProgram, AnEmptyProgramHasNoLines) {
    EXPECT_TRUE(read_tokenized_program("\xFF\x00\x00\x1A"s).lines.empty());
    EXPECT_TRUE(read_tokenized_program("\xFF\x00\x00"s).lines.empty());
}

// The forms of every kind of constant, as the interpreter lists them.
TEST(TokenizedProgram, WritesConstantsAsListed) {
    // Two-byte values are signed after 1C, where 00 80 is -32768, but unsigned after 0E, where F9
    // FF is 65529. In a single the last byte is the exponent plus 128 and the top mantissa bit is
    // replaced by the sign: 00 00 40 81 has mantissa 0.75 and exponent 1, thus 1.5.
    const struct {
        std::string tokens;
        std::string text;
    } cases[] = {
        {"\x11", "0"},
        {"\x1B", "10"},
        {"\x0F\xFF", "255"},
        {"\x1C\xFF\x7F", "32767"},
        {"\x1C\x00\x80"s, "-32768"},
        {"\x0E\xF9\xFF", "65529"},
        {"\x0C\x1F\x00"s, "&H1F"},
        {"\x0C\xFF\xFF", "&HFFFF"},
        {"\x0B\x0F\x00"s, "&O17"},
        {"\x0B\x00\x00"s, "&O0"},
        {"\x1D\x00\x00\x40\x81"s, "1.5"},
        {"\x1D\x76\x84\x5F\xA2", "1.5E+10"},
        {"\x1D\x00\x50\x43\x91"s, "100000!"},
        {"\x1D\x00\x00\x80\x81"s, "-1!"},
        {"\x1D\x00\x00\x00\x00"s, "0!"},
        {"\x1D\x12\x34\x00\x00"s, "0!"},  // exponent 0 is zero, whatever the mantissa
        {"\x1F\x84\x47\x1B\x47\xAC\xC5\x27\x70", ".00001#"},
        {"\x1F\x00\x00\x00\x00\x00\x00\x00\x00"s, "0#"},
    };
    for (const auto& [tokens, text] : cases) {
        // The name and the equals sign before each constant keep the spacing of keywords out of
        // these cases.
        EXPECT_EQ(first_line_text("A=" + tokens), "A=" + text);
    }
}

// How keywords meet what stands next to them: a space where the listing
// would otherwise read back as other words, none where the interpreter's
// own tokenizer stores them without one.
TEST(TokenizedProgram, SpacesKeywordsFromWords) {
    // The colon stored before ELSE is not shown, and no blank takes its place: a jump to 10
    // followed by it lists as 10ELSE. The token for TAB brings its own opening parenthesis, and FN
    // and USR stay against what follows them.
    const struct {
        std::string tokens;
        std::string text;
    } cases[] = {
        {"\x91X", "PRINT X"},
        {"X\xEEY", "X AND Y"},
        {"\x12\xEE\x13", "1 AND 2"},
        {"\x91\x0C\x10\x00"s, "PRINT &H10"},
        {"X\xE7\xD1"
         "A",
         "X=FNA"},
        {"X\xE7\xD0\x11", "X=USR0"},
        {"\xCE\x12)", "TAB(1)"},
        {"\x84X,Y", "DATA X,Y"},
        {"\x8FX", "REMX"},
        {"X\x8FX", "X REMX"},
        {"\x0E\x0A\x00:\xA1\x0E\x14\x00"s, "10ELSE 20"},
        {"\xB1\xE9\x0C\x01\x00"s, "WHILE&H1"},
        {"\xB1\xE9X", "WHILE X"},
        {"\xA1 20", "ELSE 20"},
    };
    for (const auto& [tokens, text] : cases) {
        EXPECT_EQ(first_line_text(tokens), text);
    }
}

// The apostrophe, ELSE and WHILE are stored with a token more than they
// show; the text of strings, remarks and DATA is kept as it is.
TEST(TokenizedProgram, WritesTheSpecialSpellings) {
    // Bytes are decoded as tokens only in program text. In a string, 91 stays a character, and
    // after the closing quote it is PRINT again; a colon ends DATA only outside quotes, and REM
    // runs to the end of the line. The E9 after WHILE is swallowed when present and not missed
    // when absent.
    const struct {
        std::string tokens;
        std::string text;
    } cases[] = {
        {"X=1 :\x8F\xD9 note \x91", "X=1 ' note \x91"},
        {":\x8F X", ":REM X"},
        {"\xD9\x91", "'\x91"},
        {"::\xA1", ":ELSE"},
        {"\xB1\xE9 A", "WHILE A"},
        {"\xB1 A", "WHILE A"},
        {"\x91 \"\x81:\x8F\xD9\"\x91", "PRINT \"\x81:\x8F\xD9\"PRINT"},
        {"\x91 \"open \x89", "PRINT \"open \x89"},
        {"\x84 \"A:\x91\":\x91", "DATA \"A:\x91\":PRINT"},
        {"\x84 A:\x91", "DATA A:PRINT"},
        {"\x8F\x1C:\x91", "REM\x1C:\x91"},
        {"A\t\x7F"
         "B",
         "A\t\x7F"
         "B"},
    };
    for (const auto& [tokens, text] : cases) {
        EXPECT_EQ(first_line_text(tokens), text);
    }
}

// After a program has run, a jump may hold the address of its target line
// (the byte before it) in place of its number.
TEST(TokenizedProgram, WritesTheNumberOfTheLineAPointerLeadsTo) {
    const unsigned line_20_address = kLoadAddress + 6;  // line 10: link, number, PRINT, 0
    const BasicProgram program = read_tokenized_program(tokenized_file(
        {{10, "\x91"},
         {20, "\x89 \x0D" + two_bytes(line_20_address - 1)},
         {30, "\x8D \x0D" + two_bytes(kLoadAddress - 1) + ",\x0D" + two_bytes(line_20_address)}}));
    ASSERT_EQ(program.lines.size(), 3U);
    EXPECT_EQ(program.lines[1].text, "GOTO 20");
    EXPECT_EQ(program.lines[2].text, "GOSUB 10,20");
    EXPECT_EQ(error_of(tokenized_file({{10, "\x89 \x0D" + two_bytes(kLoadAddress + 2)}})),
              "line 10 refers to a line at address &H1270, where no line starts");
}

// The file is taken by value, so each case patches its own copy. The offset counts from the FF
// byte, while the link written is a memory address.
std::string with_link(std::string file, std::size_t link_offset, unsigned link) {
    file.replace(link_offset, 2, two_bytes(link));
    return file;
}

TEST(TokenizedProgram, RefusesBrokenFiles) {
    const std::string good = tokenized_file({{10, "\x91"}, {20, "\x81"}, {30, "\x90"}});
    const std::size_t line_20 = 7;  // offsets of the links
    const std::size_t line_30 = 13;
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"", "the file is empty"},
        {"10 PRINT\r\n", "not a tokenized program: the first byte is &H31, not &HFF"},
        {"\xFE\x01\x02", "the program is protected: its lines cannot be listed"},
        {"\xFF", "the first line is cut off"},
        {"\xFF\x07", "the first line is cut off"},
        {"\xFF\x07\x12\x0A", "the first line is cut off"},
        {good.substr(0, 12), "line 20 is cut off"},
        {good.substr(0, good.size() - 2), "the line after line 30 is cut off"},
        {good.substr(0, good.size() - 3), "the line after line 30 is cut off"},
        {tokenized_file({{10, "A=\x1D\x00\x00"s}}).substr(0, 10), "line 10 is cut off in a number"},
        {with_link(good, line_30, kLoadAddress),
         "the link of line 30 points back into the program: "
         "the chain loops"},
        {with_link(good, line_20, kLoadAddress + 0x100),
         "the link of line 20 points outside the file"},
        {with_link(good, line_20, kLoadAddress + 8),
         "the link of line 20 does not point to the line "
         "after it"},
        {tokenized_file({{10, "\x9A"}}), "line 10 holds an unknown token (bytes 9A)"},
        {tokenized_file({{10, "A\xF5"}}), "line 10 holds an unknown token (bytes F5)"},
        {tokenized_file({{10, "\x80"}}), "line 10 holds an unknown token (bytes 80)"},
        {tokenized_file({{10, "\xFE\xA4"}}), "line 10 holds an unknown token (bytes FE A4)"},
        {tokenized_file({{10, "\xFF"}}), "line 10 holds an unknown token (bytes FF 00)"},
        {tokenized_file({{20, "\x81"}, {10, "\x81"}}),
         "line 10 comes after line 20: the line numbers are out of order"},
        {tokenized_file({{20, "\x81"}, {20, "\x90"}}), "line 20 is stored twice"},
    };
    for (const auto& [bytes, error] : cases) {
        EXPECT_EQ(error_of(bytes), error);
    }
}

// A file cut off anywhere, even in the end mark, is refused.
TEST(TokenizedProgram, RefusesEveryPrefixOfAProgram) {
    // The two lines hold a string, an eight-byte constant, DATA and a remark, so that cuts fall
    // inside each of them.
    const std::string file = tokenized_file(
        {{10, "\x91 \"A\";\x1F\x84\x47\x1B\x47\xAC\xC5\x27\x70"}, {20, "\x84 1,2:\x8F X"}});
    // The 1A is left off because a program is already complete without it; that prefix would be
    // read and not refused.
    const std::string complete = file.substr(0, file.size() - 1);  // without the 0x1A
    // The full text must be readable first, or the refusals in the loop would prove nothing about
    // cutting.
    ASSERT_EQ(read_tokenized_program(complete).lines.size(), 2U);
    for (std::size_t size = 0; size < complete.size(); ++size) {
        EXPECT_THROW(read_tokenized_program(complete.substr(0, size)), ProgramFormatError) << size;
    }
}

// ---------------------------------------------------------------------------
// The real interpreter as the oracle: it tokenizes each program and lists
// its own tokenized file; our reading of that file must match its listing.

class PcbasicOracle : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shell's command -v gives a nonzero status when it finds no such program. Skipping in
        // SetUp keeps the body of the test from running.
        if (std::system("command -v pcbasic >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "pcbasic is not installed";
        }
    }

    // Runs pcbasic to convert the file `from` of the test folder into `to`.
    void convert(const std::string& from, const std::string& to, char format) {
        // The file names are relative to the test folder, hence the cd. The format letter is B for
        // a tokenized file, A for a listing and P for a protected one. A run that hangs is ended
        // after 60 seconds with a nonzero status, which fails the check below.
        const std::string command = "cd '" + folder_.path() + "' && timeout 60 pcbasic " + from +
                                    " " + to + " --convert=" + format + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The lines of pcbasic's listing of its tokenized form of the program.
    void expect_read_as_listed(const std::string& program) {
        folder_.write("PROGRAM.BAS", program);
        convert("PROGRAM.BAS", "TOKENS.BAS", 'B');
        // The listing is made from the tokenized file, not from the typed text, so pcbasic and the
        // reader start from the same bytes. Spelling lost in tokenizing, such as ? for PRINT,
        // cannot make them differ.
        convert("TOKENS.BAS", "LISTING.BAS", 'A');
        const std::string tokens = folder_.read("TOKENS.BAS");
        ASSERT_EQ(program_file_kind(tokens), ProgramFile::kTokenized);
        const std::vector<std::string> listed = listing_lines(folder_.read("LISTING.BAS"));
        const BasicProgram read = read_tokenized_program(tokens);
        // Equal counts are required before the loop, as it takes read.lines[i] for each listed
        // line.
        ASSERT_EQ(read.lines.size(), listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const ProgramLine& line = read.lines[i];
            // The reader's text leaves out the number and the one blank that the listing puts
            // after it, so both are put back here.
            EXPECT_EQ(std::to_string(line.number) + " " + line.text, listed[i]);
            EXPECT_EQ(line.input_line, static_cast<int>(i) + 1);
        }
    }

    static std::vector<std::string> listing_lines(std::string listing) {
        if (!listing.empty() && listing.back() == '\x1A') {
            listing.pop_back();
        }
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < listing.size();) {
            const std::size_t end = listing.find("\r\n", start);
            // When the last line has no CR LF, end is npos and the length is a huge number; substr
            // then takes just what is left, and the next step ends the loop.
            lines.push_back(listing.substr(start, end - start));
            start = end == std::string::npos ? listing.size() : end + 2;
        }
        return lines;
    }

    // googletest makes a new fixture object for each test, so each has a folder of its own and the
    // fixed file names do not clash.
    chain::TempFolder folder_;
};

// Lines are numbered 10, 20, 30 and so on, in the rising order the reader demands. The longest
// program here has 758 statements and ends at 7580, well below 65529.
std::string numbered(const std::vector<std::string>& statements) {
    std::string program;
    int number = 10;
    for (const std::string& statement : statements) {
        program += std::to_string(number) + " " + statement + "\r\n";
        number += 10;
    }
    return program;
}

// The programs are converted, not run, so statements such as KILL, SHELL or NEW do nothing, and
// jumps may name lines that are not there.
TEST_F(PcbasicOracle, Statements) {
    expect_read_as_listed(numbered({
        "CLS:KEY OFF:SCREEN 0:WIDTH 80:COLOR 7,0:LOCATE 1,1,0",
        "DIM A(10),B$(5):DEFINT I-N:DEFSNG S:DEFDBL D:DEFSTR T",
        "FOR I=1 TO 10 STEP 2:A(I)=I:NEXT I",
        "LET X=5:SWAP X,Y:ERASE A:CLEAR ,,1000",
        "ON X GOSUB 100,200:ON X GOTO 10,20:RETURN",
        "INPUT \"NAME\";N$:LINE INPUT L$:READ R:RESTORE 250",
        "PRINT USING \"##.#\";X:LPRINT X:WRITE X,Y:? X;",
        "OPEN \"F.DAT\" FOR OUTPUT AS #1:PRINT #1,X:WRITE #1,X:CLOSE #1",
        "OPEN \"R\",#2,\"F.DAT\",32:FIELD #2,16 AS F$:LSET F$=\"A\":RSET F$=\"B\"",
        "PUT #2,1:GET #2,1:LOCK #2:UNLOCK #2:RESET",
        "ON ERROR GOTO 900:ERROR 5:RESUME NEXT:RESUME 0",
        "DEF FNA(X)=X*2:DEF SEG=0:POKE 10,1:CALL P(X):DEF USR0=0:CALLS P",
        "RANDOMIZE TIMER:SOUND 440,1:BEEP:PLAY \"CDE\":DRAW \"U10\"",
        "PSET (1,1):PRESET (2,2):LINE (0,0)-(9,9),1,BF:CIRCLE (5,5),3:PAINT (5,5),1",
        "VIEW (0,0)-(9,9):WINDOW (0,0)-(1,1):PALETTE 1,2:PCOPY 0,1",
        "CHDIR \"A\":MKDIR \"B\":RMDIR \"B\":FILES:NAME \"A\" AS \"B\":KILL \"B\"",
        "SHELL \"DIR\":ENVIRON \"A=B\":CHAIN \"P\":COMMON A,B",
        "TRON:TROFF:STOP:CONT:END:SYSTEM",
        "LOAD \"A\":SAVE \"A\":MERGE \"A\":RUN:LIST:LLIST:NEW:DELETE 10-20:RENUM:AUTO:EDIT 10",
        "BLOAD \"A\",0:BSAVE \"A\",0,10:MOTOR 1:OUT 1,2:WAIT 1,2",
        "OPTION BASE 1:IOCTL #1,\"A\":COM(1) ON:KEY(1) STOP:PEN OFF:STRIG ON:TIMER ON",
        "DATE$=\"01-01-2000\":TIME$=\"12:00:00\":LCOPY:MID$(A$,1)=\"X\"",
        "WHILE X<5:X=X+1:WEND",
        "DATA 1,2,\"THREE\",PRINT",
    }));
}

// Types need not agree and variables need no values, as only the spelling is compared. Names that
// differ by a $ alone, such as ERDEV and ERDEV$, stand in one line to show that they are told
// apart.
TEST_F(PcbasicOracle, FunctionsAndOperators) {
    expect_read_as_listed(numbered({
        "X=ABS(-1)+ATN(1)+CDBL(1)+CINT(1.5)+COS(0)+CSNG(1)+EXP(1)+FIX(1.5)+INT(1.5)+LOG(1)",
        "X=RND(1)+SGN(-1)+SIN(0)+SQR(4)+TAN(0)",
        "A$=CHR$(65)+HEX$(255)+OCT$(8)+LEFT$(\"AB\",1)+RIGHT$(\"AB\",1)+MID$(\"ABC\",2,1)",
        "A$=SPACE$(2)+STR$(1)+STRING$(3,\"*\")+INKEY$+INPUT$(1)+INPUT$(1,#1)",
        "X=ASC(\"A\")+LEN(\"AB\")+VAL(\"1\")+INSTR(\"AB\",\"B\")+PEEK(0)+INP(1)+POS(0)",
        "X=LPOS(0)+FRE(0)+CSRLIN+ERL+ERR+EXTERR(0)+EOF(1)+LOC(1)+LOF(1)",
        "X=PEN(0)+STICK(0)+STRIG(0)+POINT(1,1)+PMAP(1,0)+TIMER+VARPTR(X)+USR0(1)+FNA(1)",
        "A$=MKI$(1)+MKS$(1)+MKD$(1)+DATE$+TIME$+ENVIRON$(\"PATH\")+IOCTL$(1)",
        "A$=VARPTR$(X)+ERDEV$:X=CVI(A$)+CVS(A$)+CVD(A$)+ERDEV",
        "PRINT TAB(5);SPC(2);X",
        "X=NOT A AND B OR C XOR D EQV E IMP F MOD G\\H^2*3/4-5+6",
        "Y=A>B:Y=A<B:Y=A>=B:Y=A<=B:Y=A<>B:Y=A=B",
    }));
}

TEST_F(PcbasicOracle, Constants) {
    expect_read_as_listed(
        numbered({
            "A=0:B=1:C=9:D=10:E=11:F=255:G=256:H=32767:I=32768:J=65535:K=-32768",
            "A=&H0:B=&H1F:C=&HFFFF:D=&O0:E=&O17:F=&O177777:G=&17",
            "A=1.5:B=1.5E+10:C=1E-10:D=1D-5:E=1.5D+20:F=123456789:G=100000!:H=1#",
            "A=.1:B=.0000001:C=.00000001:D=1234567:E=12345678:F=3.14159265358979",
            "A=1.7E+38:B=2.5E-39:C=9.999999E+37:D=.99999999:E=999999.9:F=1.E5:G=1/3",
            "A=1.2345678901234567:B=123456789012345678:C=1D-20:D=1D+37:E=.0000001#",
            "GOSUB 65529:RESTORE 10:RUN 10:IF A THEN 20 ELSE 30",
            "GOTO 65529",
        }) +
        "65529 END\r\n");
}

// Powers of ten through the whole range, with short and full mantissas:
// where the listing changes from plain digits to an exponent, and rounding.
TEST_F(PcbasicOracle, ConstantsOverTheirRange) {
    std::vector<std::string> statements;
    // Five mantissas with 76 exponents give 380 singles; the D loop below adds as many doubles,
    // with mantissas of up to sixteen digits or more.
    for (const char* mantissa : {"1", "1.5", "1.234567", "9.999999", "4.4444445"}) {
        for (int exponent = -38; exponent <= 37; ++exponent) {
            statements.push_back("A=" + std::string(mantissa) + "E" + std::to_string(exponent));
        }
    }
    for (const char* mantissa :
         {"1", "2.5", "1.234567890123456", "9.999999999999999", "3.33333333333333349"}) {
        for (int exponent = -38; exponent <= 37; ++exponent) {
            statements.push_back("A=" + std::string(mantissa) + "D" + std::to_string(exponent));
        }
    }
    // Two typed values that pcbasic stores just below a power of ten and
    // lists as that power: its scaling of small numbers is slightly off,
    // where ours takes the exact value.
    for (const char* differs : {"A=1E-36", "A=9.999999E-19"}) {
        // The text must be spelled just as the loops build it, such as A=1E-36 without a point. If
        // find met no match, erasing at end() would be undefined behaviour.
        statements.erase(std::find(statements.begin(), statements.end(), differs));
    }
    expect_read_as_listed(numbered(statements));
}

// Digits that no short decimal gives: the exact value decides each digit.
TEST_F(PcbasicOracle, ConstantsWithManyDigits) {
    std::vector<std::string> statements;
    // The seed is fixed, so each run tests the same 300 constants and a failure can be repeated.
    std::uint64_t seed = 12345;
    for (int i = 0; i < 300; ++i) {
        // The product is meant to overflow: unsigned arithmetic wraps modulo 2^64, which is well
        // defined.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::string digits = std::to_string(seed >> 4);
        // The top six bits give 0 to 63, so the exponent runs from -32 to 31. With one digit
        // before the point, each value stays within the range of a single.
        const int exponent = static_cast<int>(seed >> 58) - 32;
        const char letter = i % 2 == 0 ? 'E' : 'D';
        // The length asked for after the point goes from 8 to 19 digits. As both it and the letter
        // follow i, E gets the even lengths and D the odd ones; substr takes fewer where the
        // number is shorter.
        statements.push_back("A=" + digits.substr(0, 1) + "." + digits.substr(1, 8 + i % 12) +
                             letter + std::to_string(exponent));
    }
    expect_read_as_listed(numbered(statements));
}

// A colon typed before ELSE has to stay in the listing, while the one the tokenizer stores for
// itself must not show; the second to fourth statements tell the two apart.
TEST_F(PcbasicOracle, ElseRemarksAndWhile) {
    expect_read_as_listed(numbered({
        "IF A THEN 10 ELSE 20",
        "IF A THEN PRINT\"A\"ELSE PRINT\"B\"",
        "IF A THEN 10:ELSE 20",
        "IF A THEN 10ELSE 20",
        "IF A GOTO 10 ELSE IF B THEN 20 ELSE 30",
        "REM PRINT \"x\":GOTO 10 ' ELSE",
        "PRINT \"A\" ' PRINT \"B\":REM",
        "' only a comment",
        "X=1:REM after a statement",
        "WHILE A:WEND",
        "WHILE (A>1) AND B:WEND",
        "WHILE&H1:WEND",
    }));
}

// Bytes such as 91 are tokens in program text but plain characters in strings and remarks, where
// the reader must hand them on unchanged.
TEST_F(PcbasicOracle, StringsAndDataKeepTheirText) {
    expect_read_as_listed(numbered({
        "PRINT \"PRINT GOTO 10 ELSE REM ' : \";A$",
        "DATA PRINT,GOTO 10,\"A:B\",ELSE REM,1.5E+10,&H1F:PRINT \"after data\"",
        "A$=\"unclosed GOTO",
        "DATA \"quoted, with comma\",   spaced  ",
        "PRINT \"\x82\xE9\xFF\":REM \x81\x91",
    }));
}

// Keywords typed against their neighbours, as the tokenizer takes them.
TEST_F(PcbasicOracle, KeywordsWithoutSpaces) {
    // No expected spacing is written down here; whatever blanks pcbasic's listing puts in or
    // leaves out are what the reader must match.
    expect_read_as_listed(numbered({
        "?A",
        "PRINT 1AND 2",
        "X=1000!AND 2:X=&H10AND 2:X=.5AND 1:X=2#AND 1",
        "PRINT.5:PRINT&H10",
        "X=FNA(1)+USR0(1)+USR(2)",
        "FOR I=1TO 10:NEXT",
        "IF 1THEN 10",
        "PRINT#1,A:A=B+-1",
    }));
}

TEST_F(PcbasicOracle, ProtectedFilesAreRecognisedAndRefused) {
    folder_.write("PROGRAM.BAS", numbered({"PRINT \"SECRET\"", "END"}));
    convert("PROGRAM.BAS", "PROTECTED.BAS", 'P');
    const std::string bytes = folder_.read("PROTECTED.BAS");
    EXPECT_EQ(program_file_kind(bytes), ProgramFile::kProtected);
    // The message is the same as for the three-byte example above, so the refusal does not depend
    // on what follows the first byte.
    EXPECT_EQ(error_of(bytes), "the program is protected: its lines cannot be listed");
}

}  // namespace
}  // namespace importer
