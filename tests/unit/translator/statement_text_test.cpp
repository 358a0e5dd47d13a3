// What decides whether a line may be joined: comments and IFs outside
// strings, statement by statement.
#include "translator/statement_text.h"

#include <gtest/gtest.h>

namespace translator {
namespace {

// An apostrophe or REM inside double quotes is text, and REM counts only as a whole word that
// begins a statement, so REMAINS stays a variable.
TEST(StatementText, CommentsOutsideStrings) {
    EXPECT_TRUE(holds_comment("PRINT 1 ' first"));
    EXPECT_TRUE(holds_comment("REM all of it"));
    EXPECT_TRUE(holds_comment("X = 1: rem the rest"));
    EXPECT_TRUE(holds_comment("X = 1:REM"));
    EXPECT_FALSE(holds_comment("PRINT \"it's\""));
    EXPECT_FALSE(holds_comment("REMAINS = 3"));
    EXPECT_FALSE(holds_comment("PRINT \"a:REM b\""));
}

// The position is that of the apostrophe or of the R itself: in "Y = 2 : REM return" the colon is
// at 6 and the result is 8.
TEST(StatementText, WhereTheCommentBegins) {
    EXPECT_EQ(comment_start("X = 1 ' goto nowhere"), 6u);
    EXPECT_EQ(comment_start("Y = 2 : REM return"), 8u);
    EXPECT_EQ(comment_start("REM all"), 0u);
    EXPECT_EQ(comment_start("PRINT \"'\": GOTO a"), std::string_view::npos);
    EXPECT_EQ(comment_start("REMAINS = 1"), std::string_view::npos);
}

// IF must be a whole word opening a statement, though a parenthesis may follow it directly, as in
// IF(X>1).
TEST(StatementText, IfAtTheStartOfAStatement) {
    EXPECT_TRUE(holds_if("IF X THEN PRINT 1"));
    EXPECT_TRUE(holds_if("A = 1: if b then c = 2"));
    EXPECT_TRUE(holds_if("IF(X>1)THEN 20"));
    EXPECT_FALSE(holds_if("IFFY = 2"));
    EXPECT_FALSE(holds_if("PRINT \"x: IF y\""));
    EXPECT_FALSE(holds_if("GOSUB 10"));
}

}  // namespace
}  // namespace translator
