// What decides whether a line may be joined: comments and IFs outside
// strings, statement by statement.
#include "translator/statement_text.h"

#include <gtest/gtest.h>

namespace translator {
namespace {

const common::CommentForms& kComments = common::gw_basic().comments;

TEST(StatementText, CommentsOutsideStrings) {
    EXPECT_TRUE(holds_comment("PRINT 1 ' first", kComments));
    EXPECT_TRUE(holds_comment("REM all of it", kComments));
    EXPECT_TRUE(holds_comment("X = 1: rem the rest", kComments));
    EXPECT_TRUE(holds_comment("X = 1:REM", kComments));
    EXPECT_FALSE(holds_comment("PRINT \"it's\"", kComments));
    EXPECT_FALSE(holds_comment("REMAINS = 3", kComments));
    EXPECT_FALSE(holds_comment("PRINT \"a:REM b\"", kComments));
}

TEST(StatementText, WhereTheCommentBegins) {
    EXPECT_EQ(comment_start("X = 1 ' goto nowhere", kComments), 6u);
    EXPECT_EQ(comment_start("Y = 2 : REM return", kComments), 8u);
    EXPECT_EQ(comment_start("REM all", kComments), 0u);
    EXPECT_EQ(comment_start("PRINT \"'\": GOTO a", kComments), std::string_view::npos);
    EXPECT_EQ(comment_start("REMAINS = 1", kComments), std::string_view::npos);
}

// As the interpreter counts them: the ":" before ELSE or an apostrophe is
// stored with one of the interpreter's own, and neither counts.
TEST(StatementText, OrdinalOfTheStatementAtAnOffset) {
    struct Case {
        std::string_view text;
        std::string_view at;  // the text from the offset on
        int ordinal;
    } cases[] = {
        {"10 A=1:B=2:C=3", "A=1", 0},
        {"10 A=1:B=2:C=3", "C=3", 2},
        {"10 PRINT \"a:b\":X=1", "X=1", 1},
        {"10 IF A THEN B=1:C=2 ELSE D=3", "D=3", 1},
        {"10 IF A THEN B=1:ELSE D=3:E=4", "E=4", 1},
        {"10 X=1:' note:Y=2", "Y=2", 0},
        {"10 X=1:REM note:Y=2", "Y=2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @ " + std::string(c.at));
        EXPECT_EQ(statement_ordinal_at(c.text, c.text.rfind(c.at), kComments), c.ordinal);
    }
}

// The comment forms are the dialect's, not fixed in the code.
TEST(StatementText, CommentsAreTheDialects) {
    const common::CommentForms other{'!', "note", ';'};
    EXPECT_TRUE(holds_comment("PRINT 1 ! first", other));
    EXPECT_TRUE(holds_comment("X = 1: NOTE the rest", other));
    EXPECT_FALSE(holds_comment("PRINT 1 ' first", other));
    EXPECT_FALSE(holds_comment("X = 1: REM the rest", other));
    EXPECT_EQ(comment_start("X = 1 ! here", other), 6u);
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

// The interpreter skips the rest of the line after ELSE wherever it
// stands, so a crunch joins nothing onto such a line.
TEST(StatementText, ElseAnywhereOutsideStrings) {
    EXPECT_TRUE(holds_else("PRINT ELSE"));
    EXPECT_TRUE(holds_else("IF X THEN 10 else 20"));
    EXPECT_TRUE(holds_else("ELSE"));
    EXPECT_FALSE(holds_else("PRINT \"ELSE\""));
    EXPECT_FALSE(holds_else("ELSEWHERE = 1"));
    EXPECT_FALSE(holds_else("A.ELSE = 1: X$ = Y$"));
    EXPECT_FALSE(holds_else("SELSE = 2"));
}

}  // namespace
}  // namespace translator
