#include "translator/keyword_table.h"

#include <gtest/gtest.h>

namespace translator {
namespace {

TEST(KeywordTable, RecognisesWholeFirstWordsInAnyCase) {
    EXPECT_EQ(recognise_keyword("when"), kWhen);
    EXPECT_EQ(recognise_keyword("WhEn"), kWhen);
    EXPECT_EQ(recognise_keyword("UNLESS"), kUnless);
    EXPECT_EQ(recognise_keyword("endc"), kEndc);
    EXPECT_EQ(recognise_keyword("loop"), kLoop);
    // padded with dots up to the cell length
    EXPECT_EQ(recognise_keyword("when."), kWhen);
    EXPECT_EQ(recognise_keyword("endc.."), kEndc);
    // an occurrence straddling two cells counts for the cell it starts in
    EXPECT_EQ(recognise_keyword(".prog."), kProc);
}

TEST(KeywordTable, RejectsOtherWords) {
    for (const char* word : {"end", "whenever", "when(x>0)", "", "whe", "wend", "rem"}) {
        EXPECT_EQ(recognise_keyword(word), kNoKeyword) << word;
    }
}

TEST(KeywordTable, CellsAndClosers) {
    EXPECT_EQ(keyword_cell(kWhen), "when...");
    EXPECT_EQ(keyword_cell(kUnless), "unless.");
    EXPECT_EQ(keyword_cell(kUntil), "until..");
    EXPECT_EQ(keyword_cell(kEndc), "endc...");
    EXPECT_EQ(closer_of(kProc), kEndp);
    EXPECT_EQ(closer_of(kRepeat), kUntil);
    EXPECT_EQ(closer_of(kLoop), kEndl);
    EXPECT_EQ(closer_of(kSwitch), kEndc);
}

}  // namespace
}  // namespace translator
