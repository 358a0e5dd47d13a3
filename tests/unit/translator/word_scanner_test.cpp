#include "translator/word_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace translator {
namespace {

// Each word of a whole line with the rest of the line after it, scanning
// from position 0 until no word is left. "!" after a word marks the colon flag.
std::vector<std::string> scan_all(const std::string& line) {
    WordScanner scanner;
    scanner.set_line(line);
    std::vector<std::string> words;
    for (;;) {
        scanner.scan();
        if (scanner.word_start() > static_cast<int>(line.size())) {
            break;
        }
        std::string entry = std::string(scanner.word()) + (scanner.colon() ? "!" : "") + "|" +
                            std::string(scanner.rest());
        words.push_back(entry);
    }
    return words;
}

struct ScanCase {
    const char* line;
    std::vector<std::string> words;  // "word|rest"
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class WordScannerTable : public testing::TestWithParam<ScanCase> {};

TEST_P(WordScannerTable, WordsAndRests) {
    EXPECT_EQ(scan_all(GetParam().line), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WordScannerTable,
    testing::Values(
        // the colon belongs to a first word
        ScanCase{"LOOP1:", {"LOOP1:|"}}, ScanCase{"A:B", {"A:B|"}},
        // blanks and equals signs end words; rests begin with the delimiter
        ScanCase{"X = 1 : Y = 2", {"X|= 1 : Y = 2", "1|: Y = 2", "Y|= 2", "2|"}},
        ScanCase{"ON X GOTO A,B,C",
                 {"ON|X GOTO A,B,C", "X|GOTO A,B,C", "GOTO|A,B,C", "A|,B,C", "B|,C", "C|"}},
        // after the first word a colon ends a word and sets the flag
        ScanCase{"FOR I=1 TO 10:NEXT",
                 {"FOR|I=1 TO 10:NEXT", "I|=1 TO 10:NEXT", "1|TO 10:NEXT", "TO|10:NEXT",
                  "10!|:NEXT", "NEXT|"}},
        // parentheses keep blanks and delimiters in the word
        ScanCase{"IF (A = 1) THEN 10", {"IF|(A = 1) THEN 10", "(A = 1)|THEN 10", "THEN|10", "10|"}},
        ScanCase{"A(1, 2)=3", {"A(1, 2)|=3", "3|"}},
        // quoted text is one word
        ScanCase{"PRINT \"A B, C\";X", {"PRINT|\"A B, C\";X", "\"A B, C\";X|"}},
        ScanCase{"when   x", {"when|  x", "x|"}},
        // leading delimiters are skipped
        ScanCase{",,=X", {"X|"}},
        // an unbalanced ")" leaves the depth below 0: nothing ends the word
        ScanCase{"A)B C", {"A)B C|"}},
        // an unclosed quote runs to the end of the line
        ScanCase{"PRINT \"abc", {"PRINT|\"abc", "\"abc|"}},
        // a delimiter that is the last character leaves an empty rest
        ScanCase{"GOTO abc:", {"GOTO|abc:", "abc!|"}},
        // code 7 ends a word like a blank; where a word would start it is empty
        ScanCase{"AB\aCD", {"AB|CD", "CD|"}}, ScanCase{"A \aB", {"A|\aB", "|B", "B|"}},
        ScanCase{"", {}}, ScanCase{" ,= ", {}}));

TEST(WordScanner, PastTheEndEachScanGivesAnEmptyWordOneFurther) {
    WordScanner scanner;
    scanner.set_line("AB");
    scanner.scan();
    EXPECT_EQ(scanner.word(), "AB");
    scanner.scan();
    EXPECT_EQ(scanner.word(), "");
    EXPECT_EQ(scanner.word_start(), 4);
    scanner.scan();
    EXPECT_EQ(scanner.word_start(), 5);
    EXPECT_EQ(scanner.rest(), "");
}

TEST(WordScanner, ScanStartsAfterAPositionTheCallerSets) {
    WordScanner scanner;
    scanner.set_line("GOTO 12 X");
    scanner.set_position(7);
    scanner.scan();
    EXPECT_EQ(scanner.word(), "X");
    EXPECT_EQ(scanner.word_start(), 9);
}

}  // namespace
}  // namespace translator
