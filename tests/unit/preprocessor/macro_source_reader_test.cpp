#include "preprocessor/macro_source_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace preprocessor {
namespace {

struct PreparedCase {
    const char* raw;
    const char* text;
    bool verbatim;
    bool continued;
    std::size_t effective_length;
};

TEST(MacroLinePreparation, TrimsAndMarksLines) {
    const PreparedCase cases[] = {
        {"  x  ", "x", true, false, 1},                      // one character left: verbatim
        {"\tPRINT A", "PRINT A", false, false, 7},           // a leading tab goes
        {"PRINT A \t ", "PRINT A", false, false, 7},         // trailing blanks and tabs go
        {"   ", " ", true, false, 1},                        // only blanks: the last one stays
        {" \t", "\t", true, false, 1},                       // the last character may be a tab
        {"", "", true, false, 1},                            // empty line
        {"  ' remark  ", "' remark", true, false, 1},        // comment with apostrophe
        {"; remark \\\\", "; remark \\\\", true, false, 1},  // marker kept on a comment
        {"$m A, \\\\", "$m A, ", false, true, 6},            // blanks before it are not trimmed
        {"$m A\\\\  ", "$m A", false, true, 4},              // trimming comes before the marker
        {"$m A\\", "$m A\\", false, false, 5},               // one backslash is text
        {"x\\\\", "x", false, true, 1},                      // continued line of one character
        {"\\\\", "", false, true, 0},                        // only the marker
        {"a \"  \" b", "a \"  \" b", false, false, 8},       // inner blanks stay
    };
    for (const PreparedCase& c : cases) {
        SCOPED_TRACE(std::string("raw line: [") + c.raw + "]");
        const CurrentLine line = prepare_source_line(c.raw);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.verbatim, c.verbatim);
        EXPECT_EQ(line.continued, c.continued);
        EXPECT_EQ(line.effective_length, c.effective_length);
        EXPECT_EQ(line.scan_position, 0u);
    }
}

TEST(MacroLinePreparation, PreparesEachLineOfTheFile) {
    common::SourceTextReader file(common::string_source("  a b \r\n\tc\\\\\r\n   \x1a"));
    ASSERT_TRUE(file.has_line());
    EXPECT_EQ(read_source_line(file).text, "a b");
    ASSERT_TRUE(file.has_line());
    const CurrentLine continued = read_source_line(file);
    EXPECT_EQ(continued.text, "c");
    EXPECT_TRUE(continued.continued);
    ASSERT_TRUE(file.has_line());
    EXPECT_EQ(read_source_line(file).text, " ");
    EXPECT_FALSE(file.has_line());
}

struct WordsCase {
    const char* text;
    std::vector<std::string> words;  // up to the first empty word past the end
};

std::vector<std::string> all_words(const std::string& text) {
    CurrentLine line = stored_line(text);
    std::vector<std::string> words;
    for (;;) {
        std::string word = next_word(line);
        if (line.word_start > line.effective_length) {
            EXPECT_TRUE(word.empty());
            return words;
        }
        words.push_back(word);
    }
}

TEST(MacroNextWord, SplitsAtBlanksTabsAndCommas) {
    const WordsCase cases[] = {
        {"a,b", {"a", "b"}},
        {"a, b", {"a", "b"}},      // blanks after a comma are skipped
        {"a ,b", {"a", "", "b"}},  // a comma after a blank is a separator of its own
        {"a,,b", {"a", "", "b"}},  // two commas hold an empty word
        {"a , b", {"a", "", "b"}},
        {",a", {"", "a"}},       // a comma first gives an empty first word
        {"a\tb", {"a", "b"}},    // a tab ends a word
        {"a\t\tb", {"a", "b"}},  // a tab after the ending one counts as a blank
        {"a,\tb", {"a", "b"}},
        {"a,", {"a"}},  // a comma at the end gives no word
        {"a,,", {"a", ""}},
        {"   a   b   ", {"a", "b"}},
        {"say \"x, y\" z", {"say", "\"x, y\"", "z"}},  // quoted text is one word
        {"a\"b c\"d e", {"a\"b c\"d", "e"}},           // quotes inside a word
        {"say \"x y", {"say", "\"x", "y"}},            // an unpaired quote is ordinary
        {"\"\" x", {"\"\"", "x"}},
        {"$if A = B", {"$if", "A", "=", "B"}},
        {"a=b", {"a=b"}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(std::string("text: [") + c.text + "]");
        EXPECT_EQ(all_words(c.text), c.words);
    }
}

TEST(MacroNextWord, SetsWordStartAndScanPosition) {
    CurrentLine line = stored_line("$m  A,B");
    EXPECT_EQ(next_word(line), "$m");
    EXPECT_EQ(line.word_start, 1u);
    EXPECT_EQ(line.scan_position, 3u);
    EXPECT_EQ(next_word(line), "A");
    EXPECT_EQ(line.word_start, 5u);
    EXPECT_EQ(line.scan_position, 6u);  // stays on the comma
    EXPECT_EQ(next_word(line), "B");
    EXPECT_EQ(line.word_start, 7u);
    EXPECT_EQ(next_word(line), "");
    EXPECT_GT(line.word_start, line.text.size());
    EXPECT_EQ(next_word(line), "");  // calls past the end stay empty
}

TEST(MacroNextWord, VerbatimLineGivesItsFirstWordWithinItsEffectiveLength) {
    CurrentLine line = prepare_source_line("'x y");
    EXPECT_EQ(next_word(line), "'x");
    EXPECT_LE(line.word_start, line.effective_length);
    EXPECT_EQ(next_word(line), "y");
    EXPECT_GT(line.word_start, line.effective_length);
}

}  // namespace
}  // namespace preprocessor
