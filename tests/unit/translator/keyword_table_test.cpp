#include "translator/keyword_table.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace translator
