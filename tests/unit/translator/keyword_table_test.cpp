#include "translator/keyword_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace translator {
namespace {

TEST(KeywordTable, RecognisesWholeFirstWordsInAnyCase) {
    EXPECT_EQ(recognise_keyword("when"), Keyword::kWhen);
    EXPECT_EQ(recognise_keyword("WhEn"), Keyword::kWhen);
    EXPECT_EQ(recognise_keyword("UNLESS"), Keyword::kUnless);
    EXPECT_EQ(recognise_keyword("endc"), Keyword::kEndc);
    EXPECT_EQ(recognise_keyword("loop"), Keyword::kLoop);
    // padded with dots up to the cell length
    EXPECT_EQ(recognise_keyword("when."), Keyword::kWhen);
    EXPECT_EQ(recognise_keyword("endc.."), Keyword::kEndc);
    // an occurrence straddling two cells counts for the cell it starts in
    EXPECT_EQ(recognise_keyword(".prog."), Keyword::kProc);
}

// Every piece of 4 to 6 characters of the joined cells, in both cases, is
// the keyword whose cell holds the start of its first occurrence as a
// piece padded with dots to the cell length.
TEST(KeywordTable, EveryPieceOfTheCellsIsTheKeywordOfItsFirstOccurrence) {
    std::string cells;
    for (int k = static_cast<int>(Keyword::kProc); k <= static_cast<int>(Keyword::kEndc); ++k) {
        cells += keyword_cell(static_cast<Keyword>(k));
    }
    for (std::size_t length = 4; length <= 6; ++length) {
        for (std::size_t start = 0; start + length <= cells.size(); ++start) {
            std::string word = cells.substr(start, length);
            const std::size_t found = cells.find(word + std::string(7 - length, '.'));
            const Keyword expected = found == std::string::npos
                                         ? Keyword::kNoKeyword
                                         : static_cast<Keyword>(found / 7 + 1);
            EXPECT_EQ(recognise_keyword(word), expected) << word;
            for (char& c : word) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            EXPECT_EQ(recognise_keyword(word), expected) << word;
        }
    }
}

TEST(KeywordTable, RejectsOtherWords) {
    for (const char* word : {"end", "whenever", "when(x>0)", "", "whe", "wend", "rem"}) {
        EXPECT_EQ(recognise_keyword(word), Keyword::kNoKeyword) << word;
    }
}

TEST(KeywordTable, CellsAndClosers) {
    EXPECT_EQ(keyword_cell(Keyword::kWhen), "when...");
    EXPECT_EQ(keyword_cell(Keyword::kUnless), "unless.");
    EXPECT_EQ(keyword_cell(Keyword::kUntil), "until..");
    EXPECT_EQ(keyword_cell(Keyword::kEndc), "endc...");
    EXPECT_EQ(closer_of(Keyword::kProc), Keyword::kEndp);
    EXPECT_EQ(closer_of(Keyword::kRepeat), Keyword::kUntil);
    EXPECT_EQ(closer_of(Keyword::kLoop), Keyword::kEndl);
    EXPECT_EQ(closer_of(Keyword::kSwitch), Keyword::kEndc);
}

// Each keyword, with a slip of each kind and in any letter case, is found
// again; a word further off, or a keyword itself, is none.
TEST(KeywordTable, WordsOneSlipFromAKeyword) {
    const std::pair<const char*, Keyword> slips[] = {
        {"unles", Keyword::kUnless}, {"SWICH", Keyword::kSwitch},  {"endpp", Keyword::kEndp},
        {"hwen", Keyword::kWhen},    {"repaet", Keyword::kRepeat}, {"Untli", Keyword::kUntil},
        {"brek", Keyword::kBreak},   {"csae", Keyword::kCase},     {"lopo", Keyword::kLoop},
        {"prok", Keyword::kProc},
    };
    for (const auto& [word, keyword] : slips) {
        EXPECT_EQ(keyword_one_edit_from(word), keyword) << word;
    }
    for (const char* word : {"when", "print", "unlessss", "x", "", "swtch.", "endifs"}) {
        EXPECT_EQ(keyword_one_edit_from(word), Keyword::kNoKeyword) << word;
    }
}

}  // namespace
}  // namespace translator
